// quillory_texgen <pack folder>
// Draws the sample textures: PNG pictures, and one JPEG 2000 picture with a GIF grey mask
// ("Texture/1.jp2" + "Texture/m_1.gif") so that the loader's second route is used too.
// Numbers follow the AddTexture order of content/Animation/effects.as.
#include <gif_lib.h>
#include <openjpeg.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using TPixel = std::function<uint32_t(int x, int y)>;  // ARGB

bool WritePng(const std::filesystem::path& path, int w, int h, const TPixel& pixel) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = pixel(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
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
    return png_image_write_to_file(&image, path.string().c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

void Quiet(const char*, void*) {}

// Lossless RGB JPEG 2000 in a JP2 box.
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
    bool ok = opj_setup_encoder(codec, &params, image) &&
              (stream = opj_stream_create_default_file_stream(path.string().c_str(), OPJ_FALSE)) != nullptr &&
              opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
              opj_end_compress(codec, stream);
    if (stream) opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// An 8-bit grey GIF: palette entry i is (i, i, i).
bool WriteGrayGif(const std::filesystem::path& path, int w, int h,
                  const std::function<uint8_t(int, int)>& gray) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.string().c_str(), false, &error);
    if (!gif) return false;
    GifColorType colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i].Red = colors[i].Green = colors[i].Blue = static_cast<GifByteType>(i);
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
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// Texture 0, "interface": 256×256. Buttons at y 0/32/64/96 (up, over, down, disabled; 128×32),
// a panel at (128, 0, 128, 128), a check mark box at (0, 128, 32, 32), a cursor bar at (32, 128, 4, 24).
uint32_t Interface(int x, int y) {
    auto border = [](int lx, int ly, int w, int h) { return lx < 2 || ly < 2 || lx >= w - 2 || ly >= h - 2; };
    if (x < 128 && y < 128) {
        static const int shades[4][3] = {{40, 90, 200}, {70, 130, 240}, {20, 50, 140}, {110, 110, 110}};
        const int* s = shades[y / 32];
        int ly = y % 32;
        if (border(x, ly, 128, 32)) return Argb(255, 230, 230, 240);
        int k = 255 - ly * 3;
        return Argb(255, s[0] * k / 255, s[1] * k / 255, s[2] * k / 255);
    }
    if (x >= 128 && y < 128) {
        int lx = x - 128;
        if (border(lx, y, 128, 128)) return Argb(255, 120, 80, 40);
        return Argb(220, 240, 225, 190);
    }
    if (y >= 128 && y < 160 && x < 32) {
        int lx = x, ly = y - 128;
        if (border(lx, ly, 32, 32)) return Argb(255, 30, 30, 30);
        bool mark = std::abs((lx - 6) - (ly - 6)) < 3 && lx < 16 && ly > 8;
        bool mark2 = std::abs((lx - 12) + (ly - 26)) < 3 && lx >= 12 && ly < 24;
        return (mark || mark2) ? Argb(255, 20, 160, 40) : Argb(255, 250, 250, 250);
    }
    if (y >= 128 && y < 152 && x >= 32 && x < 36) return Argb(255, 0, 0, 0);
    return 0;
}

// Texture 1, "photo": 128×128 gradient picture; its mask is a disc, opaque in its upper half and
// half transparent in its lower half, so the mask's orientation shows.
uint32_t Photo(int x, int y) {
    return Argb(255, x * 2, y * 2, 255 - x);
}
uint8_t PhotoMask(int x, int y) {
    int dx = x - 64, dy = y - 64;
    if (dx * dx + dy * dy > 60 * 60) return 0;
    return y < 64 ? 255 : 128;
}

// Texture 2, "particles": a soft white dot, 32×32.
uint32_t Particle(int x, int y) {
    double d = std::hypot(x - 15.5, y - 15.5) / 15.5;
    int a = d >= 1.0 ? 0 : static_cast<int>(255 * (1.0 - d) * (1.0 - d));
    return Argb(a, 255, 255, 255);
}

// Texture 3, "background": 256×256 checker of warm tones.
uint32_t Background(int x, int y) {
    bool dark = ((x / 32) + (y / 32)) % 2;
    return dark ? Argb(255, 150, 110, 70) : Argb(255, 190, 150, 100);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quillory_texgen <pack folder>\n";
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Texture";
    std::filesystem::create_directories(dir);
    bool ok = WritePng(dir / "0.png", 256, 256, Interface) && WriteJp2(dir / "1.jp2", 128, 128, Photo) &&
              WriteGrayGif(dir / "m_1.gif", 128, 128, PhotoMask) &&
              WritePng(dir / "2.png", 32, 32, Particle) && WritePng(dir / "3.png", 256, 256, Background);
    if (!ok) {
        std::cerr << "can't write the textures\n";
        return 1;
    }
    return 0;
}
