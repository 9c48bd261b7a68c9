#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/base/StringUtil.h"
#include "framework/properties/GameProperties.h"
#include "framework/streams/StreamEncoding.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "platform/os/AtomicFile.h"
#include "tests/support/PlantedEntries.h"
#include "tests/support/TempFolder.h"

namespace ZQ::ManagerTest {
namespace {

using HGENS::CGameManager;

// Sets environment variables for one test and puts the old values back afterwards.
class CEnvironment {
public:
    ~CEnvironment() {
        for (auto& [name, value] : m_saved)
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    void Set(const std::string& name, const char* value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = {old != nullptr, old ? old : ""};
        }
        setenv(name.c_str(), value, 1);
    }

private:
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};

std::string Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
            static_cast<char>(u)};
}

// The settings of a manager of its own in a save folder below a fresh temporary folder; the
// subscribers write and read what the test gives them.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zq-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_env.Set("XDG_DATA_HOME", m_dir.c_str());
        m_title = hge->System_GetStateString(HGE_TITLE);
        hge->System_SetStateString(HGE_TITLE, "Quillory");
        m_windowed = hge->System_GetStateBool(HGE_WINDOWED);
        for (const char* key : {"SoundVolume", "MusicVolume", "CustomCursor", "FullScreen"}) {
            m_saved[key] = properties->GetValue(key);
            properties->m_values.erase(key);
        }
        manager->GetSettingsSavingEvent().Subscribe(this, &SettingsTest::OnSaving);
        manager->GetSettingsLoadedEvent().Subscribe(this, &SettingsTest::OnLoaded);
        manager->GetSettingsDefaultedEvent().Subscribe(this, &SettingsTest::OnDefaulted);
    }
    void TearDown() override {
        manager.Reset();
        for (auto& [key, value] : m_saved)
            properties->GetValue(key) = value;
        hge->System_SetStateString(HGE_TITLE, m_title.c_str());
        hge->System_SetStateBool(HGE_WINDOWED, m_windowed);
        std::filesystem::remove_all(m_dir);
    }

    void OnSaving(THolder<IDataOutputStream> out) {
        out->Write(extra.data(), static_cast<int>(extra.size()));
        if (failWrite) out->SetFailed();
    }
    void OnLoaded(THolder<IDataInputStream> in) {
        ++loaded;
        read.clear();
        for (int i = 0; i < readCount; ++i) {
            char c = 0;
            in->Read(&c, 1);
            read += c;
        }
    }
    void OnDefaulted() { ++defaulted; }

    std::string SettingPath() const { return m_dir + "/Quillory/Setting"; }
    // Whether a temporary of a save is left beside the setting file.
    bool TemporaryLeft() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir + "/Quillory", ignored))
            if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
        return false;
    }
    std::string FileBytes(const std::string& path) const {
        std::string bytes;
        EXPECT_TRUE(Platform::ReadWholeFile(path, bytes)) << path;
        return bytes;
    }
    void WriteSetting(const std::string& bytes) {
        std::filesystem::create_directories(m_dir + "/Quillory");
        ASSERT_TRUE(Platform::WriteFileAtomically(SettingPath(), bytes.data(), bytes.size()));
    }
    // A load that leaves the file as it is: the defaults, line in the log, and no save over it.
    void ExpectDefaultsAndNoSaveOver(const char* line) {
        defaulted = 0;
        {
            Platform::CLogCapture log;
            manager->LoadSettings();
            EXPECT_EQ(Settings(), (std::vector<int>{50, 50, 0, 1}));
            EXPECT_EQ(defaulted, 1);
            EXPECT_TRUE(log.Contains(line));
        }
        Platform::CLogCapture log;
        manager->SaveSettings();
        EXPECT_TRUE(log.Contains("it is not saved over"));
        EXPECT_FALSE(TemporaryLeft());
    }
    std::vector<int> Settings() const {
        std::vector<int> values;
        for (const char* key : {"SoundVolume", "MusicVolume", "CustomCursor", "FullScreen"})
            values.push_back(properties->GetInt(key));
        return values;
    }

    HGENS::CEngineRef hge;
    THolder<CGameProperties> properties = GetGameProperties();
    THolder<CGameManager> manager{new CGameManager};
    std::string extra;       // what the saving subscriber writes
    bool failWrite = false;  // the saving subscriber marks the stream failed, as a full disk would
    int readCount = 0;       // bytes the loading subscriber reads
    std::string read;
    int loaded = 0;
    int defaulted = 0;
    std::string m_dir;

private:
    CEnvironment m_env;
    std::string m_title;
    bool m_windowed = true;
    std::map<std::string, std::wstring> m_saved;
};

