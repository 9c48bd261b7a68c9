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

uint8_t Gray(const GifColorType& c) {
    return static_cast<uint8_t>((306u * c.Red + 601u * c.Green + 117u * c.Blue) >> 10);
}

}  // namespace

bool DecodeGifGray(const void* data, size_t size, CGrayImage& out) {
    out = CGrayImage();
    if (!data || size < 6) return false;
    CMemorySource source{static_cast<const uint8_t*>(data), size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadSource, &error);
    if (!gif) return false;
    bool ok = false;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SWidth > 0 && gif->SHeight > 0 &&
        gif->SWidth <= kMaxDecodedSide && gif->SHeight <= kMaxDecodedSide) {
        const SavedImage& frame = gif->SavedImages[0];
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        if (map && map->Colors && map->ColorCount > 0 && frame.RasterBits) {
            out.width = gif->SWidth;
            out.height = gif->SHeight;
            int bg = gif->SBackGroundColor < map->ColorCount ? gif->SBackGroundColor : 0;
            out.gray.assign(static_cast<size_t>(out.width) * out.height, Gray(map->Colors[bg]));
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
                    out.gray[static_cast<size_t>(sy) * out.width + sx] = Gray(map->Colors[index]);
                }
            }
            ok = true;
        }
    }
    DGifCloseFile(gif, &error);
    if (!ok) out = CGrayImage();
    return ok;
}

}  // namespace ZQ::Platform
