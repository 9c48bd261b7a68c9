#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace ZQ::Platform {

// An allocator that leaves elements made without a value uninitialised: a decoder writes every
// pixel of its picture, so zero-filling them first would only touch every page once more.
template <class T>
struct TDefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TDefaultInitAllocator<U>;
    };
    TDefaultInitAllocator() = default;
    template <class U>
    TDefaultInitAllocator(const TDefaultInitAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// ARGB pixels; resize leaves new ones unset, assign and the other fills set them.
using TPixels = std::vector<uint32_t, TDefaultInitAllocator<uint32_t>>;

// A decoded picture: width × height ARGB pixels, rows top down and width apart. A grey-level
// picture (a GIF mask) is opaque with its level in all three colour channels.
struct CDecodedImage {
    int width = 0;
    int height = 0;
    TPixels pixels;
};

// Largest picture side we accept, also for textures; checked from the file's header before
// decoding, so a damaged header cannot ask for a huge allocation.
constexpr int kMaxImageSide = 8192;

// Every decoder leaves out empty and gives a short reason in error (when not null) on failure.

// PNG, JPEG or BMP, through SDL_image.
bool DecodeImage(const void* data, size_t size, CDecodedImage& out, std::string* error = nullptr);

enum class EImageFormat { None, Png, Jpeg, Bmp };

// The format and its dimensions from its header (a JPEG's as the JPEG library reads them, the size
// its decoder allocates), and for JPEG whether the marker structure runs to its end marker (a
// cut-off JPEG decodes "successfully" to grey otherwise). format, when given, is None unless the
// check passed.
bool SniffImage(const uint8_t* data, size_t size, int* width, int* height, std::string* error,
                EImageFormat* format = nullptr);

// A JPEG 2000 file (JP2 boxes or a raw code stream); one to four components (grey, grey + alpha,
// RGB, RGBA). Without an alpha component the pixels are opaque.
bool DecodeJpeg2000(const void* data, size_t size, CDecodedImage& out, std::string* error = nullptr);

// The first picture of a GIF file, on its logical screen, as grey levels
// (306·R + 601·G + 117·B) >> 10; screen pixels outside the picture take the background colour.
bool DecodeGifGray(const void* data, size_t size, CDecodedImage& out, std::string* error = nullptr);

}  // namespace ZQ::Platform
