/*
 * Decodes the first picture of an in-memory GIF through giflib into grey ARGB pixels laid out on
 * the file's logical screen. giflib pulls its bytes through ReadSource from a CMemorySource.
 * ReadFirstPicture skips extension records, checks the picture's descriptor and reads its colour
 * indices. DecodeGifGray then fills the screen with the background grey and paints the part of the
 * picture that overlaps it. Once DGifOpen succeeds, the handle is closed on every path.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/image/ImageBytes.h"
#include "platform/image/ImageDecoders.h"
#include "platform/image/PictureLibraries.h"

namespace ZQ::Platform {

namespace {

// At the end of the data it returns fewer bytes than asked, and 0 once everything is used.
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
    // The weights add up to 1024, so white (255,255,255) gives exactly 255; multiplying by
    // 0x010101 copies the level into all three channels.
    const uint32_t level = (306u * c.Red + 601u * c.Green + 117u * c.Blue) >> 10;
    return 0xFF000000u | (level * 0x010101u);
}

// Reads the records up to the first picture and its pixel indices (rows top down, interlaced
// rows put in place); the picture's size is checked before its raster is allocated.
bool ReadFirstPicture(GifFileType* gif, std::vector<GifPixelType>& raster) {
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        // Reaching the end of the file before any picture counts as failure.
        if (type == TERMINATE_RECORD_TYPE) return false;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
            // Data blocks are read and thrown away until giflib returns no block.
            while (block)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) return false;
        const GifImageDesc& d = gif->Image;
        if (d.Width <= 0 || d.Height <= 0 || d.Width > kMaxImageSide || d.Height > kMaxImageSide)
            return false;
        raster.assign(static_cast<size_t>(d.Width) * d.Height, 0);
        if (d.Interlace) {
            // The four passes fill rows 0,8,16,..., then 4,12,..., then 2,6,..., then 1,3,5,...,
            // and each row is read straight into its final place.
            static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
                    if (DGifGetLine(gif, &raster[static_cast<size_t>(y) * d.Width], d.Width) != GIF_OK)
                        return false;
            return true;
        }
        return DGifGetLine(gif, raster.data(), d.Width * d.Height) == GIF_OK;
    }
}

}  // namespace

bool DecodeGifGray(const void* data, size_t size, CDecodedImage& out, std::string* error) {
    auto fail = [&] {
        out = CDecodedImage();
        if (error) *error = "not a readable GIF picture";
        return false;
    };
    out = CDecodedImage();
    // Anything shorter than the 6-byte GIF signature is refused without being opened.
    if (!data || size < 6 || size > INT32_MAX || !LoadGifLib()) return fail();
    CMemorySource source{static_cast<const uint8_t*>(data), size, 0};
    int status = 0;
    GifFileType* gif = DGifOpen(&source, ReadSource, &status);
    if (!gif) return fail();
    bool ok = false;
    std::vector<GifPixelType> raster;
    if (gif->SWidth > 0 && gif->SHeight > 0 && gif->SWidth <= kMaxImageSide &&
        gif->SHeight <= kMaxImageSide && ReadFirstPicture(gif, raster)) {
        const GifImageDesc& d = gif->Image;
        // A picture's own colour map takes precedence over the screen's.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (map && map->Colors && map->ColorCount > 0) {
            out.width = gif->SWidth;
            out.height = gif->SHeight;
            // A background index past the end of the map uses entry 0.
            int bg = gif->SBackGroundColor < map->ColorCount ? gif->SBackGroundColor : 0;
            out.pixels.assign(static_cast<size_t>(out.width) * out.height, Gray(map->Colors[bg]));
            // The picture may claim to lie partly outside its screen: only the overlap is used.
            for (int y = 0; y < d.Height; ++y) {
                int sy = d.Top + y;
                if (sy < 0 || sy >= out.height) continue;
                for (int x = 0; x < d.Width; ++x) {
                    int sx = d.Left + x;
                    if (sx < 0 || sx >= out.width) continue;
                    int index = raster[static_cast<size_t>(y) * d.Width + x];
                    // An index past the end of the map also falls back to entry 0.
                    if (index >= map->ColorCount) index = 0;
                    out.pixels[static_cast<size_t>(sy) * out.width + sx] = Gray(map->Colors[index]);
                }
            }
            ok = true;
        }
    }
    DGifCloseFile(gif, &status);
    // fail() clears out, so a failure never leaves part of a picture behind.
    return ok || fail();
}

}  // namespace ZQ::Platform
