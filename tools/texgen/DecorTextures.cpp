// Pictures of the decoration round: the Decor screen's panel and interface pieces, the views of
// the sample room's furniture, and the floor and wall coverings "floor_<n>" and "wall_<n>" that
// the room tiles across its surfaces.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

// "floor_1": 128 x 128 oak planks, four to the tile.
uint32_t Floor1(int x, int y) {
    const int plank = y / 32;
    if (y % 32 < 2 || (x + plank * 40) % 128 < 2) return Rgb(90, 55, 25);
    return Rgb(175, 120, 65, Noise(x / 4, y) / 24 - 5 + plank * 4);
}

// "floor_2": 64 x 64 chequered tiles.
uint32_t Floor2(int x, int y) {
    if (x % 32 < 1 || y % 32 < 1) return Rgb(60, 60, 70);
    return ((x / 32 + y / 32) % 2) ? Rgb(230, 230, 225, Noise(x, y) / 40)
                                   : Rgb(60, 80, 120, Noise(x, y) / 40);
}

// "wall_1": 64 x 64 pale green stripes.
uint32_t Wall1(int x, int) {
    return (x % 32) < 16 ? Rgb(170, 205, 160) : Rgb(150, 190, 140);
}

// "wall_2": 64 x 64 rose paper with dots.
uint32_t Wall2(int x, int y) {
    const int dx = x % 32 - 16;
    const int dy = y % 32 - 16;
    return dx * dx + dy * dy < 20 ? Rgb(200, 60, 90) : Rgb(235, 175, 185);
}

// "wall_3": 128 x 64 bricks.
uint32_t Wall3(int x, int y) {
    const int row = y / 16;
    const int shift = (row % 2) * 16;
    if (y % 16 < 2 || (x + shift) % 32 < 2) return Rgb(200, 195, 185);
    return Rgb(165, 70, 45, Noise(x / 2, y / 2) / 20 - 6);
}

// "decor_panel": 200 x 600, the Decor screen's left panel, a frame on its right edge.
uint32_t Panel(int x, int y) {
    if (x >= 194) return Rgb(40, 60, 90);
    if (In(x, y, 10, 10, 180, 210)) return Rgb(200, 215, 235, Noise(x, y) / 64);
    return Rgb(170, 190, 215, Noise(x, y) / 48 - 2);
}

// A filled circle of radius r at (cx, cy).
bool Disc(int x, int y, double cx, double cy, double r) {
    return std::hypot(x - cx, y - cy) <= r;
}

// "decor_ui": 256 x 256 pieces (regions in decor_screen.as).
uint32_t Ui(int x, int y) {
    if (In(x, y, 0, 0, 24, 24)) {  // a star, lit
        const double a = std::atan2(y - 11.5, x - 11.5);
        const double r = std::hypot(x - 11.5, y - 11.5);
        const double edge = 6.0 + 5.5 * (0.5 + 0.5 * std::cos(5.0 * a));
        return r <= edge ? Rgb(250, 205, 40) : 0;
    }
    if (In(x, y, 24, 0, 24, 24)) {  // a star, dark
        const double a = std::atan2(y - 11.5, x - 35.5);
        const double r = std::hypot(x - 35.5, y - 11.5);
        const double edge = 6.0 + 5.5 * (0.5 + 0.5 * std::cos(5.0 * a));
        return r <= edge ? Argb(255, 110, 110, 130) : 0;
    }
    if (In(x, y, 48, 0, 24, 24)) {  // the red sign: a ring with a bar
        const double r = std::hypot(x - 59.5, y - 11.5);
        if (r > 11.5) return 0;
        if (r > 8.5 || std::abs((x - 59.5) - (y - 11.5)) < 2.0) return Rgb(220, 30, 30);
        return Argb(120, 255, 255, 255);
    }
    if (In(x, y, 72, 0, 32, 32)) {  // rotate: a blue disc with a white ring arc
        if (!Disc(x, y, 87.5, 15.5, 15.5)) return 0;
        const double r = std::hypot(x - 87.5, y - 15.5);
        const bool arc = r > 7 && r < 10 && !(x > 87 && y < 15);
        return arc ? Rgb(255, 255, 255) : Rgb(50, 110, 210);
    }
    if (In(x, y, 104, 0, 32, 32)) {  // delete: a red disc with a white cross
        if (!Disc(x, y, 119.5, 15.5, 15.5)) return 0;
        const int lx = x - 104 - 16;
        const int ly = y - 16;
        const bool cross =
            (std::abs(lx - ly) < 3 || std::abs(lx + ly) < 3) && std::abs(lx) < 9 && std::abs(ly) < 9;
        return cross ? Rgb(255, 255, 255) : Rgb(210, 50, 40);
    }
    if (In(x, y, 136, 0, 56, 56)) {  // a catalogue slot
        const int lx = x - 136;
        const int ly = y;
        if (lx < 3 || ly < 3 || lx > 52 || ly > 52) return Rgb(30, 70, 140);
        return Argb(230, 120, 170, 230);
    }
    if (In(x, y, 192, 0, 24, 40)) {  // the paging arrow, pointing right
        const int lx = x - 192;
        const int ly = y - 20;
        return lx >= 2 && lx <= 22 && std::abs(ly) <= (22 - lx) ? Rgb(240, 200, 60) : 0;
    }
    if (In(x, y, 0, 64, 160, 16)) {  // the progress frame
        const int lx = x;
        const int ly = y - 64;
        if (lx < 2 || ly < 2 || lx > 157 || ly > 13) return Rgb(40, 60, 90);
        return Rgb(235, 240, 250);
    }
    if (In(x, y, 0, 80, 150, 10)) return Rgb(60, 180, 80, (y - 80) * 4);  // the progress bar
    if (In(x, y, 0, 96, 64, 48)) {                                        // the piggy bank
        const double dx = (x - 30.0) / 26.0;
        const double dy = (y - 122.0) / 18.0;
        if (dx * dx + dy * dy <= 1.0) return Disc(x, y, 14, 116, 2) ? Rgb(40, 20, 30) : Rgb(240, 150, 170);
        if (In(x, y, 12, 136, 8, 8) || In(x, y, 40, 136, 8, 8)) return Rgb(220, 120, 140);
        if (Disc(x, y, 57, 120, 6)) return Rgb(230, 130, 150);
        return 0;
    }
    if (In(x, y, 64, 96, 176, 40)) {  // a category button
        const int lx = x - 64;
        const int ly = y - 96;
        if (lx < 2 || ly < 2 || lx > 173 || ly > 37) return Rgb(40, 60, 90);
        return Rgb(250, 235, 190, -ly);
    }
    if (In(x, y, 64, 140, 180, 44)) {  // the frame of the selected category
        const int lx = x - 64;
        const int ly = y - 140;
        return (lx < 3 || ly < 3 || lx > 176 || ly > 40) ? Rgb(240, 120, 30) : 0;
    }
    if (In(x, y, 0, 192, 256, 64)) return Rgb(60, 85, 125);  // the catalogue's strip
    return 0;
}