TEST_F(SettingsTest, SavedBytesAreTheFourValuesThenTheSubscribersData) {
    properties->SetInt("SoundVolume", 70);
    properties->SetInt("MusicVolume", 30);
    properties->SetInt("CustomCursor", 1);
    properties->SetInt("FullScreen", 1);
    extra = "save data";
    hge->System_SetStateBool(HGE_WINDOWED, true);
    manager->SaveSettings();
    EXPECT_EQ(FileBytes(SettingPath()), Int32(70) + Int32(30) + Int32(1) + Int32(0) + "save data")
        << "the fourth value is the engine's state, not the property";

    hge->System_SetStateBool(HGE_WINDOWED, false);
    properties->SetInt("FullScreen", 0);
    manager->SaveSettings();
    EXPECT_EQ(FileBytes(SettingPath()).substr(12, 4), Int32(1));
}

TEST_F(SettingsTest, LoadingSetsTheFourValuesAndHandsTheRestToTheSubscribers) {
    WriteSetting(Int32(12) + Int32(34) + Int32(1) + Int32(0) + "xyz");
    readCount = 3;
    hge->System_SetStateBool(HGE_WINDOWED, false);
    manager->LoadSettings();
    EXPECT_EQ(Settings(), (std::vector<int>{12, 34, 1, 0}));
    EXPECT_EQ(properties->GetString("SoundVolume"), L"12") << "kept as decimal text";
    EXPECT_EQ(read, "xyz") << "the stream is positioned after the four values";
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(defaulted, 0);
    EXPECT_TRUE(hge->System_GetStateBool(HGE_WINDOWED)) << "FullScreen 0 switches to windowed";
    EXPECT_FALSE(std::filesystem::exists(SettingPath() + ".damaged"));
}

