#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ZQ::HostTest {

// The built executable, run in a folder of its own: that folder is its working folder, its
// runtime folder (the instance lock), its data folder (the settings) and its cache folder (the
// shader programs), so runs never meet. With QUILLORY_TEST_PICTURES naming a folder, the pictures
// a run saved are copied into a folder of its test there when the run's folder goes, to be looked
// at. Every run logs the flow rules it matches; they are taken out of its output and kept for the
// flow coverage check (tests/host/FlowCoverage.h).
class CGameProcess {
public:
    CGameProcess();
    ~CGameProcess();
    CGameProcess(const CGameProcess&) = delete;
    CGameProcess& operator=(const CGameProcess&) = delete;

    // A copy of the executable in a folder of the run, to give it another pack (or none).
    std::string CopyExecutable();
    // The input script of the run, with a fixed step of stepMs per frame.
    void Script(const std::string& text, int stepMs = 20);
    void Env(const std::string& name, const std::string& value) { m_env[name] = value; }
    // Runs from now on start under this file-size limit in bytes, as `ulimit -f` sets it.
    void FileSizeLimit(uint64_t bytes) { m_fileSizeLimit = bytes; }
    // What runs from now on start with as their standard streams. Without the output file, a
    // run's output is what its log file (quillory.log in its folder) holds.
    enum class EStreams {
        OutputFile,  // stdout and stderr into OutputPath()
        GoneReader,  // stdout and stderr into a pipe whose reader is gone, as `| head -c 1` leaves it
        Closed,      // stdin, stdout and stderr closed
    };
    void Streams(EStreams streams) { m_streams = streams; }

    struct CResult {
        bool exited = false;  // false: killed by a signal or by the time limit
        int status = -1;
        // stdout and stderr together; a run ended by the time limit adds a paragraph starting
        // "(time limit)" that tells how far it got and names the pictures it saved.
        std::string output;
        double seconds = 0;

        bool Has(const std::string& fragment) const { return output.find(fragment) != std::string::npos; }
        size_t Count(const std::string& fragment) const;
        // The lines of a run that went as planned beyond the start-up summary, the screens made
        // and destroyed, the script's own lines and the lines starting as alsoExpected: anything
        // else is a debug line, an error or a warning, none of which such a run should give.
        std::string Noise(const std::vector<std::string>& alsoExpected = {}) const;
    };
    // Runs program (the built game unless given) with args until it ends. A run ends by its
    // script; the time limit only catches a hang: Limit() unless given (in seconds).
    CResult Run(const std::vector<std::string>& args = {}, const std::string& program = "", double limit = 0);
    // Ends the run in progress (from another thread) as a kill would; its Run returns unexited.
    void Stop();
    // Where the run in progress writes its output, as it goes.
    std::string OutputPath() const { return m_folder + "/output.txt"; }
    std::string LogPath() const { return m_folder + "/quillory.log"; }
    // Seconds of real time a run may take, set from the frame of the script's last line: the
    // sanitizer build beside twice as many busy processes as cores and other developers' builds
    // took up to 100 s to start and 0.5 s a frame, so the limit is twice that.
    double Limit() const;
    static constexpr double kLimitFloorSeconds = 300;
    static constexpr double kLimitSecondsPerFrame = 1.0;

    const std::string& Folder() const { return m_folder; }
    std::string SettingFile() const { return m_folder + "/Quillory/Setting"; }

    static std::string GamePath();
    static std::string PackPath();
    static bool HaveDisplay();

private:
    std::string m_folder;
    std::map<std::string, std::string> m_env;
    int m_scriptFrames = 0;
    uint64_t m_fileSizeLimit = 0;  // 0: none
    EStreams m_streams = EStreams::OutputFile;
    // The run in progress, cleared under the lock before it is reaped.
    std::mutex m_runningMutex;
    pid_t m_running = 0;
};

// Tests of scripted runs of the game, skipped without a display: Play runs a script in the
// fixture's process folder and expects the game to end by itself.
class CGameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CGameProcess::HaveDisplay()) GTEST_SKIP() << "no display";
    }
    CGameProcess::CResult Play(const char* script) {
        game.Script(script);
        CGameProcess::CResult run = game.Run();
        EXPECT_TRUE(run.exited) << run.output;
        return run;
    }
    // A picture the script saved into the run's folder.
    std::string Picture(const char* name) const { return game.Folder() + "/" + name; }

    CGameProcess game;
};

// How far a run got, from its output: the frame of its last screenshot, the last screens it made
// and the pictures it saved. A run ended by the time limit ends its output with it.
std::string WhereTheRunGot(const std::string& output);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// The RGB colour of a pixel of a PNG that the game saved, 0 when it cannot be read.
uint32_t PixelOf(const std::string& png, int x, int y);
// The RGB colours of a box of it, row by row; empty when it cannot be read.
std::vector<uint32_t> PixelsOf(const std::string& png, int x, int y, int w, int h);

}  // namespace ZQ::HostTest
