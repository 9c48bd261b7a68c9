/*
 * Sends OpenAL Soft's output to a wave file in a new temporary folder. Folder holds that folder's
 * name for both functions, so WaveOutputPath stays empty until PrepareWaveOutput has made the
 * folder.
 */
#include "tests/platform/audio/WaveOutput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ZQ::Platform::Test {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

const std::string& WaveOutputPath() {
    static std::string path;
    // Set once; later calls return the same path.
    if (path.empty() && !Folder().empty()) path = Folder() + "/out.wav";
    return path;
}

void PrepareWaveOutput() {
    // Only the first call does anything.
    if (!Folder().empty()) return;
    char pattern[] = "/tmp/zq-wave-XXXXXX";
    // If the folder can't be made, nothing is configured and the path stays empty.
    if (!mkdtemp(pattern)) return;
    Folder() = pattern;
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    std::string conf = Folder() + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                        << "frequency = " << kWaveRate << "\nperiod_size = 512\n"
                        << "output-limiter = false\ndither = false\n"
                        << "[wave]\nfile = " << WaveOutputPath() << "\n";
    // Both variables are set before OpenAL's first call reads them.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

}  // namespace ZQ::Platform::Test
