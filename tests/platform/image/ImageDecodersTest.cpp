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

}  // namespace
}  // namespace ZQ::Platform
