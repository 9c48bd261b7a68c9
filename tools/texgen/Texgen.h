#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace Texgen {

using TPixel = std::function<uint32_t(int x, int y)>;  // ARGB
using TGray = std::function<uint8_t(int x, int y)>;

uint32_t Argb(int a, int r, int g, int b);
// An opaque colour, each channel moved by `by` and clamped.
uint32_t Rgb(int r, int g, int b, int by = 0);
// A steady pseudo-random value 0..255 per pixel, for grain.
int Noise(int x, int y);
// (x, y) lies in the w × h box at (left, top).
bool In(int x, int y, int left, int top, int w, int h);

bool WritePng(const std::filesystem::path& path, int w, int h, const TPixel& pixel);
// Lossless RGB JPEG 2000 in a JP2 box.
bool WriteJp2(const std::filesystem::path& path, int w, int h, const TPixel& pixel);
// An 8-bit grey GIF: palette entry i is (i, i, i).
bool WriteGrayGif(const std::filesystem::path& path, int w, int h, const TGray& gray);

// Small pictures of one size in a grid: each sits in a cell kGutter px larger on every side,
// the gutter repeating the picture's own edge pixels, so that linear filtering at a picture's
// edge never reaches its neighbour. The script finds the picture in column c, row r at
// (c * (w + 2 * kGutter) + kGutter, r * (h + 2 * kGutter) + kGutter).
constexpr int kGutter = 2;
// The grid texture's pixels from packed, which draws the same pictures edge to edge (w x h each).
TPixel Guttered(int w, int h, TPixel packed);
// The size of a grid texture of n pictures of size w along one axis.
constexpr int GutteredSize(int n, int w) {
    return n * (w + 2 * kGutter);
}

// A texture drawn in code. With a mask it is written as "<n>.jp2" plus the grey mask "m_<n>.gif"
// (the loader's second route), otherwise as "<n>.png".
struct CTextureDef {
    std::string name;
    int width = 0;
    int height = 0;
    TPixel pixel;
    TGray mask;
};

// Each drawing file registers its textures with a static CTextureRegistrar; the names are the
// ones content/textures/textures.txt lists.
struct CTextureRegistrar {
    CTextureRegistrar(std::initializer_list<CTextureDef> defs);
};
const CTextureDef* FindTexture(const std::string& name);

}  // namespace Texgen
