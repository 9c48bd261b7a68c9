/*
 * Turns drawing callbacks into files and keeps the table of named drawings. Each writer samples
 * its callback once per pixel over the whole w x h grid, then hands the result to libpng, OpenJPEG
 * or giflib. Drawing files fill the name-keyed registry through static CTextureRegistrar objects
 * before main runs, and FindTexture reads it afterwards. Argb, Rgb, Noise, In and Guttered are the
 * shared helpers those drawings build their pixels from.
 */
#include <gif_lib.h>
#include <openjpeg.h>
#include <png.h>

#include <algorithm>
#include <map>
#include <vector>

#include "tools/texgen/Texgen.h"

namespace Texgen {

bool WritePng(const std::filesystem::path& path, int w, int h, const TPixel& pixel) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = pixel(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // The callback gives ARGB packed in one word, but PNG_FORMAT_RGBA wants the bytes in
            // R, G, B, A order, so each channel is shifted out and placed separately.
            p[0] = (c >> 16) & 0xFF;
            p[1] = (c >> 8) & 0xFF;
            p[2] = c & 0xFF;
            p[3] = c >> 24;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are packed tightly at w * 4 bytes. The call returns
    // nonzero on success.
    return png_image_write_to_file(&image, path.string().c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

namespace {
void Quiet(const char*, void*) {}
}  // namespace

bool WriteJp2(const std::filesystem::path& path, int w, int h, const TPixel& pixel) {
    opj_image_cmptparm_t comps[3] = {};
    for (auto& c : comps) {
        c.dx = c.dy = 1;
        c.w = static_cast<OPJ_UINT32>(w);
        c.h = static_cast<OPJ_UINT32>(h);
        c.prec = 8;
        c.sgnd = 0;
    }
    opj_image_t* image = opj_image_create(3, comps, OPJ_CLRSPC_SRGB);
    if (!image) return false;
    image->x0 = image->y0 = 0;
    image->x1 = static_cast<OPJ_UINT32>(w);
    image->y1 = static_cast<OPJ_UINT32>(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = pixel(x, y);
            // Only the three colour bytes are stored, so any alpha in the callback's top byte is
            // lost in the JP2 output.
            image->comps[0].data[y * w + x] = static_cast<OPJ_INT32>((c >> 16) & 0xFF);
            image->comps[1].data[y * w + x] = static_cast<OPJ_INT32>((c >> 8) & 0xFF);
            image->comps[2].data[y * w + x] = static_cast<OPJ_INT32>(c & 0xFF);
        }
    opj_cparameters_t params;
    opj_set_default_encoder_parameters(&params);
    params.tcp_numlayers = 1;
    params.tcp_rates[0] = 0;  // lossless
    params.cp_disto_alloc = 1;
    params.numresolution = 4;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
    opj_set_info_handler(codec, Quiet, nullptr);
    opj_set_warning_handler(codec, Quiet, nullptr);
    opj_stream_t* stream = nullptr;
    // Each step runs only if the one before it succeeded. stream is assigned inside the chain so
    // the cleanup below can tell whether it was ever opened. codec and image are destroyed on
    // every path once they exist.
    bool ok = opj_setup_encoder(codec, &params, image) &&
              (stream = opj_stream_create_default_file_stream(path.string().c_str(), OPJ_FALSE)) != nullptr &&
              opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
              opj_end_compress(codec, stream);
    if (stream) opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

bool WriteGrayGif(const std::filesystem::path& path, int w, int h, const TGray& gray) {
    int error = 0;
    // Passing false for the existence test lets an existing file at path be overwritten.
    GifFileType* gif = EGifOpenFileName(path.string().c_str(), false, &error);
    if (!gif) return false;
    GifColorType colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i].Red = colors[i].Green = colors[i].Blue = static_cast<GifByteType>(i);
    // With the identity palette, the byte gray returns is the grey level itself, e.g. 128 shows as
    // (128, 128, 128).
    ColorMapObject* map = GifMakeMapObject(256, colors);
    bool ok = map && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<size_t>(w));
    for (int y = 0; ok && y < h; ++y) {
        for (int x = 0; x < w; ++x)
            row[x] = gray(x, y);
        ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
    if (map) GifFreeMapObject(map);
    // The file is closed even after a failed write, and the result is true only if both the writes
    // and the close succeeded.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// Nothing is masked, so each argument must already be 0..255 or its bits spill into the next
// channel.
uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

uint32_t Rgb(int r, int g, int b, int by) {
    auto c = [by](int v) { return std::clamp(v + by, 0, 255); };
    return Argb(255, c(r), c(g), c(b));
}

int Noise(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 2246822519u + static_cast<uint32_t>(y) * 3266489917u;
    h = (h ^ (h >> 15)) * 668265263u;
    return static_cast<int>((h ^ (h >> 13)) & 0xFF);
}

bool In(int x, int y, int left, int top, int w, int h) {
    return x >= left && y >= top && x < left + w && y < top + h;
}

TPixel Guttered(int w, int h, TPixel packed) {
    return [w, h, packed = std::move(packed)](int x, int y) {
        const int cellW = w + 2 * kGutter, cellH = h + 2 * kGutter;
        // Maps a grid pixel back to packed coordinates. With w 16 and kGutter 2 a cell is 20 px: x
        // 45 → 45 % 20 - 2 = 3 → 2 * 16 + 3 = 35. x 40 → -2, clamped to 0 → 32, so the gutter
        // repeats the icon's edge column.
        const int lx = std::clamp(x % cellW - kGutter, 0, w - 1);
        const int ly = std::clamp(y % cellH - kGutter, 0, h - 1);
        return packed(x / cellW * w + lx, y / cellH * h + ly);
    };
}

namespace {
std::map<std::string, CTextureDef>& Registry() {
    // A function-local static is built on first use, so registrars in other files can call
    // Registry during their own static initialisation.
    static std::map<std::string, CTextureDef> registry;
    return registry;
}
}  // namespace

CTextureRegistrar::CTextureRegistrar(std::initializer_list<CTextureDef> defs) {
    for (const CTextureDef& def : defs)
        Registry()[def.name] = def;
}

const CTextureDef* FindTexture(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace Texgen
