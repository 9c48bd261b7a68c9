// Pictures of the story screens: the comics' panels and a white block that the script tints into
// backdrops, curtains and the any-key prompt.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

constexpr int kPanel = 240;  // each panel picture is kPanel x kPanel, in a 256 px cell

// A steady pseudo-random value 0..255 per pixel, for paper and wood grain.
int Grain(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 2246822519u + static_cast<uint32_t>(y) * 3266489917u;
    h = (h ^ (h >> 15)) * 668265263u;
    return static_cast<int>((h ^ (h >> 13)) & 0xFF);
}

uint32_t Shade(int r, int g, int b, int by) {
    auto c = [by](int v) { return std::clamp(v + by, 0, 255); };
    return Argb(255, c(r), c(g), c(b));
}

bool Inside(int x, int y, int left, int top, int w, int h) {
    return x >= left && y >= top && x < left + w && y < top + h;
}

// A small house in a box of w x h at (left, top): walls, a roof, two windows and a door.
bool HouseAt(int x, int y, int left, int top, int w, int h, uint32_t& out) {
    const int lx = x - left, ly = y - top;
    if (lx < 0 || ly < 0 || lx >= w || ly >= h) return false;
    const int roofBottom = h * 2 / 5;
    const int half = w / 2;
    if (ly < roofBottom) {
        // The roof: a triangle over the whole width.
        const int reach = half * ly / std::max(roofBottom, 1);
        if (std::abs(lx - half) > reach) return false;
        out = Shade(150, 50, 40, Grain(x, y) / 32 - 4);
        return true;
    }
    const int wall = w / 8;
    if (lx < wall || lx >= w - wall) return false;
    const int window = w / 6;
    const int windowTop = roofBottom + h / 10;
    if (Inside(lx, ly, wall + w / 12, windowTop, window, window) ||
        Inside(lx, ly, w - wall - w / 12 - window, windowTop, window, window)) {
        out = Argb(255, 250, 220, 110);
        return true;
    }
    if (Inside(lx, ly, half - w / 14, h - h / 4, w / 7, h / 4)) {
        out = Argb(255, 90, 55, 30);
        return true;
    }
    out = Shade(185, 140, 95, Grain(x, y) / 32 - 4);
    return true;
}

// Panel A: the morning paper. A dark headline bar (the player's name is written on it), a photo
// of the house and columns of grey lines.
uint32_t Newspaper(int x, int y) {
    if (x < 4 || y < 4 || x >= kPanel - 4 || y >= kPanel - 4) return Argb(255, 120, 110, 95);
    if (Inside(x, y, 12, 10, 216, 30)) return Argb(255, 35, 30, 30);
    if (Inside(x, y, 16, 52, 112, 100)) {
        uint32_t house = 0;
        if (HouseAt(x, y, 32, 64, 80, 80, house)) return house;
        return Shade(170, 175, 180, y / 12 - 4);  // a grey photo sky
    }
    const bool column = Inside(x, y, 138, 52, 88, 100) || Inside(x, y, 16, 164, 210, 64);
    if (column && y % 10 < 3) return Argb(255, 140, 135, 125);
    return Shade(236, 228, 208, Grain(x, y) / 40 - 3);
}

// Panel B: the old house at dusk, on a lawn.
uint32_t House(int x, int y) {
    uint32_t house = 0;
    if (HouseAt(x, y, 50, 50, 140, 140, house)) return house;
    if (y >= 180) return Shade(70, 120, 60, Grain(x, y) / 24 - 5);
    const int t = y * 255 / 180;
    return Argb(255, 60 + t / 3, 70 + t / 4, 130 - t / 5);
}

// Panel C: a letter and a key on a wooden table.
uint32_t Letter(int x, int y) {
    if (Inside(x, y, 40, 60, 160, 110)) {
        const int lx = x - 40, ly = y - 60;
        // The flap: two lines from the top corners down to the middle.
        const int flap = std::abs(lx - 80) * 50 / 80;
        if (std::abs(ly - (50 - flap)) < 2) return Argb(255, 170, 160, 140);
        return Shade(245, 240, 228, Grain(x, y) / 48 - 2);
    }
    // The key: a ring and a shaft with two teeth.
    const int dx = x - 70, dy = y - 200;
    const int ring = dx * dx + dy * dy;
    if (ring <= 14 * 14 && ring >= 7 * 7) return Argb(255, 225, 180, 60);
    if (Inside(x, y, 84, 197, 80, 6) || Inside(x, y, 150, 203, 5, 10) || Inside(x, y, 140, 203, 5, 7))
        return Argb(255, 225, 180, 60);
    const int plank = y / 40;
    return Shade(150, 100, 60, Grain(x / 6, y) / 20 - 6 - plank * 3);
}

// Panel D: the yard with a sale sign on a post.
uint32_t Sign(int x, int y) {
    if (Inside(x, y, 40, 50, 160, 90)) {
        if (Inside(x, y, 50, 60, 140, 70)) return Shade(240, 225, 150, Grain(x, y) / 48 - 2);
        return Argb(255, 120, 75, 40);
    }
    if (Inside(x, y, 112, 140, 16, 70)) return Argb(255, 120, 75, 40);
    if (y >= 170) return Shade(80, 140, 65, Grain(x, y) / 24 - 5);
    return Argb(255, 150, 200, 235);
}

// "story_comics": 512 x 512, the four panels in cells of 256 px (A, B / C, D), everything else
// white: the block at (496, 0, 16, 512) is the tinted fill of the script.
uint32_t Comics(int x, int y) {
    const int cx = x % 256, cy = y % 256;
    if (cx >= kPanel || cy >= kPanel) return Argb(255, 255, 255, 255);
    const int cell = (y / 256) * 2 + x / 256;
    switch (cell) {
        case 0:
            return Newspaper(cx, cy);
        case 1:
            return House(cx, cy);
        case 2:
            return Letter(cx, cy);
        default:
            return Sign(cx, cy);
    }
}

const CTextureRegistrar kStoryTextures{
    {"story_comics", 512, 512, Comics, nullptr},
};

}  // namespace
}  // namespace Texgen
