#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/os/AtomicFile.h"
#include "tests/support/PlantedEntries.h"
#include "tests/support/TempFolder.h"

namespace ZQ::Platform::Test {
namespace {

namespace fs = std::filesystem;
using TestSupport::CPlantedEntry;
using TestSupport::EPlanted;
using TestSupport::kPlantedKinds;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A save "Setting" in a folder of its own, beside a folder of the player's that links may reach.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_saves); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_saves))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static size_t Temporaries(const std::vector<std::string>& names) {
        return std::count_if(names.begin(), names.end(),
                             [](const std::string& name) { return name.rfind("Setting.tmp-", 0) == 0; });
    }

    TestSupport::CTempFolder m_folder{"zq-atomic"};
    const fs::path m_saves = m_folder / "saves";
    const std::string m_save = (m_saves / "Setting").string();
    const fs::path m_outside = m_folder / "player" / "letter.txt";
};

// Whatever a kill or a player left under a temporary's name (the one older versions used, or one
// of ours) is never opened, followed or waited on: the save is written whole, nothing outside is
// touched, and the entry is gone, but for a folder, which is left as it was.
TEST_F(AtomicFileTest, WhatIsLeftUnderATemporarysNameIsNeverWrittenThrough) {
    for (const char* leftover : {"Setting.tmp", "Setting.tmp-0badf00d"}) {
        for (const auto& [kind, name] : kPlantedKinds) {
            SCOPED_TRACE(std::string(leftover) + ", " + name);
            ASSERT_TRUE(WriteFileAtomically(m_save, "old save", 8));
            CPlantedEntry entry(m_saves / leftover, m_outside);
            ASSERT_TRUE(entry.Plant(kind));
            CLogCapture log;
            EXPECT_TRUE(WriteFileAtomically(m_save, "new save", 8));
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
            EXPECT_EQ(Bytes(m_save), "new save");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_save)));
            EXPECT_EQ(entry.Untouched(), "");
            if (kind == EPlanted::Folder)
                EXPECT_EQ(Names(), (std::vector<std::string>{"Setting", leftover}));
            else
                EXPECT_EQ(Names(), std::vector<std::string>{"Setting"});
            fs::remove_all(entry.At());
        }
    }
}

// In the file's own place, a link or a pipe is replaced by the new file, never written through or
// waited on; a folder is refused and left as it was.
TEST_F(AtomicFileTest, TheFilesOwnPlaceIsReplacedNeverWrittenThrough) {
    for (const auto& [kind, name] : kPlantedKinds) {
        SCOPED_TRACE(name);
        CPlantedEntry entry(m_save, m_outside);
        ASSERT_TRUE(entry.Plant(kind));
        CLogCapture log;
        const bool written = WriteFileAtomically(m_save, "new save", 8);
        EXPECT_EQ(entry.Untouched(), "");
        if (kind == EPlanted::Folder) {
            EXPECT_FALSE(written);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0], "Can't write \"" + m_save + "\": a folder is in its place");
            EXPECT_EQ(Names(), std::vector<std::string>{"Setting"}) << "no temporary made";
        } else {
            EXPECT_TRUE(written);
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_save)));
            EXPECT_EQ(Bytes(m_save), "new save");
        }
    }
}

// A temporary whose writer is still at work is left to it, even by a writer of the same file; one
// whose writer was killed is removed by the next write. A new file gets the usual permissions.
TEST_F(AtomicFileTest, OnlyTemporariesOfWritersThatAreGoneAreRemoved) {
    CAtomicFileWriter first;
    ASSERT_TRUE(first.Open(m_save));
    ASSERT_TRUE(first.Write("first", 5));
    ASSERT_EQ(Temporaries(Names()), 1u);
    EXPECT_TRUE(WriteFileAtomically(m_save, "second", 6));
    EXPECT_EQ(Temporaries(Names()), 1u) << "the first writer's temporary is still there";
    EXPECT_TRUE(first.Commit());
    EXPECT_EQ(Bytes(m_save), "first");
    EXPECT_EQ(Names(), std::vector<std::string>{"Setting"});

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Gone in the middle of a write, as a kill leaves it: no clean-up of any kind.
        CAtomicFileWriter writer;
        if (writer.Open(m_save) && writer.Write(std::string(100000, 'x').data(), 100000)) _exit(0);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(Temporaries(Names()), 1u) << "what the killed writer left";
    EXPECT_TRUE(WriteFileAtomically(m_save, "third", 5));
    EXPECT_EQ(Names(), std::vector<std::string>{"Setting"});
    EXPECT_EQ(Bytes(m_save), "third");

    const mode_t mask = umask(022);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(m_save.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask);
}

// A save keeps the permissions the player gave it, the private ones even while it is written; a
// cache (any other file the game writes) gets the usual ones, so one it could not read heals. A
// link in the place of either is replaced by a file of the usual permissions.
TEST_F(AtomicFileTest, OnlyASaveKeepsItsPermissions) {
    using EPermissions = CAtomicFileWriter::EPermissions;
    const mode_t mask = umask(022);
    umask(mask);
    const mode_t usual = 0644 & ~mask;
    for (const EPermissions permissions : {EPermissions::KeptFromOld, EPermissions::Usual}) {
        const bool save = permissions == EPermissions::KeptFromOld;
        SCOPED_TRACE(save ? "save" : "cache");
        for (const mode_t mode : {0600, 0640, 0400, 0666, 0000}) {
            SCOPED_TRACE(mode);
            ASSERT_TRUE(WriteFileAtomically(m_save, "old file", 8));
            ASSERT_EQ(chmod(m_save.c_str(), mode), 0);
            CAtomicFileWriter writer;
            ASSERT_TRUE(writer.Open(m_save, permissions));
            ASSERT_EQ(Temporaries(Names()), 1u);
            for (const std::string& name : Names()) {
                struct stat temporary {};
                if (save && name != "Setting" && stat((m_saves / name).c_str(), &temporary) == 0) {
                    EXPECT_EQ(temporary.st_mode & 077, 0u) << "the temporary is private";
                }
            }
            ASSERT_TRUE(writer.Write("new file", 8));
            ASSERT_TRUE(writer.Commit());
            struct stat info {};
            ASSERT_EQ(stat(m_save.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, save ? mode : usual);
            EXPECT_EQ(Bytes(m_save), "new file");
        }

        CPlantedEntry entry(m_save, m_outside);
        ASSERT_TRUE(entry.Plant(EPlanted::LinkToFile));
        ASSERT_EQ(chmod(m_outside.c_str(), 0600), 0);
        ASSERT_TRUE(WriteFileAtomically(m_save, "new file", 8, permissions));
        struct stat info {};
        ASSERT_EQ(lstat(m_save.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, usual);
    }
}

}  // namespace
}  // namespace ZQ::Platform::Test
