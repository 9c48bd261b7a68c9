#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// After <cstdio>: the header uses FILE without including it.
#include <jpeglib.h>

#include "platform/hge/SdlHandles.h"
#include "platform/image/ImageBytes.h"
#include "platform/image/ImageDecoders.h"

namespace ZQ::Platform {

namespace {

int32_t Le32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}
int16_t Le16(const uint8_t* p) {
    return static_cast<int16_t>(uint16_t(p[0] | (p[1] << 8)));
}

// The PNG (and zlib) CRC-32, by zlib's own, several bytes at a time.
uint32_t Crc32(const uint8_t* p, size_t n) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), p, n));
}

// Deflate gives at most about 1032 bytes for one; a PNG whose pixel data could not unpack to the
// picture it declares is damaged, and is refused before the decoder allocates its rows.
constexpr uint64_t kMaxDeflateRatio = 1100;

// Walks the chunks from the header to IEND: each must lie whole inside the file, the critical ones
// with a matching checksum, so the decoder never meets a cut-off or damaged chunk (on which it can
// spin).
bool WalkPng(const uint8_t* d, size_t size, int width, int height, std::string* error) {
    size_t pos = 8;
    uint64_t pixelBytes = 0;
    int bitsPerPixel = 0;
    for (bool first = true;; first = false) {
        if (size - pos < 12) {
            *error = "PNG cut short before its end chunk";
            return false;
        }
        const uint32_t length = Be32(d + pos);
        const uint8_t* type = d + pos + 4;
        if (length > size - pos - 12) {
            *error = "PNG chunk longer than the file";
            return false;
        }
        // As the decoder does, a bad checksum refuses the file only in a chunk it cannot do
        // without (upper-case first letter); others it skips.
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && Crc32(type, length + 4) != Be32(type + 4 + length)) {
            *error = "damaged PNG chunk " + std::string(reinterpret_cast<const char*>(type), 4);
            return false;
        }
        const uint8_t* body = type + 4;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
                *error = "PNG without header chunk";
                return false;
            }
            static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
            const uint8_t depth = body[8], colour = body[9];
            bitsPerPixel = colour < 7 ? kChannels[colour] * depth : 0;
            if (bitsPerPixel == 0) {
                *error = "PNG of an unknown pixel format";
                return false;
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            pixelBytes += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        pos += 12 + static_cast<size_t>(length);
    }
    const uint64_t unpacked = static_cast<uint64_t>(width) * height * bitsPerPixel / 8;
    if (pixelBytes == 0 || unpacked > pixelBytes * kMaxDeflateRatio) {
        *error = "PNG pixel data too short for its size";
        return false;
    }
    return true;
}

// Uncompressed rows must all be in the file (a run-length coded picture is bounded by its side).
bool CheckBmpRows(const uint8_t* d, size_t size, int width, int height, std::string* error) {
    const uint32_t offset = static_cast<uint32_t>(Le32(d + 10));
    const int32_t header = Le32(d + 14);
    // Every header but the 12-byte core one keeps its bit count at bytes 14 and 15 of itself.
    if (header < 12 || (header != 12 && header < 16) || static_cast<uint64_t>(header) + 14 > size) {
        *error = "BMP header cut short";
        return false;
    }
    const bool core = header == 12;
    const uint16_t bits = static_cast<uint16_t>(Le16(d + (core ? 24 : 28)));
    const uint32_t compression = header >= 20 ? static_cast<uint32_t>(Le32(d + 30)) : 0;
    if (compression != 0 && compression != 3) return true;
    const uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (offset > size || row * height > size - offset) {
        *error = "BMP rows cut short";
        return false;
    }
    return true;
}

bool IsStartOfFrame(uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the markers to the end marker: a cut-off JPEG decodes "successfully" to grey otherwise.
bool JpegRunsToItsEnd(const uint8_t* d, size_t size, std::string* error) {
    size_t pos = 2;
    bool frame = false;
    for (;;) {
        // Next marker: 0xFF (fill bytes allowed), then the code.
        while (pos < size && d[pos] != 0xFF)
            ++pos;
        while (pos < size && d[pos] == 0xFF)
            ++pos;
        if (pos >= size) break;
        const uint8_t m = d[pos++];
        if (m == 0xD9) {
            if (!frame) break;
            return true;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue;  // markers without a length
        if (pos + 2 > size) break;
        const size_t length = Be16(d + pos);
        if (length < 2 || pos + length > size) break;
        if (IsStartOfFrame(m)) frame = true;
        pos += length;
        if (m == 0xDA) {
            // Entropy-coded data runs to the next marker other than a stuffed 0xFF00 or a restart.
            while (pos + 1 < size) {
                if (d[pos] == 0xFF && d[pos + 1] != 0x00 && !(d[pos + 1] >= 0xD0 && d[pos + 1] <= 0xD7))
                    break;
                ++pos;
            }
        }
    }
    *error = "truncated JPEG";
    return false;
}

struct CJpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<CJpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// The size as the decoder's own library reads it from the header, the size of the surface it
// makes: a reading of our own could take another frame header than the library does.
bool ReadJpegSize(const uint8_t* d, size_t size, int* width, int* height, std::string* error) {
    jpeg_decompress_struct info;
    CJpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegQuiet;
    errors.message[0] = '\0';
    // Nothing between here and the jump back has a destructor to skip.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        *error = std::string("JPEG header: ") + errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, d, static_cast<unsigned long>(size));
    const bool read = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    if (read) {
        jpeg_calc_output_dimensions(&info);
        *width = info.output_width > uint32_t(INT32_MAX) ? INT32_MAX : static_cast<int>(info.output_width);
        *height = info.output_height > uint32_t(INT32_MAX) ? INT32_MAX : static_cast<int>(info.output_height);
    }
    jpeg_destroy_decompress(&info);
    if (!read) *error = "JPEG without a picture";
    return read;
}

bool CheckSize(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        *error = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
        return false;
    }
    return true;
}

}  // namespace

