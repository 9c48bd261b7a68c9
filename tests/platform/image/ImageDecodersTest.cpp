#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/ImageDecoders.h"

namespace ZQ::Platform {
namespace {

// A GIF whose logical screen is width × 1 with one black pixel in its corner; the rest of the
// screen takes the white background.
std::vector<uint8_t> WideGif(int width) {
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    // Screen size, a global table of two colours, background colour 1.
    gif.insert(gif.end(),
               {static_cast<uint8_t>(width & 0xFF), static_cast<uint8_t>(width >> 8), 1, 0, 0x80, 1, 0});
    gif.insert(gif.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});        // black, white
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});  // a 1 × 1 picture at (0, 0)
    gif.insert(gif.end(), {2, 2, 0x44, 0x01, 0, 0x3B});        // LZW: clear, colour 0, end; trailer
    return gif;
}

// Only the header of a PNG: its size is refused before anything is decoded.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(v >> shift));
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

TEST(ImageDecoders, OneSideLimitForEveryFormat) {
    CDecodedImage image;
    std::string error;
    std::vector<uint8_t> gif = WideGif(kMaxImageSide);
    ASSERT_TRUE(DecodeGifGray(gif.data(), gif.size(), image, &error)) << error;
    EXPECT_EQ(image.width, kMaxImageSide);
    EXPECT_EQ(image.pixels.front(), 0xFF000000u);
    EXPECT_EQ(image.pixels.back(), 0xFFFFFFFFu);
    gif = WideGif(kMaxImageSide + 1);
    EXPECT_FALSE(DecodeGifGray(gif.data(), gif.size(), image, &error));
    EXPECT_TRUE(image.pixels.empty());

    for (auto [w, h] : {std::pair{kMaxImageSide + 1, 1}, std::pair{1, kMaxImageSide + 1}}) {
        const std::vector<uint8_t> png = PngHeader(w, h);
        EXPECT_FALSE(DecodeImage(png.data(), png.size(), image, &error));
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    }
}

uint32_t Crc(const std::vector<uint8_t>& bytes, size_t from) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk with its length and checksum.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    Put32(png, static_cast<uint32_t>(body.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    std::vector<uint8_t> covered(png.begin() + static_cast<std::ptrdiff_t>(start), png.end());
    Put32(png, Crc(covered, 0));
}

// A 1 × 1 grey PNG: its pixel data is the zlib stream of the filter byte and the level.
std::vector<uint8_t> TinyPng(uint32_t width = 1, uint32_t height = 1) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", {0x78, 0x01, 0x01, 0x02, 0x00, 0xFD, 0xFF, 0x00, 0x80, 0x00, 0x82, 0x00, 0x81});
    Chunk(png, "IEND", {});
    return png;
}

TEST(ImageDecoders, PngIsWalkedToItsEndBeforeDecoding) {
    CDecodedImage image;
    std::string error;
    std::vector<uint8_t> good = TinyPng();
    ASSERT_TRUE(DecodeImage(good.data(), good.size(), image, &error)) << error;
    EXPECT_EQ(image.pixels, TPixels{0xFF808080u});

    // Signature, header and a chunk claiming 100 bytes that are not there: refused at once
    // (the decoder used to spin on it for minutes).
    std::vector<uint8_t> claims(good.begin(), good.begin() + 33);
    Put32(claims, 100);
    claims.insert(claims.end(), {'I', 'D', 'A', 'T', 0x78, 0x01, 0, 0});
    std::vector<uint8_t> flipped = good;
    flipped[45] ^= 0x01;  // inside the pixel data
    std::vector<uint8_t> noEnd(good.begin(), good.end() - 12);
    std::vector<uint8_t> huge = TinyPng(8000, 8000);  // 13 bytes of pixel data for 64 M pixels
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"chunk longer than the file", claims, "PNG chunk longer than the file"},
        {"bit flip", flipped, "damaged PNG chunk IDAT"},
        {"no end chunk", noEnd, "PNG cut short before its end chunk"},
        {"pixel data too short", huge, "PNG pixel data too short for its size"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_TRUE(image.pixels.empty());
    }

    // A bad checksum in a chunk the picture does without is skipped, as the decoder skips it.
    std::vector<uint8_t> note(good.begin(), good.begin() + 33);
    Chunk(note, "tEXt", {'a', 0, 'b'});
    note.back() ^= 0x01;
    note.insert(note.end(), good.begin() + 33, good.end());
    EXPECT_TRUE(DecodeImage(note.data(), note.size(), image, &error)) << error;
    EXPECT_EQ(image.pixels, TPixels{0xFF808080u});
}

// A BMP whose rows are not all in the file is refused before the decoder allocates them.
TEST(ImageDecoders, BmpRowsMustBeInTheFile) {
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
    auto le32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    le32(2);            // width
    le32(2);            // height
    le32(0x00180001u);  // one plane, 24 bits
    for (int i = 0; i < 6; ++i)
        le32(0);  // no compression, sizes and colours
    const std::vector<uint8_t> header = bmp;
    bmp.insert(bmp.end(), 16, 0x40);  // two rows of 6 bytes padded to 8
    CDecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), image, &error)) << error;
    EXPECT_EQ(image.pixels.size(), 4u);
    const std::vector<uint8_t> cut(bmp.begin(), bmp.end() - 1);
    EXPECT_FALSE(DecodeImage(cut.data(), cut.size(), image, &error));
    EXPECT_EQ(error, "BMP rows cut short");
    EXPECT_FALSE(DecodeImage(header.data(), 30, image, &error));
    EXPECT_EQ(error, "BMP header cut short");

    // A header of 13 to 15 bytes ends before the bit count that every header but the 12-byte
    // one keeps at bytes 14 and 15: the file may end right after it.
    for (uint8_t size : {13, 14, 15}) {
        std::vector<uint8_t> shortHeader(header.begin(), header.begin() + 14 + size);
        shortHeader[14] = size;
        EXPECT_FALSE(DecodeImage(shortHeader.data(), shortHeader.size(), image, &error)) << int(size);
        EXPECT_EQ(error, "BMP header cut short") << int(size);
    }
}

