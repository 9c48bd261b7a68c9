#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZQ::Platform {

// A decoded picture: width × height ARGB pixels, rows top down, pitch bytes apart.
struct CDecodedImage {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<uint32_t> pixels;
    std::string error;  // why decoding failed; empty on success
};

// A grey-level picture: one byte per pixel, rows top down, width bytes apart.
struct CGrayImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> gray;
};

// Pictures larger than this on either side are refused before their pixels are allocated.
constexpr int kMaxDecodedSide = 8192;

// A JPEG 2000 file in memory (JP2 boxes or a raw code stream) to ARGB; one to four components
// (grey, grey + alpha, RGB, RGBA). Without an alpha component the pixels are opaque.
bool DecodeJpeg2000(const void* data, size_t size, CDecodedImage& out);

// The first picture of a GIF file in memory, on its logical screen, as grey levels
// (306·R + 601·G + 117·B) >> 10; screen pixels outside the picture take the background colour.
bool DecodeGifGray(const void* data, size_t size, CGrayImage& out);

}  // namespace ZQ::Platform
