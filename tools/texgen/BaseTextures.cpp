// The first textures of the sample pack: the interface pictures, a JPEG 2000 photo with a grey
// mask, the particle dot and a background checker.
#include <cmath>
#include <cstdlib>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

// The mouse pointer, 16×24: an arrow with its tip in the top-left corner, white with a black
// edge. Rows widen by one pixel down to row 15, then the tail runs down and to the right.
uint32_t Pointer(int x, int y) {
    const int tail = (y - 16) / 2 + 3;
    const bool arrow = y < 16 ? x <= y : (y < 24 && x >= tail && x <= tail + 3);
    if (!arrow) return 0;
    const bool edge = x == 0 || x == y || y == 15 || (y >= 16 && (x == tail || x == tail + 3 || y == 23));
    return edge ? Argb(255, 0, 0, 0) : Argb(255, 255, 255, 255);
}

// The tutorial arrow, 48×32, pointing right with its tip at the middle of the right edge: an
// orange shaft and head in a 2 px black edge, which reads on light cards and dark plans alike.
bool InArrowShape(double x, double y) {
    const double dy = std::abs(y - 16.0);
    if (x < 0.0 || x > 48.0) return false;
    if (x < 22.0) return dy <= 6.5;
    return dy <= 15.5 * (48.0 - x) / 26.0;
}
uint32_t TutorialArrow(int x, int y) {
    const double cx = x + 0.5, cy = y + 0.5;
    if (!InArrowShape(cx, cy)) return 0;
    static const int kEdge[8][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
    for (const auto& d : kEdge)
        if (!InArrowShape(cx + d[0], cy + d[1])) return Argb(255, 0, 0, 0);
    // Lighter along the top, as lit from above.
    return y < 14 ? Argb(255, 255, 160, 40) : Argb(255, 240, 110, 20);
}

// A slider's knob, 16×32: a raised brass handle with three grip grooves across it.
uint32_t SliderKnob(int x, int y) {
    const bool corner = (x < 2 || x > 13) && (y < 2 || y > 29);
    if (corner) return 0;
    if (x == 0 || x == 15 || y == 0 || y == 31) return Argb(255, 70, 45, 15);
    if (y == 11 || y == 15 || y == 19) return Argb(255, 150, 105, 40);
    if (x == 1 || y == 1) return Argb(255, 255, 235, 170);
    return x < 8 ? Argb(255, 235, 195, 100) : Argb(255, 215, 170, 80);
}

// A scroll bar's track, 16×32, the same at every height so that it stretches: a dark groove
// between two light rails.
uint32_t ScrollTrack(int x, int) {
    if (x == 0 || x == 15) return Argb(255, 70, 45, 15);
    if (x < 3 || x > 12) return Argb(255, 200, 170, 120);
    return Argb(255, 110, 80, 50);
}

// The chosen row of a list, 128×32: gold where the other rows are blue, with a dark edge, so that
// the choice reads at a glance.
uint32_t ChosenRow(int x, int y) {
    if (x < 2 || y < 2 || x >= 126 || y >= 30) return Argb(255, 110, 70, 10);
    const int k = 255 - y * 3;
    return Argb(255, 250 * k / 255, 200 * k / 255, 70 * k / 255);
}

// "interface": 256×256. Buttons at y 0/32/64/96 (up, over, down, disabled; 128×32),
// a panel at (128, 0, 128, 128), a check mark box at (0, 128, 32, 32), a cursor bar at (32, 128, 4, 24),
// the pointer at (48, 128, 16, 24), the tutorial arrow at (72, 132, 48, 32), a slider knob at
// (128, 132, 16, 32), a scroll track at (152, 132, 16, 32) and a list's chosen row at
// (0, 168, 128, 32); transparent gaps keep them apart.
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
        return Argb(255, 240, 225, 190);  // opaque: a dialog hides what it covers
    }
    if (y >= 128 && y < 160 && x < 32) {
        int lx = x, ly = y - 128;
        if (border(lx, ly, 32, 32)) return Argb(255, 30, 30, 30);
        bool mark = std::abs((lx - 6) - (ly - 6)) < 3 && lx < 16 && ly > 8;
        bool mark2 = std::abs((lx - 12) + (ly - 26)) < 3 && lx >= 12 && ly < 24;
        return (mark || mark2) ? Argb(255, 20, 160, 40) : Argb(255, 250, 250, 250);
    }
    if (y >= 128 && y < 152 && x >= 32 && x < 36) return Argb(255, 0, 0, 0);
    if (y >= 128 && y < 152 && x >= 48 && x < 64) return Pointer(x - 48, y - 128);
    if (In(x, y, 72, 132, 48, 32)) return TutorialArrow(x - 72, y - 132);
    if (In(x, y, 128, 132, 16, 32)) return SliderKnob(x - 128, y - 132);
    if (In(x, y, 152, 132, 16, 32)) return ScrollTrack(x - 152, y - 132);
    if (In(x, y, 0, 168, 128, 32)) return ChosenRow(x, y - 168);
    return 0;
}

// "photo": 128×128 gradient picture; its mask is a disc, opaque in its upper half and
// half transparent in its lower half, so the mask's orientation shows.
uint32_t Photo(int x, int y) {
    return Argb(255, x * 2, y * 2, 255 - x);
}
uint8_t PhotoMask(int x, int y) {
    int dx = x - 64, dy = y - 64;
    if (dx * dx + dy * dy > 60 * 60) return 0;
    return y < 64 ? 255 : 128;
}

// "particles": a soft white dot, 32×32.
uint32_t Particle(int x, int y) {
    double d = std::hypot(x - 15.5, y - 15.5) / 15.5;
    int a = d >= 1.0 ? 0 : static_cast<int>(255 * (1.0 - d) * (1.0 - d));
    return Argb(a, 255, 255, 255);
}

// "background": 256×256 checker of warm tones.
uint32_t Background(int x, int y) {
    bool dark = ((x / 32) + (y / 32)) % 2;
    return dark ? Argb(255, 150, 110, 70) : Argb(255, 190, 150, 100);
}

const CTextureRegistrar kBaseTextures{
    {"interface", 256, 256, Interface, nullptr},
    {"photo", 128, 128, Photo, PhotoMask},
    {"particles", 32, 32, Particle, nullptr},
    {"background", 256, 256, Background, nullptr},
};

}  // namespace
}  // namespace Texgen
