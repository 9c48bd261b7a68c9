#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/os/RegularFile.h"
#include "tests/support/TempFolder.h"

namespace ZQ::Platform::Test {
namespace {

class RegularFileTest : public ::testing::Test {
protected:
    TestSupport::CTempFolder m_folder{"zq-regular"};
    const std::string m_dir = m_folder.Path().string();
};

// Whatever stands in a file's place, the open returns at once (a named pipe with no writer would
// block a plain open for ever; the test's time limit catches that) and only a regular file within
// its limit is opened; each one there but refused says so in a line, unless opened quietly.
TEST_F(RegularFileTest, OnlyRegularFilesWithinTheirLimitAreOpened) {
    const std::string pipe = m_dir + "/pipe", folder = m_dir + "/folder", big = m_dir + "/big";
    const std::string loop = m_dir + "/loop", dangling = m_dir + "/dangling";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(m_dir + "/loop", loop);
    std::filesystem::create_symlink(m_dir + "/missing", dangling);
    std::filesystem::create_directory(folder);
    std::ofstream(big).close();
    std::filesystem::resize_file(big, 2ull << 30);  // sparse: no disk taken
    std::ofstream(m_dir + "/small") << "twelve bytes";
    const struct {
        std::string path;
        EFileOpen result;
        const char* line;  // a piece of its log line; null: none
    } cases[] = {
        {m_dir + "/small", EFileOpen::Opened, nullptr},
        {m_dir + "/missing", EFileOpen::Missing, nullptr},
        {m_dir + "/small/below", EFileOpen::Missing, nullptr},
        {dangling, EFileOpen::Missing, nullptr},
        {loop, EFileOpen::Failed, "can't be opened (Too many levels of symbolic links); not read"},
        {pipe, EFileOpen::NotRegular, "is not a regular file; not read"},
        {folder, EFileOpen::NotRegular, "is not a regular file; not read"},
        {"/dev/zero", EFileOpen::NotRegular, "is not a regular file; not read"},
        {big, EFileOpen::TooLarge, "has 2147483648 bytes, more than the 1048576"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CLogCapture log;
        CRegularFile file;
        EXPECT_EQ(file.Open(c.path, 1 << 20), c.result);
        EXPECT_EQ(file.IsOpen(), c.result == EFileOpen::Opened);
        if (c.line) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find(c.line), std::string::npos) << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find(c.path), std::string::npos) << "names the file";
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        }
        log.Clear();
        EXPECT_EQ(file.OpenQuietly(c.path, 1 << 20), c.result);
        EXPECT_TRUE(log.Lines().empty()) << "quietly: " << log.Lines()[0];
    }
}

// Read permission is no bar to root, for whom the case cannot be made.
TEST_F(RegularFileTest, AFileWithoutReadPermissionIsRefusedWithALine) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string path = m_dir + "/private";
    std::ofstream(path) << "secret";
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    CLogCapture log;
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(path, bytes));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "\"" + path + "\" can't be opened (Permission denied); not read");
}

TEST_F(RegularFileTest, AFileIsReadWholeOrHandedOnAsAStream) {
    const std::string path = m_dir + "/small";
    std::ofstream(path) << "twelve bytes";
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes, 12));
    EXPECT_EQ(bytes, "twelve bytes");
    EXPECT_FALSE(ReadWholeFile(path, bytes, 11)) << "one byte over its limit";
    EXPECT_TRUE(bytes.empty());

    CRegularFile file;
    ASSERT_EQ(file.Open(path), EFileOpen::Opened);
    EXPECT_EQ(file.Size(), 12u);
    std::FILE* stream = file.TakeStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(file.IsOpen()) << "the stream owns the file now";
    char start[6] = {};
    EXPECT_EQ(std::fread(start, 1, 6, stream), 6u);
    EXPECT_EQ(std::string(start, 6), "twelve");
    std::fclose(stream);
}

// A file cut short after it was opened gives fewer bytes than its size said: the read fails
// rather than hand over a buffer partly unread.
TEST_F(RegularFileTest, AFileCutShortWhileOpenFailsItsRead) {
    const std::string path = m_dir + "/shrinks";
    std::ofstream(path) << std::string(100, 'x');
    CRegularFile file;
    ASSERT_EQ(file.Open(path), EFileOpen::Opened);
    std::filesystem::resize_file(path, 40);
    std::string buffer(100, '\0');
    EXPECT_FALSE(file.ReadAll(buffer.data()));
}

}  // namespace
}  // namespace ZQ::Platform::Test