TEST_F(SettingsTest, WithoutAFileTheDefaultsApplyAndTheFirstRunIsFullScreen) {
    manager->LoadSettings();
    EXPECT_EQ(Settings(), (std::vector<int>{50, 50, 0, 1}));
    EXPECT_EQ(defaulted, 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(hge->System_GetStateBool(HGE_WINDOWED));
    EXPECT_FALSE(std::filesystem::exists(SettingPath())) << "loading writes nothing";
}

TEST_F(SettingsTest, LoadedValuesAreClampedToTheirRanges) {
    const struct {
        int in[4];
        int out[4];
    } cases[] = {
        {{-5, 250, 7, -1}, {0, 100, 1, 1}},
        {{0, 100, 0, 0}, {0, 100, 0, 0}},
        {{INT32_MIN, INT32_MAX, 1, 1}, {0, 100, 1, 1}},
    };
    for (const auto& c : cases) {
        WriteSetting(Int32(c.in[0]) + Int32(c.in[1]) + Int32(c.in[2]) + Int32(c.in[3]));
        manager->LoadSettings();
        EXPECT_EQ(Settings(), (std::vector<int>(c.out, c.out + 4))) << c.in[0] << " " << c.in[1];
    }
}

TEST_F(SettingsTest, ShortOrDamagedFilesGiveTheDefaultsAndAreKeptAsideBeforeTheNextSave) {
    const struct {
        const char* name;
        std::string bytes;
        int loadedEvents;  // the subscribers saw the data
    } cases[] = {
        {"empty", "", 0},
        {"short", Int32(80) + Int32(20) + "\x01", 0},
        // The subscribers want more than there is.
        {"cut off save data", Int32(80) + Int32(20) + Int32(1) + Int32(0) + "ab", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SettingPath() + ".damaged");
        WriteSetting(c.bytes);
        loaded = defaulted = 0;
        readCount = 5;
        Platform::CLogCapture log;
        manager->LoadSettings();
        EXPECT_EQ(Settings(), (std::vector<int>{50, 50, 0, 1}));
        EXPECT_EQ(defaulted, 1);
        EXPECT_EQ(loaded, c.loadedEvents);
        EXPECT_EQ(FileBytes(SettingPath() + ".damaged"), c.bytes);
        EXPECT_TRUE(log.Contains("Setting.damaged"));

        manager->SaveSettings();
        EXPECT_EQ(FileBytes(SettingPath()).size(), 16u);
        EXPECT_EQ(FileBytes(SettingPath() + ".damaged"), c.bytes) << "the save leaves the copy alone";
    }
}

// What cannot be read, here a folder, a named pipe, a loop of links or (but for root) a file
// without read permission in the file's place, as a failing disk gives read errors, is named and
// not taken for a missing file: the defaults apply at once (a pipe no writer opens never blocks the
// start), and no save replaces it until a load reads it.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNotSavedOver) {
    struct CCase {
        const char* name;
        void (*make)(const std::string& path);
        const char* refusal;  // the reader's line naming the file
    };
    std::vector<CCase> cases = {
        {"folder", [](const std::string& path) { std::filesystem::create_directories(path + "/players"); },
         "is not a regular file; not read"},
        {"named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "is not a regular file; not read"},
        {"loop of links", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         "can't be opened (Too many levels of symbolic links); not read"},
    };
    // Read permission is no bar to root.
    if (geteuid() != 0)
        cases.push_back({"no read permission",
                         [](const std::string& path) {
                             std::ofstream(path) << Int32(1) + Int32(2) + Int32(0) + Int32(1);
                             ASSERT_EQ(chmod(path.c_str(), 0200), 0);
                         },
                         "can't be opened (Permission denied); not read"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(m_dir + "/Quillory");
        c.make(SettingPath());
        const auto kind = std::filesystem::symlink_status(SettingPath()).type();
        {
            Platform::CLogCapture log;
            manager->LoadSettings();
            EXPECT_TRUE(log.Contains("Setting\" " + std::string(c.refusal)));
        }
        ExpectDefaultsAndNoSaveOver("Can't read the setting file");
        EXPECT_EQ(std::filesystem::symlink_status(SettingPath()).type(), kind);
        // Readable again: loaded and saved as ever.
        std::filesystem::remove_all(SettingPath());
        WriteSetting(Int32(12) + Int32(34) + Int32(1) + Int32(0));
        manager->LoadSettings();
        manager->SaveSettings();
        EXPECT_EQ(FileBytes(SettingPath()).size(), 16u);
        std::filesystem::remove(SettingPath());
    }
}

// Whatever a kill or a player left under the name of the save's temporary (an older version's), the
// save is written whole beside it and loads again; nothing outside the save is written.
TEST_F(SettingsTest, WhatIsLeftUnderATemporarysNameNeverTakesTheSave) {
    extra = "players";
    readCount = 7;
    for (const auto& [kind, name] : TestSupport::kPlantedKinds) {
        SCOPED_TRACE(name);
        WriteSetting(Int32(1) + Int32(2) + Int32(0) + Int32(1) + "old one");
        TestSupport::CPlantedEntry entry(SettingPath() + ".tmp", m_dir + "/player/letter.txt");
        ASSERT_TRUE(entry.Plant(kind));
        properties->SetInt("SoundVolume", 77);
        {
            Platform::CLogCapture log;
            manager->SaveSettings();
            EXPECT_FALSE(log.Contains("Cant't Save Setting"));
        }
        EXPECT_EQ(entry.Untouched(), "");
        properties->SetInt("SoundVolume", 5);
        manager->LoadSettings();
        EXPECT_EQ(properties->GetInt("SoundVolume"), 77);
        EXPECT_EQ(read, "players") << "the save is whole";
        std::filesystem::remove_all(entry.At());
    }
}

// Every damaged start keeps its own file, under the first free name, and says which; a name taken
// by a folder is passed over.
TEST_F(SettingsTest, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    std::filesystem::create_directories(SettingPath() + ".damaged");
    const std::string first = Int32(1) + "ab", second = Int32(2) + "cd";
    int n = 2;
    for (const std::string& bytes : {first, second}) {
        WriteSetting(bytes);
        Platform::CLogCapture log;
        manager->LoadSettings();
        const std::string kept = SettingPath() + ".damaged." + std::to_string(n++);
        EXPECT_TRUE(log.Contains("Damaged setting file kept as \"" + kept + "\"")) << kept;
        manager->SaveSettings();
    }
    EXPECT_EQ(FileBytes(SettingPath() + ".damaged.2"), first);
    EXPECT_EQ(FileBytes(SettingPath() + ".damaged.3"), second);
    EXPECT_TRUE(std::filesystem::is_directory(SettingPath() + ".damaged"));
    EXPECT_EQ(FileBytes(SettingPath()).size(), 16u) << "saved anew";
}

// A damaged file that cannot be moved aside, here with every name taken, is the player's only
// copy: treated as one that cannot be read, nothing saves over it.
TEST_F(SettingsTest, ADamagedFileThatCannotBeKeptIsNotSavedOver) {
    std::filesystem::create_directories(SettingPath() + ".damaged");
    for (int i = 2; i <= 100; ++i)
        std::filesystem::create_directory(SettingPath() + ".damaged." + std::to_string(i));
    const std::string damaged = Int32(80) + "ab";
    WriteSetting(damaged);
    ExpectDefaultsAndNoSaveOver("Can't keep the damaged setting file");
    EXPECT_EQ(FileBytes(SettingPath()), damaged);
}

// A file larger than any save is damage: moved aside whole without a byte read or copied (the
// kept file is the very one), and the run starts with the defaults.
TEST_F(SettingsTest, AFileLargerThanASaveIsKeptAsideUnread) {
    WriteSetting(Int32(80) + Int32(20) + Int32(1) + Int32(0));
    std::filesystem::resize_file(SettingPath(), 2ull << 30);  // sparse
    struct stat before {};
    ASSERT_EQ(stat(SettingPath().c_str(), &before), 0);
    readCount = 5;
    Platform::CLogCapture log;
    manager->LoadSettings();
    EXPECT_EQ(Settings(), (std::vector<int>{50, 50, 0, 1}));
    EXPECT_EQ(loaded, 0) << "the subscribers never see it";
    EXPECT_TRUE(log.Contains("Setting file of 2147483648 bytes, more than a save holds"));
    struct stat kept {};
    ASSERT_EQ(stat((SettingPath() + ".damaged").c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, before.st_ino) << "renamed, not copied";
    EXPECT_FALSE(std::filesystem::exists(SettingPath()));
}

TEST_F(SettingsTest, AFailedSaveIsLoggedAndLeavesTheOldFileWhole) {
    const std::string old = Int32(1) + Int32(2) + Int32(0) + Int32(1) + "players";
    WriteSetting(old);
    properties->SetInt("SoundVolume", 99);
    {
        // The final write fails (a full disk): the replacement is abandoned.
        Platform::CLogCapture log;
        failWrite = true;
        manager->SaveSettings();
        EXPECT_TRUE(log.Contains("Cant't Save Setting"));
        EXPECT_EQ(FileBytes(SettingPath()), old);
        EXPECT_FALSE(TemporaryLeft()) << "the abandoned bytes are gone";
        failWrite = false;
    }
    {
        // The file cannot even be opened for writing: a folder stands in its place.
        std::filesystem::remove(SettingPath());
        std::filesystem::create_directory(SettingPath());
        Platform::CLogCapture log;
        manager->SaveSettings();
        EXPECT_TRUE(log.Contains("Cant't Save Setting"));
        EXPECT_TRUE(std::filesystem::is_empty(SettingPath()));
    }
}

TEST_F(SettingsTest, SaveFolderIsTheTitleWithoutForbiddenCharactersOrTheWorkingFolder) {
    hge->System_SetStateString(HGE_TITLE, "Q:u?i*l<l>o|r\"y/\\ Z");
    EXPECT_EQ(WideToUtf8(manager->GetSavePath(L"Setting")), m_dir + "/Quillory Z/Setting");
    EXPECT_TRUE(std::filesystem::is_directory(m_dir + "/Quillory Z")) << "created when missing";
    EXPECT_EQ(WideToUtf8(manager->GetSavePath(L"Setting")), m_dir + "/Quillory Z/Setting") << "and reused";

    // No usable per-user folder: the working folder, never the file-system root.
    CEnvironment env;
    ASSERT_TRUE(Platform::WriteFileAtomically(m_dir + "/plain", "x", 1));
    env.Set("XDG_DATA_HOME", (m_dir + "/plain/data").c_str());
    EXPECT_EQ(manager->GetSavePath(L"Setting"), L"./Setting");
}

// Every load and save asks for the save folder: one that cannot be made (a file stands in its
// place) is named once, not at each of them; another one, or the same one failing again after it
// could be made, gets a line of its own.
TEST_F(SettingsTest, ASaveFolderThatCannotBeMadeIsNamedOnce) {
    TestSupport::CWorkingFolder working(m_dir);  // where the saves then go
    auto blocked = [&](const std::string& title) {
        std::ofstream(m_dir + "/" + title) << "a file, not a folder";
        return "Can't create the save folder \"" + m_dir + "/" + title +
               "\"; the game saves in the working folder";
    };
    Platform::CLogCapture log;
    auto count = [&](const std::string& line) {
        return std::count(log.Lines().begin(), log.Lines().end(), line);
    };
    const std::string quillory = blocked("Quillory");
    manager->LoadSettings();
    manager->SaveSettings();
    manager->SaveSettings();
    EXPECT_EQ(CGameManager::SavePathFor("Quillory", L"Setting"), L"./Setting");
    EXPECT_EQ(count(quillory), 1) << "named once";
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir + "/Setting")) << "saved in the working folder";

    const std::string other = blocked("Other");
    CGameManager::SavePathFor("Other", L"Setting");
    CGameManager::SavePathFor("Other", L"Setting");
    EXPECT_EQ(count(other), 1);

    std::filesystem::remove(m_dir + "/Quillory");
    manager->SaveSettings();
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir + "/Quillory/Setting"));
    std::filesystem::remove_all(m_dir + "/Quillory");
    blocked("Quillory");
    manager->SaveSettings();
    EXPECT_EQ(count(quillory), 2) << "failing again after it could be made";
    EXPECT_EQ(log.Lines().size(), 3u) << testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace ZQ::ManagerTest