std::vector<uint8_t> JpegFrame(uint16_t width, uint16_t height) {
    return {0xFF,
            0xC0,
            0,
            11,
            8,
            static_cast<uint8_t>(height >> 8),
            static_cast<uint8_t>(height),
            static_cast<uint8_t>(width >> 8),
            static_cast<uint8_t>(width),
            1,
            1,
            0x11,
            0};
}

// A grey baseline JPEG, every coefficient zero: mid grey. head follows the start marker (the
// frame header), tail the scan.
std::vector<uint8_t> GreyJpeg(const std::vector<uint8_t>& head = JpegFrame(8, 8),
                              const std::vector<uint8_t>& tail = {}) {
    std::vector<uint8_t> jpeg = {0xFF, 0xD8};
    jpeg.insert(jpeg.end(), head.begin(), head.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xDB, 0, 67, 0});  // quantisation table 0: all ones
    jpeg.insert(jpeg.end(), 64, 1);
    // One code of one bit in each table: DC size 0, AC end of block.
    for (uint8_t table : {0x00, 0x10}) {
        jpeg.insert(jpeg.end(), {0xFF, 0xC4, 0, 20, table, 1});
        jpeg.insert(jpeg.end(), 16, 0);
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0, 0x3F});
    jpeg.insert(jpeg.end(), tail.begin(), tail.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

// A grey JPEG whose first segment is SVG text, with a byte that is no marker after it: the JPEG
// library reads on to an 8 × 8 picture, SDL_image's own detection gives up on JPEG there and takes
// it for an SVG picture of that size.
std::vector<uint8_t> JpegStartAroundSvg() {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
        "<rect width=\"8\" height=\"8\" fill=\"#f00\"/></svg>";
    std::vector<uint8_t> head = {0xFF, 0xE0};
    head.insert(head.end(), svg.begin(), svg.end());
    head.resize(2 + 0x3C73, ' ');  // "<s" is the segment's length
    head.push_back('\n');
    const std::vector<uint8_t> frame = JpegFrame(8, 8);
    head.insert(head.end(), frame.begin(), frame.end());
    return GreyJpeg(head);
}

// Bytes are decoded only as the format their header shows: nothing that starts as a JPEG reaches
// another decoder (the SVG one leaked on such input).
TEST(ImageDecoders, OnlyTheDecoderOfTheSniffedFormatIsUsed) {
    const std::vector<uint8_t> bytes = JpegStartAroundSvg();
    int width = 0, height = 0;
    EImageFormat format = EImageFormat::None;
    std::string error;
    ASSERT_TRUE(SniffImage(bytes.data(), bytes.size(), &width, &height, &error, &format)) << error;
    EXPECT_EQ(format, EImageFormat::Jpeg);
    CDecodedImage image;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), image, &error)) << error;
    ASSERT_EQ(image.pixels.size(), 64u);
    EXPECT_EQ(image.pixels.front(), 0xFF808080u) << "decoded as the red SVG picture";
}

// The library sizes its surface by the first frame header it reads, so that is the size checked,
// wherever another frame header stands.
TEST(ImageDecoders, JpegSizeIsTheOneItsDecoderReads) {
    CDecodedImage image;
    std::string error;
    const std::vector<uint8_t> grey = GreyJpeg();
    ASSERT_TRUE(DecodeImage(grey.data(), grey.size(), image, &error)) << error;
    ASSERT_EQ(image.pixels.size(), 64u);
    EXPECT_EQ(image.pixels.front(), 0xFF808080u);

    const std::vector<uint8_t> huge = JpegFrame(60000, 60000);
    std::vector<uint8_t> hidden = {0xFF, 0x00, 0, 15};  // fill bytes, then what looks like a length
    hidden.insert(hidden.end(), huge.begin(), huge.end());
    const struct {
        const char* name;
        std::vector<uint8_t> head;
    } cases[] = {
        {"a huge frame header, an 8 x 8 one after the scan", huge},
        {"a huge frame header behind fill bytes, an 8 x 8 one after the scan", hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = GreyJpeg(c.head, JpegFrame(8, 8));
        int width = 0, height = 0;
        EXPECT_FALSE(SniffImage(bytes.data(), bytes.size(), &width, &height, &error));
        EXPECT_EQ(error, "picture size 60000x60000 out of range");
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), image, &error));
        EXPECT_TRUE(image.pixels.empty());
    }
}

// Only the first picture is read, and its own size is checked before its pixels are.
TEST(ImageDecoders, GifPictureSizeIsCheckedFirst) {
    std::vector<uint8_t> gif = WideGif(4);
    CDecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeGifGray(gif.data(), gif.size(), image, &error));
    gif[24] = 0xFF;  // the picture's width: 65535
    gif[25] = 0xFF;
    EXPECT_FALSE(DecodeGifGray(gif.data(), gif.size(), image, &error));
    EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
}  // namespace ZQ::Platform
