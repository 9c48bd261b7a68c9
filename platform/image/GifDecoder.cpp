#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/image/ImageDecoders.h"

namespace ZQ::Platform {

namespace {

struct CMemorySource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int ReadSource(GifFileType* gif, GifByteType* buffer, int count) {
    auto* src = static_cast<CMemorySource*>(gif->UserData);
    if (count <= 0) return 0;
    size_t n = std::min<size_t>(static_cast<size_t>(count), src->size - src->position);
    std::memcpy(buffer, src->data + src->position, n);
    src->position += n;
    return static_cast<int>(n);
}

// Opaque, the level in all three colour channels.
uint32_t Gray(const GifColorType& c) {
    const uint32_t level = (306u * c.Red + 601u * c.Green + 117u * c.Blue) >> 10;
    return 0xFF000000u | (level * 0x010101u);
}

}  // namespace

bool DecodeGifGray(const void* data, size_t size, CDecodedImage& out, std::string* error) {
    auto fail = [&] {
        out = CDecodedImage();
        if (error) *error = "not a readable GIF picture";
        return false;
    };
    out = CDecodedImage();
    if (!data || size < 6) return fail();
    CMemorySource source{static_cast<const uint8_t*>(data), size, 0};
    int status = 0;
    GifFileType* gif = DGifOpen(&source, ReadSource, &status);
    if (!gif) return fail();
    bool ok = false;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SWidth > 0 && gif->SHeight > 0 &&
        gif->SWidth <= kMaxImageSide && gif->SHeight <= kMaxImageSide) {
        const SavedImage& frame = gif->SavedImages[0];
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        if (map && map->Colors && map->ColorCount > 0 && frame.RasterBits) {
            out.width = gif->SWidth;
            out.height = gif->SHeight;
            int bg = gif->SBackGroundColor < map->ColorCount ? gif->SBackGroundColor : 0;
            out.pixels.assign(static_cast<size_t>(out.width) * out.height, Gray(map->Colors[bg]));
            const GifImageDesc& d = frame.ImageDesc;
            // The picture may claim to lie partly outside its screen: only the overlap is used.
            for (int y = 0; y < d.Height; ++y) {
                int sy = d.Top + y;
                if (sy < 0 || sy >= out.height) continue;
                for (int x = 0; x < d.Width; ++x) {
                    int sx = d.Left + x;
                    if (sx < 0 || sx >= out.width) continue;
                    int index = frame.RasterBits[static_cast<size_t>(y) * d.Width + x];
                    if (index >= map->ColorCount) index = 0;
                    out.pixels[static_cast<size_t>(sy) * out.width + sx] = Gray(map->Colors[index]);
                }
            }
            ok = true;
        }
    }
    DGifCloseFile(gif, &status);
    return ok || fail();
}

}  // namespace ZQ::Platform
