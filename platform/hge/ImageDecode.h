#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZQ::Platform {

// Largest texture side we accept from a file; checked from the header before decoding, so a
// damaged header cannot ask for a huge allocation.
constexpr int kMaxImageSide = 8192;

struct CPixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // ARGB, rows top down
};

// PNG, JPEG or BMP. On failure returns false with a short reason in error.
bool DecodeImage(const uint8_t* data, size_t size, CPixelImage* image, std::string* error);

// The format's dimensions from its header, and for JPEG whether the marker structure runs to its
// end marker (a cut-off JPEG decodes "successfully" to grey otherwise).
bool SniffImage(const uint8_t* data, size_t size, int* width, int* height, std::string* error);

}  // namespace ZQ::Platform