// The furniture: isometric boxes of W x H cells (20 x 10 px a cell) and Z px high, one 128 x 128
// picture a view. The base's left corner, the animation's hot spot, is at (2, 126 - 5 W).
struct CBox {
    int w;
    int h;
    int z;
    int r, g, b;
};

uint32_t Box(int x, int y, const CBox& box, int view) {
    const double ox = 2.0;
    const double oy = 126.0 - 5.0 * box.w;
    const double px = x - ox;
    const double py = y - oy;
    auto face = [&](int shade, bool mark) {
        const int band = mark ? -40 : 0;
        return Rgb(box.r, box.g, box.b, shade + band);
    };
    // The top face, z px up.
    const double u = (px / 10.0 + (py + box.z) / 5.0) / 2.0;
    const double v = (px / 10.0 - (py + box.z) / 5.0) / 2.0;
    if (u >= 0 && u <= box.w && v >= 0 && v <= box.h) return face(35, false);
    // The front-left face along the columns.
    const double fu = px / 10.0;
    const double fz = 5.0 * fu - py;
    if (fu >= 0 && fu <= box.w && fz >= 0 && fz <= box.z)
        return face(0, (view == 0 || view == 2) && fz > box.z * 0.4 && fz < box.z * 0.6);
    // The front-right face along the rows.
    const double fv = (px - 10.0 * box.w) / 10.0;
    const double rz = 5.0 * box.w - 5.0 * fv - py;
    if (fv >= 0 && fv <= box.h && rz >= 0 && rz <= box.z)
        return face(-35, (view == 1 || view == 3) && rz > box.z * 0.4 && rz < box.z * 0.6);
    return 0;
}

// Items in the order of decor_room.as, four views each: the front (W x H), "_back" (H x W, a box
// drawn that way), "_back_F" (the back mirrored, which shows W x H) and "_F" (the front mirrored,
// which shows H x W).
const CBox kItems[] = {
    {4, 2, 30, 70, 110, 170},   // sofa
    {2, 2, 22, 150, 100, 55},   // table
    {1, 1, 26, 240, 215, 90},   // lamp
    {2, 2, 28, 160, 60, 60},    // armchair
    {1, 1, 36, 60, 150, 60},    // plant
    {1, 3, 60, 120, 80, 45},    // bookcase
    {1, 2, 30, 200, 170, 60},   // painting
    {1, 1, 20, 230, 230, 235},  // clock
    {3, 3, 2, 150, 40, 90},     // carpet
    {3, 2, 2, 90, 130, 70},     // rug
    {1, 3, 50, 130, 130, 130},  // fireplace
    {1, 2, 70, 200, 60, 60},    // curtain 01
    {1, 2, 70, 60, 90, 200},    // curtain 02
    {1, 2, 70, 230, 190, 60},   // curtain 03
};
constexpr int kItemCount = sizeof(kItems) / sizeof(kItems[0]);

// "decor_items": 1024 x 1024, eight pictures a row: item i's view k is picture i * 4 + k.
uint32_t Items(int x, int y) {
    const int picture = (y / 128) * 8 + x / 128;
    const int item = picture / 4;
    const int view = picture % 4;
    if (item >= kItemCount) return 0;
    CBox box = kItems[item];
    if (view == 1 || view == 2) std::swap(box.w, box.h);
    int lx = x % 128;
    // The mirrored views are the others flipped left to right.
    if (view >= 2) lx = 127 - lx;
    return Box(lx, y % 128, box, view);
}

const CTextureRegistrar kDecorTextures{
    {"decor_panel", 200, 600, Panel, {}},   {"decor_ui", 256, 256, Ui, {}},
    {"decor_items", 1024, 1024, Items, {}}, {"floor_1", 128, 128, Floor1, {}},
    {"floor_2", 64, 64, Floor2, {}},        {"wall_1", 64, 64, Wall1, {}},
    {"wall_2", 64, 64, Wall2, {}},          {"wall_3", 128, 64, Wall3, {}},
};

}  // namespace
}  // namespace Texgen
