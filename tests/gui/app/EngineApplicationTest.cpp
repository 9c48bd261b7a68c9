/*
 * Tests for the application object. The first group covers the frame-time check and its optional
 * log line, the window callbacks that reach the game manager, and the single-instance lock, which
 * is released either by a restart or by destruction. The second group covers Init, which succeeds
 * with the built pack and fails without a resource script. The last group covers shutdown order:
 * the screen is destroyed before settings are saved, and settings are saved only if they were
 * read. Environment variables and the working folder are redirected to fresh temporary folders and
 * put back afterwards, so the user's own data is never touched.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/model/TextTable.h"
#include "framework/particles/ResumedFlag.h"
#include "framework/resource/Resource.h"
#include "gui/app/EngineApplication.h"
#include "gui/manager/GameManager.h"
#include "gui/screens/ConfirmScreen.h"
#include "gui/screens/NewPlayerScreen.h"
#include "gui/screens/PublisherScreen.h"
#include "platform/Log.h"
#include "platform/os/SingleInstanceLock.h"
#include "tests/gui/manager/ScriptedScreen.h"

namespace ZQ::HGENS {
namespace {

TEST(EngineApplicationTest, FramesOverFiftyMillisecondsAreLoggedOnRequestAndClamped) {
    CEngineRef hge;
    CApplication application(hge.Get());
    struct CCase {
        float ms;
        bool frameStats;
        const char* line;  // expected log line, or nullptr for none
    };
    // Exactly 50 logs nothing because only a frame over 50 counts. 50.5 logs, so the check is not
    // on whole milliseconds, and the value is printed with six decimals. The last case shows that
    // turning frame figures off silences even a 1000 ms frame.
    const CCase cases[] = {
        {50.0f, true, nullptr},
        {51.0f, true, "if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 51.000000"},
        {50.5f, true, "if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 50.500000"},
        {1000.0f, true, "if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 1000.000000"},
        {1000.0f, false, nullptr},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << (c.frameStats ? " with frame figures" : ""));
        Platform::SetFrameStats(c.frameStats);
        // The capture is made inside the loop, so each case compares only the lines of its own
        // Update.
        Platform::CLogCapture log;
        // Without Init there is no manager: the frame ends the loop, after the clamp.
        EXPECT_FALSE(application.Update(c.ms));
        if (c.line) {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
    // Frame figures are a global switch, so it is turned off again and the tests that follow log
    // no frame lines.
    Platform::SetFrameStats(false);
}

class CCharRecorder {
public:
    void OnChar(wchar_t unit) { units.push_back(unit); }
    std::wstring units;
};

// The recorder is subscribed only around the character calls, so it sees exactly the three units
// fed here.
TEST(EngineApplicationTest, WindowCallbacksFeedTheManager) {
    THolder<IGameManager> manager = GetGameManager();
    ASSERT_TRUE(manager);
    CCharRecorder recorder;
    manager->GetCharInputEvent().Subscribe(&recorder, &CCharRecorder::OnChar);
    WindowCharFunc(L'q');
    WindowCharFunc(0xD83D);  // halves of a surrogate pair pass one by one
    WindowCharFunc(0xDE00);
    // Removed while the local recorder still exists, so the manager keeps no subscription to it
    // after the test.
    manager->GetCharInputEvent().Remove(&recorder, &CCharRecorder::OnChar);
    EXPECT_EQ(recorder.units, (std::wstring{L'q', wchar_t(0xD83D), wchar_t(0xDE00)}));

    Platform::CLogCapture log;
    // Entering size mode clears ResumedFlag and leaving sets it; each call logs one line, in call
    // order.
    WindowSizeMoveFunc(true);
    EXPECT_FALSE(ResumedFlag) << "suspended while the window is sized";
    WindowSizeMoveFunc(false);
    EXPECT_TRUE(ResumedFlag);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Enter size mode", "Exit size mode"}));
}

// SetUp points XDG_RUNTIME_DIR at a fresh mkdtemp folder and remembers whether it was set and to
// what. TearDown restores it, or unsets it when it was absent.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillory-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime) m_runtime = runtime;
        m_hadRuntime = runtime != nullptr;
        setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    }
    void TearDown() override {
        // Releasing first means a test that failed while holding the lock cannot leave it held for
        // the next one.
        ReleaseInstanceLock();
        if (m_hadRuntime)
            setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(m_folder);
    }
    // Whether another process (here: another lock) could take the title now.
    static bool Free() {
        Platform::CSingleInstanceLock other;
        return other.Acquire("Quillory") && other.IsHeld();
    }

    std::string m_folder;
    std::string m_runtime;
    bool m_hadRuntime = false;
};

// The first scope shows that releasing frees the name and that a second release is harmless. The
// second scope shows that destroying the application with the lock still held frees it too.
TEST_F(InstanceLockTest, TheLockIsGivenUpByTheRestartOrByTheDestructor) {
    {
        CEngineRef hge;
        CApplication application(hge.Get());
        ASSERT_TRUE(AcquireInstanceLock("Quillory"));
        EXPECT_TRUE(HoldsInstanceLock());
        EXPECT_FALSE(Free());
        // The restart path lets the new copy of the program take the lock.
        ReleaseInstanceLock();
        EXPECT_TRUE(Free());
        EXPECT_FALSE(HoldsInstanceLock());
        ReleaseInstanceLock();
        EXPECT_TRUE(Free()) << "a second release changes nothing";
    }
    EXPECT_TRUE(Free());

    {
        CEngineRef hge;
        CApplication application(hge.Get());
        ASSERT_TRUE(AcquireInstanceLock("Quillory"));
        EXPECT_FALSE(Free());
    }
    EXPECT_TRUE(Free()) << "the destructor gives a held lock up";
    EXPECT_FALSE(HoldsInstanceLock());
}

class EngineApplicationInitTest : public ::testing::Test {
protected:
    // Clears the resources, texts, packs and both window callbacks, so no later test finds them
    // left over from Init.
    void TearDown() override {
        CResource::Instance()->UnloadAll();
        GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        hge->System_SetCharFunc(nullptr);
        hge->System_SetSizeMoveFunc(nullptr);
    }
    CEngineRef hge;
};

TEST_F(EngineApplicationInitTest, ThePackGivesResourcesAndTheManager) {
    ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
    CApplication application(hge.Get());
    EXPECT_TRUE(application.Init());
    EXPECT_GT(GetResource()->GetModuleCount(), 0);
    EXPECT_EQ(GetResource()->GetText("title_default"), std::wstring(L"Quillory"))
        << "the text table is loaded too";
}

// No pack is attached here, and the working folder is an empty temporary one, so Init can find no
// resource script anywhere and must log why it fails.
TEST_F(EngineApplicationInitTest, APackWithoutAResourceScriptStopsTheStart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-nopack-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(pattern);  // no loose script files below the working folder
    Platform::CLogCapture log;
    {
        CApplication application(hge.Get());
        EXPECT_FALSE(application.Init());
    }
    // The old working folder is restored before the temporary one is removed, so the process is
    // never left inside a deleted folder.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(pattern);
    EXPECT_TRUE(log.Contains("The resource script made no animations"));
}

// Shutdown ends the manager for the rest of the process, so each case runs in a process of its
// own (a death test that exits normally).
class CSaveJournal {
public:
    // Records "save" into the same journal the scripted screen writes to, so the journal shows
    // whether the screen's destruction came before the save.
    explicit CSaveJournal(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnSaving(THolder<IDataOutputStream>) { m_journal->push_back("save"); }

private:
    std::vector<std::string>* m_journal;
};

// Runs in the child: the journal of a shutdown, after reading the settings or not.
void ShutDownAndExit(bool readSettings) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-shutdown-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::exit(2);
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    CEngineRef hge;
    hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat");
    std::vector<std::string> journal;
    CSaveJournal saves(&journal);
    {
        CApplication application(hge.Get());
        if (!application.Init()) std::exit(3);
        THolder<IGameManager> manager = GetGameManager();
        manager->RegisterScreen(
            "A", [&journal] { return THolder<IScreen>(new ManagerTest::CScriptedScreen(&journal)); });
        manager->CreateScreen("A", "", nullptr, nullptr);
        manager->GetSettingsSavingEvent().Subscribe(&saves, &CSaveJournal::OnSaving);
        if (readSettings) manager->LoadSettings();
        // Entries from screen creation and settings loading are dropped, so only what Shutdown
        // causes is compared.
        journal.clear();
        application.Shutdown();
        manager->GetSettingsSavingEvent().Remove(&saves, &CSaveJournal::OnSaving);
    }
    const bool saved = std::filesystem::exists(pattern + "/Quillory/Setting");
    std::filesystem::remove_all(pattern);
    std::string text;
    for (const std::string& entry : journal)
        text += entry + " ";
    // Written to stderr because EXPECT_EXIT matches its regular expression against the child's
    // stderr.
    std::fprintf(stderr, "journal: %s, file %s\n", text.c_str(), saved ? "saved" : "not saved");
    std::exit(0);
}

TEST(EngineApplicationShutdownTest, TheManagerShutsDownBeforeTheSettingsAreSaved) {
    // The threadsafe style re-executes the test binary to run only this test in the child, instead
    // of forking the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShutDownAndExit(true), ::testing::ExitedWithCode(0), "journal: A.Destroy save , file saved");
}

TEST(EngineApplicationShutdownTest, SettingsNeverReadAreNotSavedOverTheOldOnes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // (.|\n)* lets the match span from the "never read" message to the later journal line.
    EXPECT_EXIT(ShutDownAndExit(false), ::testing::ExitedWithCode(0),
                "never read in this run(.|\n)*journal: A.Destroy , file not saved");
}

}  // namespace
}  // namespace ZQ::HGENS
