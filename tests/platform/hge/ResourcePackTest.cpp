/*
 * Tests how the engine loads resources by name from a zip pack attached to it and from the working
 * folder, and how it refuses what it cannot or must not read. Each fixture test runs in a fresh
 * temporary folder that becomes the working folder, so relative names such as resource.dat resolve
 * inside it. Packs are built with libzip through WritePack, sometimes damaged byte by byte on disk
 * afterwards, and read back through Load, which turns a null result into the text <null> so one
 * comparison covers found and missing names. CLogCapture collects the lines the engine logs while
 * it lives, so tests can count them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/hge/Hge.h"
#include "platform/hge/ResourcePack.h"

namespace ZQ::Platform::Test {
namespace {

// Null data becomes a marker string, so a failed load can be compared as text; size is only used
// when data is non-null.
std::string Bytes(void* data, uint32_t size) {
    return data ? std::string(static_cast<const char*>(data), size) : std::string("<null>");
}

// Encodes a 16 × 8 picture, red on the left half and grey on the right, through SDL's own
// writers (whole 8 × 8 blocks, so JPEG keeps the colours).
std::string EncodePicture(const char* format) {
    // The loop treats the pixels as 128 packed words: column i % 16 below 8 is red, the rest grey.
    // This holds because a 16-pixel row of 4-byte pixels is 64 bytes with no padding.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int i = 0; i < 16 * 8; ++i)
        px[i] = (i % 16) < 8 ? 0xFFFF0000 : 0xFF808080;
    // A 64 KiB buffer is far larger than any of these tiny pictures; SDL_RWtell afterwards tells
    // how many bytes the writer actually used.
    std::vector<char> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const std::string f = format;
    if (f == "png")
        IMG_SavePNG_RW(s, rw, 0);
    else if (f == "jpg")
        IMG_SaveJPG_RW(s, rw, 0, 100);
    else
        SDL_SaveBMP_RW(s, rw, 0);
    // A failed write can leave a size of zero or less, which becomes an empty string rather than a
    // negative length.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), size > 0 ? static_cast<size_t>(size) : 0);
}

// A scratch working folder with a pack written through libzip.
class ResourcePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so pattern then holds the path of the
        // folder it created.
        char pattern[] = "/tmp/quillory-pack-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        m_oldCwd = cwd;
        // From here every relative path, both the packs written and the names looked up, resolves
        // inside the temporary folder; the engine is created only after the change.
        ASSERT_EQ(chdir(m_dir.c_str()), 0);
        m_hge = hgeCreate(HGE_VERSION);
    }
    void TearDown() override {
        // The engine is released first, then the old working folder is restored so that the
        // temporary one is no longer current when it is removed.
        m_hge->Release();
        EXPECT_EQ(chdir(m_oldCwd.c_str()), 0);
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
        EXPECT_FALSE(error) << error.message();
    }

    void WritePack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                   bool store = false) {
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        for (const auto& [name, data] : entries) {
            // A name ending in a slash becomes a directory entry with no data, as Data/ does in
            // the name-matching test.
            if (name.back() == '/') {
                ASSERT_GE(zip_dir_add(zip, name.c_str(), 0), 0);
                continue;
            }
            // With its last argument 0 the buffer source borrows data without freeing it; libzip
            // reads it at zip_close, and the strings in entries outlive that call.
            zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
            const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
            ASSERT_GE(index, 0);
            // store keeps an entry uncompressed, so its payload sits verbatim in the file and
            // tests can find and patch it by searching the bytes.
            if (store) zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(zip), 0);
    }

    static void WriteFile(const std::string& path, const std::string& data) {
        std::ofstream(path, std::ios::binary) << data;
    }

    // The bytes are copied into a string before Resource_Free, which is called even when the
    // lookup gave null.
    std::string Load(const char* name) {
        uint32_t size = 0;
        void* data = m_hge->Resource_Load(name, &size);
        std::string result = Bytes(data, size);
        m_hge->Resource_Free(data);
        return result;
    }

    std::string m_dir, m_oldCwd;
    HGE* m_hge = nullptr;
};

// Stored names and asked names are both matched with backslashes as slashes, ./ and doubled
// separators dropped, and case ignored; a folder entry, a longer name and the empty name find
// nothing.
TEST_F(ResourcePackTest, NamesMatchWithBackslashesAndAnyCase) {
    WritePack("resource.dat", {{"Data/", ""}, {"Data/Level.bin", "level"}, {"Sound\\Click.OGG", "click"}});
    ASSERT_TRUE(m_hge->Resource_AttachPack("resource.dat"));
    const std::pair<const char*, const char*> cases[] = {
        {"Data/Level.bin", "level"},       {"data\\LEVEL.BIN", "level"},
        {".\\Data\\\\level.bin", "level"}, {"sound/click.ogg", "click"},
        {"SOUND\\CLICK.ogg", "click"},     {"Data", "<null>"},
        {"Data/Level.bin.x", "<null>"},    {"", "<null>"},
    };
    CLogCapture log;
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Load(name), expected) << name;
    EXPECT_TRUE(log.Lines().empty());  // missing names are the caller's to report
}

// The pack is consulted before the disk: Shared.txt exists in both and the pack's copy wins, while
// Levels/Stage1_1.txt exists only on disk.
TEST_F(ResourcePackTest, DiskServesWhatThePackLacks) {
    WritePack("resource.dat", {{"Shared.txt", "from pack"}});
    ASSERT_EQ(mkdir("Levels", 0755), 0);
    WriteFile("Levels/Stage1_1.txt", "from disk");
    WriteFile("Shared.txt", "shadowed");
    ASSERT_TRUE(m_hge->Resource_AttachPack("resource.dat"));
    EXPECT_EQ(Load("Levels\\Stage1_1.txt"), "from disk");
    EXPECT_EQ(Load("levels\\STAGE1_1.TXT"), "from disk");  // folder and file matched without case
    EXPECT_EQ(Load("Shared.txt"), "from pack");
    EXPECT_EQ(Load("Levels"), "<null>");  // a folder is not a file
}

// Running from inner means ../secret.txt really exists one level up; each name that climbs out, is
// absolute or carries a drive letter must give null and exactly one log line.
TEST_F(ResourcePackTest, PathsNeverLeaveTheWorkingFolder) {
    ASSERT_EQ(mkdir("inner", 0755), 0);
    WriteFile("secret.txt", "secret");
    ASSERT_EQ(chdir("inner"), 0);
    CLogCapture log;
    for (const char* name : {"..\\secret.txt", "../secret.txt", "a/../../secret.txt", "/etc/passwd",
                             "\\etc\\passwd", "C:\\secret.txt"}) {
        log.Clear();
        EXPECT_EQ(Load(name), "<null>") << name;
        EXPECT_EQ(log.Lines().size(), 1u) << name;
    }
    ASSERT_EQ(chdir(".."), 0);
}

// Three failed attaches, a missing file, a file that only begins like a zip, and a real pack cut
// in half, log one line each, and plain disk loading still works afterwards.
TEST_F(ResourcePackTest, MissingOrBrokenPackLeavesDiskLoading) {
    WriteFile("plain.txt", "plain");
    CLogCapture log;
    EXPECT_FALSE(m_hge->Resource_AttachPack("resource.dat"));
    WriteFile("broken.dat", "PK\x03\x04 not really a zip");
    EXPECT_FALSE(m_hge->Resource_AttachPack("broken.dat"));
    WritePack("cut.dat", {{"a.txt", std::string(5000, 'a')}});
    std::ifstream in("cut.dat", std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeping only the first half drops the central directory that a zip keeps at its end, so the
    // pack cannot be opened.
    WriteFile("cut.dat", whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(m_hge->Resource_AttachPack("cut.dat"));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(Load("plain.txt"), "plain");
}

// One byte overwritten ten bytes into the stored payload breaks only that entry's checksum; the
// directory is intact, so the attach succeeds and good.txt still loads.
TEST_F(ResourcePackTest, DamagedEntryGivesNullAndOneLogLine) {
    const std::string payload = "0123456789abcdefghijklmnopqrstuvwxyz";
    WritePack("resource.dat", {{"good.txt", "good"}, {"bad.txt", payload}}, true);
    std::fstream file("resource.dat", std::ios::in | std::ios::out | std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t at = whole.find(payload);
    ASSERT_NE(at, std::string::npos);
    file.seekp(static_cast<std::streamoff>(at + 10));
    file.put('#');  // the checksum no longer matches
    file.close();
    ASSERT_TRUE(m_hge->Resource_AttachPack("resource.dat"));
    CLogCapture log;
    EXPECT_EQ(Load("bad.txt"), "<null>");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Load("good.txt"), "good");
}

// Entry names that climb out or are absolute are refused while the pack is attached, one log line
// each, and the rest of the pack stays usable.
TEST_F(ResourcePackTest, EntryNamesOutsideThePackAreRefusedAndLogged) {
    WritePack("resource.dat", {{"../escape.txt", "x"}, {"/abs.txt", "y"}, {"Data/ok.txt", "ok"}});
    CLogCapture log;
    ASSERT_TRUE(m_hge->Resource_AttachPack("resource.dat"));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("\"../escape.txt\" in resource.dat refused"));
    EXPECT_TRUE(log.Contains("\"/abs.txt\" in resource.dat refused"));
    EXPECT_EQ(Load("Data/ok.txt"), "ok");
}

// Sizes the directory claims are checked before anything is allocated for them.
TEST_F(ResourcePackTest, EntryClaimingMoreThanTheLimitIsRefused) {
    WritePack("resource.dat", {{"big.txt", "0123456789"}, {"good.txt", "good"}}, true);
    std::fstream file("resource.dat", std::ios::in | std::ios::out | std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The uncompressed size of big.txt, in its local header (offset 22) and in the central
    // directory (offset 24), both say 0x7FFFFFFF.
    const size_t central = whole.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // Offset 22 is absolute because big.txt's local header is the first thing in the file, and the
    // first central record found belongs to big.txt as it was added first; the bytes are the
    // little-endian 0x7FFFFFFF.
    for (size_t at : {size_t{22}, central + 24}) {
        file.seekp(static_cast<std::streamoff>(at));
        file.write("\xFF\xFF\xFF\x7F", 4);
    }
    file.close();
    CLogCapture log;
    ASSERT_TRUE(m_hge->Resource_AttachPack("resource.dat"));
    EXPECT_EQ(Load("big.txt"), "<null>");
    ASSERT_EQ(log.Lines().size(), 1u);
    // 0x7FFFFFFF is 2147483647, the figure the refusal line must quote.
    EXPECT_TRUE(log.Contains("claims 2147483647 bytes")) << log.Lines()[0];
    EXPECT_EQ(Load("good.txt"), "good");
}

// The free ResourceLoad matches BLOB.bin to blob.bin without case, and a missing file gives null
// with size set back to zero.
TEST_F(ResourcePackTest, FreeFunctionsNeedNoEngine) {
    WriteFile("blob.bin", std::string("\0\1\2", 3));
    uint32_t size = 0;
    void* data = ResourceLoad("BLOB.bin", &size);
    EXPECT_EQ(Bytes(data, size), std::string("\0\1\2", 3));
    ResourceFree(data);
    EXPECT_EQ(ResourceLoad("none.bin", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

// Each picture is stored under a backslash name and asked for with other case or separators; p[0]
// is the top-left red texel and p[16 * 7 + 15], index 127, the bottom-right grey one, near 128
// within JPEG's loss.
TEST_F(ResourcePackTest, TexturesLoadFromThePackInEachFormat) {
    WritePack("resource.dat", {{"Texture\\1.png", EncodePicture("png")},
                               {"Texture\\2.bmp", EncodePicture("bmp")},
                               {"Texture\\3.jpg", EncodePicture("jpg")}});
    ASSERT_TRUE(m_hge->Resource_AttachPack("resource.dat"));
    for (const char* name : {"texture\\1.png", "Texture/2.bmp", "TEXTURE\\3.JPG"}) {
        SCOPED_TRACE(name);
        HTEXTURE tex = m_hge->Texture_Load(name);
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(m_hge->Texture_GetWidth(tex, true), 16);
        EXPECT_EQ(m_hge->Texture_GetHeight(tex, true), 8);
        const uint32_t* p = m_hge->Texture_Lock(tex);
        EXPECT_GT(GETR(p[0]), 230u);
        EXPECT_LT(GETG(p[0]), 30u);
        EXPECT_EQ(GETA(p[0]), 255u);
        EXPECT_NEAR(static_cast<int>(GETG(p[16 * 7 + 15])), 128, 8);
        m_hge->Texture_Unlock(tex);
        m_hge->Texture_Free(tex);
    }
    // From memory: the name is the file's bytes.
    const std::string png = EncodePicture("png");
    // With a size, the first argument is taken as the encoded bytes themselves rather than a name.
    HTEXTURE tex = m_hge->Texture_Load(png.data(), static_cast<uint32_t>(png.size()));
    EXPECT_EQ(m_hge->Texture_GetWidth(tex), 16);
    m_hge->Texture_Free(tex);
}

TEST_F(ResourcePackTest, DamagedPicturesGiveZeroAndOneLogLine) {
    std::string png = EncodePicture("png"), jpg = EncodePicture("jpg"), bmp = EncodePicture("bmp");
    std::string huge = png;
    // Byte 16 is the high byte of the PNG width, after the 8-byte signature and the header chunk's
    // length and type.
    huge[16] = 0x7F;  // width 2 billion in the header
    const std::pair<const char*, std::string> bad[] = {
        {"cut.png", png.substr(0, png.size() / 2)}, {"cut.jpg", jpg.substr(0, jpg.size() - 40)},
        {"cut.bmp", bmp.substr(0, bmp.size() - 4)}, {"huge.png", huge},
        {"text.png", "not a picture at all"},       {"empty.png", ""},
    };
    for (const auto& [name, data] : bad)
        WriteFile(name, data);
    for (const auto& [name, data] : bad) {
        CLogCapture log;
        EXPECT_EQ(m_hge->Texture_Load(name), 0u) << name;
        EXPECT_EQ(log.Lines().size(), 1u) << name;
    }
    CLogCapture log;
    EXPECT_EQ(m_hge->Texture_Load("missing.png"), 0u);
    EXPECT_TRUE(log.Lines().empty());  // callers try the next extension and report themselves
}

// Backslashes become slashes and empty or . parts drop, so .\a\\b/./c.txt gives a/b/c.txt; a/..
// and ./ are refused.
TEST(ResourcePathTest, NormalizesRelativePaths) {
    std::string out;
    EXPECT_TRUE(CResourcePack::NormalizeRelativePath(".\\a\\\\b/./c.txt", &out));
    EXPECT_EQ(out, "a/b/c.txt");
    EXPECT_FALSE(CResourcePack::NormalizeRelativePath("a/..", &out));
    EXPECT_FALSE(CResourcePack::NormalizeRelativePath("./", &out));
    EXPECT_TRUE(CResourcePack::NormalizeRelativePath("a..b/..c", &out));  // dots inside names are fine
}

}  // namespace
}  // namespace ZQ::Platform::Test
