/*
 * Checks the folder helpers against a fresh temporary folder for each test: where the user data
 * folder is found and how it is created, the fall-back to the working folder and how often that is
 * logged, one-level folder creation, moving a file to the first free numbered name, and the
 * executable's own folder. CEnvironment lets each test change XDG_DATA_HOME and HOME and restores
 * them when the fixture is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/os/Folders.h"

namespace ZQ::Platform::Test {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class CEnvironment {
public:
    // Restores each variable to what it held before its first Set; one that was unset is removed
    // again rather than set to an empty value.
    ~CEnvironment() {
        for (auto& [name, value] : m_saved)
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    void Set(const std::string& name, const char* value) {
        // Only the first Set of a name records its old value, so later Sets in the same test can't
        // overwrite the value to restore.
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            // The bool tells an unset variable from one set to an empty string.
            m_saved[name] = {old != nullptr, old ? old : ""};
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zq-folders-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Gives 0 when stat fails, so a missing path never matches the 0700 a test expects.
    static unsigned Mode(const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    }

    std::string m_dir;
    // Declared after m_dir, so it is destroyed first, putting the environment back at the end of
    // each test.
    CEnvironment m_env;
};

TEST_F(FoldersTest, UserDataFolderFollowsXdgThenHomeAndIsCreatedPrivate) {
    std::string folder;
    m_env.Set("XDG_DATA_HOME", (m_dir + "/xdg/data").c_str());
    ASSERT_TRUE(GetUserDataFolder(folder));
    EXPECT_EQ(folder, m_dir + "/xdg/data");
    EXPECT_EQ(Mode(folder), 0700u);

    // A relative XDG_DATA_HOME is invalid and falls back to the home folder.
    m_env.Set("XDG_DATA_HOME", "relative/data");
    m_env.Set("HOME", (m_dir + "/home").c_str());
    ASSERT_TRUE(GetUserDataFolder(folder));
    EXPECT_EQ(folder, m_dir + "/home/.local/share");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(FoldersTest, NoUsableFolderMeansTheWorkingFolder) {
    std::ofstream(m_dir + "/file") << "x";
    std::string folder;
    m_env.Set("XDG_DATA_HOME", (m_dir + "/file/data").c_str());  // cannot be created below a file
    CLogCapture log;
    EXPECT_FALSE(GetUserDataFolder(folder));
    EXPECT_EQ(folder, ".");
    EXPECT_FALSE(GetUserDataFolder(folder));
    EXPECT_EQ(log.Lines().size(), 1u) << "every load and save asks; the folder is named once";

    // A usable folder in between lets the next failure be named once more.
    m_env.Set("XDG_DATA_HOME", (m_dir + "/data").c_str());
    EXPECT_TRUE(GetUserDataFolder(folder));
    m_env.Set("XDG_DATA_HOME", (m_dir + "/file/data").c_str());
    EXPECT_FALSE(GetUserDataFolder(folder));
    EXPECT_EQ(log.Lines().size(), 2u) << "named again once it failed anew";
}

TEST_F(FoldersTest, CreateFolderAcceptsExistingFoldersOnly) {
    EXPECT_TRUE(CreateFolder(m_dir + "/a"));
    EXPECT_TRUE(CreateFolder(m_dir + "/a"));
    EXPECT_FALSE(CreateFolder(m_dir + "/b/c")) << "one level only";
    EXPECT_TRUE(CreateFolders(m_dir + "/b/c", 0700));
    std::ofstream(m_dir + "/f") << "x";
    EXPECT_FALSE(CreateFolder(m_dir + "/f"));
    EXPECT_FALSE(CreateFolder(""));
}

// Nothing already there is ever replaced, a folder no more than a file; each move takes the next
// free name, and with none left the file stays where it was.
TEST_F(FoldersTest, RenameToFreeNameTakesTheFirstNameNotTaken) {
    auto write = [](const std::string& path, const char* text) { std::ofstream(path) << text; };
    auto text = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string file = m_dir + "/Setting", base = file + ".damaged";
    std::filesystem::create_directory(base);  // the first name is taken by a folder
    std::string taken;
    for (const char* content : {"first", "second"}) {
        write(file, content);
        // With a limit of 3 the names tried are base, base.2 and base.3; base is a folder, so the
        // two moves take base.2 and then base.3.
        ASSERT_TRUE(RenameToFreeName(file, base, 3, taken)) << content;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(taken, base + ".3");
    EXPECT_TRUE(std::filesystem::is_directory(base));
    EXPECT_EQ(text(base + ".2"), "first");
    EXPECT_EQ(text(base + ".3"), "second");

    write(file, "third");
    CLogCapture log;
    // With base, base.2 and base.3 all taken, the third move fails and the file stays where it
    // was.
    EXPECT_FALSE(RenameToFreeName(file, base, 3, taken));
    EXPECT_TRUE(log.Contains("the 2 names after it are taken")) << log.Lines().front();
    EXPECT_EQ(text(file), "third");
    EXPECT_EQ(text(base + ".3"), "second");

    // A missing source fails with a rename error, not for want of a free name.
    EXPECT_FALSE(RenameToFreeName(m_dir + "/missing", m_dir + "/kept", 3, taken));
    EXPECT_TRUE(log.Contains("Can't rename"));
}

TEST_F(FoldersTest, ExecutableFolderHoldsThisTest) {
    std::string folder = GetExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::read_symlink("/proc/self/exe")));
    // The expected folder is the parent of the /proc/self/exe link target with a slash added.
    EXPECT_EQ(std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/", folder);
}

}  // namespace
}  // namespace ZQ::Platform::Test