bool SniffImage(const uint8_t* d, size_t size, int* width, int* height, std::string* error,
                EImageFormat* format) {
    *width = *height = 0;
    EImageFormat found = EImageFormat::None;
    if (format) *format = found;
    if (size >= 24 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) {
        found = EImageFormat::Png;
        if (std::memcmp(d + 12, "IHDR", 4) != 0) {
            *error = "PNG without header chunk";
            return false;
        }
        const uint32_t w = Be32(d + 16), h = Be32(d + 20);
        *width = w > uint32_t(INT32_MAX) ? INT32_MAX : static_cast<int>(w);
        *height = h > uint32_t(INT32_MAX) ? INT32_MAX : static_cast<int>(h);
        if (!CheckSize(*width, *height, error) || !WalkPng(d, size, *width, *height, error)) return false;
    } else if (size >= 4 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
        found = EImageFormat::Jpeg;
        if (!JpegRunsToItsEnd(d, size, error) || !ReadJpegSize(d, size, width, height, error) ||
            !CheckSize(*width, *height, error))
            return false;
    } else if (size >= 26 && d[0] == 'B' && d[1] == 'M') {
        found = EImageFormat::Bmp;
        const int32_t header = Le32(d + 14);
        if (header == 12) {
            *width = Le16(d + 18);
            *height = Le16(d + 20);
        } else {
            *width = Le32(d + 18);
            const int32_t h = Le32(d + 22);
            *height = h == INT32_MIN ? INT32_MAX : (h < 0 ? -h : h);
        }
        if (!CheckSize(*width, *height, error) || !CheckBmpRows(d, size, *width, *height, error))
            return false;
    } else {
        *error = "not a PNG, JPEG or BMP picture";
        return false;
    }
    if (format) *format = found;
    return true;
}

bool DecodeImage(const void* data, size_t size, CDecodedImage& out, std::string* error) {
    out = CDecodedImage();
    std::string reason;
    if (!error) error = &reason;
    int width = 0, height = 0;
    EImageFormat format = EImageFormat::None;
    if (!data || size == 0 || size > INT32_MAX) {
        *error = "empty file";
        return false;
    }
    if (!SniffImage(static_cast<const uint8_t*>(data), size, &width, &height, error, &format)) return false;
    // Only the loader of the format the header shows: the library's own detection would hand bytes
    // that merely start like a JPEG to whichever other decoder (SVG, TGA, ...) likes them better.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* (*const load)(SDL_RWops*) = format == EImageFormat::Png    ? IMG_LoadPNG_RW
                                             : format == EImageFormat::Jpeg ? IMG_LoadJPG_RW
                                                                            : IMG_LoadBMP_RW;
    const TSdlSurface decoded(rw ? load(rw) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!decoded) {
        *error = IMG_GetError();
        return false;
    }
    if (decoded->w != width || decoded->h != height) {
        *error = "decoded size differs from the header";
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    // Straight into the pixels where the decoder's format converts without more: no palette and
    // no colour key, which the surface conversion turns into alpha.
    const bool plain = !decoded->format->palette && !SDL_HasColorKey(decoded.get());
    SDL_LockSurface(decoded.get());
    const bool converted =
        plain && SDL_ConvertPixels(width, height, decoded->format->format, decoded->pixels, decoded->pitch,
                                   SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), width * 4) == 0;
    SDL_UnlockSurface(decoded.get());
    if (converted) return true;
    const TSdlSurface argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        *error = SDL_GetError();
        out = CDecodedImage();
        return false;
    }
    SDL_LockSurface(argb.get());
    for (int y = 0; y < height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * width],
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(argb.get());
    return true;
}

}  // namespace ZQ::Platform
