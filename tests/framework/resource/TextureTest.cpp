/*
 * Tests how textures are built and loaded. ApplyMaskAlpha turns a grey mask into an image's alpha
 * channel. The JPEG 2000 and grey GIF decoders read files from the attached resource pack, and
 * refuse truncated or patched copies of them. The resource cache declares textures and looks them
 * up by index and by name. Picture and Mask build in-memory images with known pixels, and the
 * TextureFiles fixture attaches the pack before each test. After each test it empties the cache
 * and removes the packs, while the last test instead loads a broken file from a temporary working
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/resource/Texture.h"
#include "platform/Log.h"
#include "platform/image/ImageDecoders.h"
#include "tests/support/TempFolder.h"

namespace ZQ::HGENS {
namespace {

using Platform::CDecodedImage;

// Every pixel gets the same ARGB value, so a test can check that the colour bits stay 0x123456 and
// only the top byte changes.
CDecodedImage Picture(int w, int h) {
    CDecodedImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<size_t>(w) * h, 0xFF123456u);
    return image;
}

// Grey levels as the GIF decoder gives them: opaque, the level in every colour channel.
CDecodedImage Mask(int w, int h) {
    CDecodedImage mask;
    mask.width = w;
    mask.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.pixels.push_back(0xFF000000u | static_cast<uint32_t>(y * 16 + x) * 0x010101u);
    return mask;
}

// Reads the lowest byte, which equals the grey level because all three colour channels hold it.
uint32_t Level(const CDecodedImage& mask, int x, int y) {
    return mask.pixels[static_cast<size_t>(y) * mask.width + x] & 0xFF;
}

// Image rows are matched to mask rows counted from the bottom, and columns from the left. Pixels
// the mask does not reach keep alpha 0xFF.
TEST(TextureMask, GreyLevelsBecomeAlphaBottomRowsMatched) {
    struct {
        const char* name;
        int maskW, maskH;
    } cases[] = {
        {"same size", 4, 3},
        {"mask smaller", 2, 2},
        {"mask larger", 6, 5},
    };
    for (const auto& c : cases) {
        CDecodedImage image = Picture(4, 3);
        CDecodedImage mask = Mask(c.maskW, c.maskH);
        ApplyMaskAlpha(image, mask);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                const uint32_t px = image.pixels[static_cast<size_t>(i) * 4 + j];
                EXPECT_EQ(px & 0xFFFFFF, 0x123456u) << c.name;
                // With the 2x2 mask, bottom image row 2 has fromBottom 0 and takes mask row 1,
                // while row 0 has fromBottom 2 and is uncovered. With the 6x5 mask, row 0 takes
                // mask row 2, giving level 32 + j.
                const int fromBottom = 2 - i;
                const bool covered = j < c.maskW && fromBottom < c.maskH;
                const uint32_t alpha = covered ? Level(mask, j, c.maskH - 1 - fromBottom) : 0xFF;
                EXPECT_EQ(px >> 24, alpha) << c.name << " row " << i << " column " << j;
            }
        }
    }
}

// Pixel counts that disagree with width * height must leave the image unchanged, so the first
// pixel keeps its alpha 0xFF.
TEST(TextureMask, InconsistentBuffersAreLeftAlone) {
    CDecodedImage image = Picture(4, 3);
    image.pixels.resize(5);  // fewer pixels than the size claims
    CDecodedImage mask = Mask(4, 3);
    mask.pixels.resize(2);
    ApplyMaskAlpha(image, mask);
    EXPECT_EQ(image.pixels[0], 0xFF123456u);
}

// The sample pack's files, whole and damaged.
class TextureFiles : public ::testing::Test {
protected:
    // The pack is taken from the directory named by QUILLORY_BINARY_DIR, and a failed attach ends
    // the test before its body runs.
    void SetUp() override { ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat")); }
    void TearDown() override {
        // The cache is emptied before the packs are removed.
        CResourceCache::Instance()->UnloadAll();
        hge->Resource_RemoveAllPacks();
    }
    // Copies the named resource's bytes; the tests treat an empty result as a missing file.
    std::string File(const char* name) { return std::string(CResourceBytes(name).View()); }
    CEngineRef hge;
};

TEST_F(TextureFiles, DecodersReadTheSampleFilesAndRefuseDamagedOnes) {
    const std::string jp2 = File("Texture\\1.jp2");
    const std::string gif = File("Texture\\m_1.gif");
    ASSERT_FALSE(jp2.empty());
    ASSERT_FALSE(gif.empty());
    CDecodedImage image;
    ASSERT_TRUE(Platform::DecodeJpeg2000(jp2.data(), jp2.size(), image));
    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.pixels.size(), size_t{128} * image.height);
    // The decoder gives one 32-bit pixel per position, 128 * height in all.
    EXPECT_EQ(image.pixels[0] >> 24, 255u);  // no alpha component: opaque
    // Kept to compare with the pixels decoded from the bare code stream below.
    const Platform::TPixels whole = image.pixels;
    CDecodedImage mask;
    ASSERT_TRUE(Platform::DecodeGifGray(gif.data(), gif.size(), mask));
    // Index 20 * 128 + 64 is row 20, column 64 of a 128-wide mask; a white level there sets all
    // four bytes to 0xFF.
    EXPECT_EQ(mask.pixels[static_cast<size_t>(20) * 128 + 64], 0xFFFFFFFFu);

    // Every truncated prefix, the empty one included, must be refused; the streamed cut labels
    // which length failed.
    for (size_t cut : {size_t{0}, size_t{11}, jp2.size() / 2, jp2.size() - 1})
        EXPECT_FALSE(Platform::DecodeJpeg2000(jp2.data(), cut, image)) << cut;
    for (size_t cut : {size_t{0}, size_t{5}, size_t{13}, gif.size() / 2})
        EXPECT_FALSE(Platform::DecodeGifGray(gif.data(), cut, mask)) << cut;
    // The bare code stream inside the JP2 box decodes the same.
    const size_t box = jp2.find("jp2c");
    ASSERT_NE(box, std::string::npos);
    // A JP2 box starts with a 4-byte length and a 4-byte type, so skipping the type "jp2c" leaves
    // the code stream itself.
    const std::string codeStream = jp2.substr(box + 4);
    CDecodedImage bare;
    ASSERT_TRUE(Platform::DecodeJpeg2000(codeStream.data(), codeStream.size(), bare));
    EXPECT_EQ(bare.pixels, whole);

    std::string png = File("Texture\\0.png");
    // A PNG file is refused by both decoders.
    EXPECT_FALSE(Platform::DecodeJpeg2000(png.data(), png.size(), image));
    EXPECT_FALSE(Platform::DecodeGifGray(png.data(), png.size(), mask));
}

// The code stream's size marker is checked before the library allocates anything for it.
TEST_F(TextureFiles, Jpeg2000HeaderBeyondTheLimitsIsRefused) {
    const std::string jp2 = File("Texture\\1.jp2");
    const size_t box = jp2.find("jp2c");
    ASSERT_NE(box, std::string::npos);
    const std::string stream = jp2.substr(box + 4);
    // Copies the stream and overwrites consecutive bytes from offset at; the offsets given must
    // lie inside the stream.
    auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        std::string s = stream;
        for (uint8_t b : bytes)
            s[at++] = static_cast<char>(b);
        return s;
    };
    // Each case must fail with exactly its reason as the error text and must leave no pixels
    // behind.
    const struct {
        const char* reason;
        std::string bytes;
    } cases[] = {
        {"bad component count", patched(40, {0, 5})},
        {"bad size", patched(8, {0, 1, 0, 0})},                // 65536 wide
        {"bad tiles", patched(24, {0, 0, 0, 1, 0, 0, 0, 1})},  // 1 x 1 tiles
        {"bad header", stream.substr(0, 30)},
    };
    for (const auto& c : cases) {
        CDecodedImage image;
        std::string error;
        EXPECT_FALSE(Platform::DecodeJpeg2000(c.bytes.data(), c.bytes.size(), image, &error)) << c.reason;
        EXPECT_EQ(error, c.reason);
        EXPECT_TRUE(image.pixels.empty());
    }
    // A box longer than the file is refused before the code stream is looked for.
    std::string longBox = jp2;
    // Box offset minus 4 is the top byte of the code stream box's length field, so 0x7F makes the
    // box far longer than the file.
    longBox[box - 4] = 0x7F;
    CDecodedImage image;
    std::string error;
    EXPECT_FALSE(Platform::DecodeJpeg2000(longBox.data(), longBox.size(), image, &error));
    EXPECT_EQ(error, "bad boxes");
}

// AddTexture hands out consecutive indices from 0, and the trailing comments name the pack file
// each index loads.
TEST_F(TextureFiles, DeclarationsByIndexAndByName) {
    THolder<CResourceCache> cache = CResourceCache::Instance();
    EXPECT_EQ(cache->AddTexture("same"), 0);  // Texture\0.png
    EXPECT_EQ(cache->AddTexture("same"), 1);  // Texture\1.jp2
    EXPECT_EQ(cache->AddTexture("none"), 2);  // Texture\2.png
    cache->AddTexture("missing");             // Texture\3.png
    // Parts of the game add textures of their own: the first number past them has no file.
    int none = cache->AddTexture("missing");
    auto exists = [this](int n) {
        const std::string base = "Texture\\" + std::to_string(n);
        return !File((base + ".png").c_str()).empty() || !File((base + ".jp2").c_str()).empty();
    };
    while (exists(none))
        none = cache->AddTexture("missing");
    const HTEXTURE byName = cache->GetTexture("same");
    // Both declarations are named "same", and the name resolves to index 1.
    EXPECT_EQ(byName, cache->GetTextureByIndex(1));  // the later declaration owns the name
    EXPECT_NE(cache->GetTextureByIndex(0), byName);
    // The capture starts here, so only the lookups below are checked for a load error.
    Platform::CLogCapture log;
    EXPECT_EQ(cache->GetTextureByIndex(none), 0u);  // neither file: no texture, no error
    EXPECT_FALSE(log.Contains("Can't load"));
    EXPECT_EQ(cache->GetTextureByIndex(none + 1), 0u);  // beyond the declarations
}

// Writes a short undecodable Texture\0.jp2 into a temporary folder and makes that the working
// folder, so the cache reads from disk rather than from a pack.
TEST(TextureLoad, AnUndecodableJpeg2000IsLoggedAndLeavesNoTexture) {
    const TestSupport::CTempFolder dir("quillory-texture");
    std::filesystem::create_directories(dir / "Texture");
    // The length 19 is passed because the literal holds NUL bytes, at which a plain C-string
    // constructor would stop.
    std::ofstream(dir.Path() / "Texture" / "0.jp2", std::ios::binary)
        << std::string("\0\0\0\x0CjP  \r\n\x87\n broken", 19);
    const TestSupport::CWorkingFolder working(dir.Path());
    {
        // The inner block releases the engine and cache holders before working and dir are
        // destroyed.
        CEngineRef hge;
        THolder<CResourceCache> cache = CResourceCache::Instance();
        cache->AddTexture("bad");
        Platform::CLogCapture log;
        EXPECT_EQ(cache->GetTextureByIndex(0), 0u);
        EXPECT_TRUE(log.Contains("Can't load Texture\\0.jp2"));
        // Nothing else empties the cache in this test, since it has no fixture.
        cache->UnloadAll();
    }
}

}  // namespace
}  // namespace ZQ::HGENS
