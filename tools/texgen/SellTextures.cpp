// Pictures of the yard sale: the yard of stage 1 drawn from its cell plan, the round's panel, its
// pieces (cards, clock, smiles, tables, scenery) and the shoppers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

// The yard of stage 1 cell by cell, row r of the text is grid row r: x beyond the street, r the
// road (R where it runs on beyond the shoppers' reach), f the fence, h hedge, g grass, p the path, w the
// path's waypoints, e the entry's mat, E more entry cells, on the grass and drawn as grass, o grass
// under an object, b a flower bed. The level's cell codes (content/data/levels.sell.json) are
// this plan in numbers.
// clang-format off
const char* const kYardPlan[50] = {
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    "RRRRRRRRRRrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRRRRRRRRRRR",
    "RRRRRRRRRRrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRRRRRRRRRRR",
    "RRRRRRRRRRrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRRRRRRRRRRR",
    "RRRRRRRRRRrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRRRRRRRRRRR",
    "ffffffffffffffffffffppppffffffffffffffffffffffffff",
    "hhhhhhhhhhhhhhhhhhhgggpggggghhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhggggegggggghhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhgggggwggggggghhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhggggggwgggggggghhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhgggggggwggggggggghhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhggggggggwgggggggggghhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhgggggggggwgggEggggggghhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhgggbbbggggwgggggggggggghhhhhhhhhhhhhhh",
    "hhhhhhhhhhhggggbbbggggwggggggggggggghhhhhhhhhhhhhh",
    "hhhhhhhhhhggggggggggggwggggggoooogggghhhhhhhhhhhhh",
    "hhhhhhhhhhggggggggggEggggggggooooggggghhhhhhhhhhhh",
    "hhhhhhhhhhhgggggggggggggggggggggggggggghhhhhhhhhhh",
    "hhhhhhhhhhhhgggggooooggggggggggggggggggghhhhhhhhhh",
    "hhhhhhhhhhhhhggggoooogggggggggggggggggggghhhhhhhhh",
    "hhhhhhhhhhhhhhggggggggggggggggggggEggggggghhhhhhhh",
    "hhhhhhhhhhhhhhhgggggggggggggggggggggggggggghhhhhhh",
    "hhhhhhhhhhhhhhhhggggggggEgggggEggggggggggggghhhhhh",
    "hhhhhhhhhhhhhhhhhgggggggggggggggggggggggggggghhhhh",
    "hhhhhhhhhhhhhhhhhhggggggggggggggggggggoooogggghhhh",
    "hhhhhhhhhhhhhhhhhhhggggoggggggggggggggooooggggghhh",
    "hhhhhhhhhhhhhhhhhhhhgggggggggggggggggggggggggggghh",
    "hhhhhhhhhhhhhhhhhhhhhgggggggggggggggggggggggggghhh",
    "hhhhhhhhhhhhhhhhhhhhhhggggooooggggggEggggggggghhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhgggooooggggggggggggggghhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhgggggggggggggggggggghhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhgggggggggggggggggghhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhgggggggggggggggghhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhggggggggoogggghhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhgggggggooggghhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhgggggggggghhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhgggggggghhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhgggggghhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhgggghhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhgghhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
};
// clang-format on

// The grid of the yard: column 0, row 0 at (400, -200) of the screen, a column steps (20, 10).
constexpr float kOriginX = 400.0f, kOriginY = -200.0f, kHalfW = 20.0f, kHalfH = 10.0f;

char PlanAt(int c, int r) {
    if (r < 0) return 'x';
    if (c < 0 || c >= 50 || r >= 50) return 'h';
    return kYardPlan[r][c];
}

// "sell_yard": 600 x 600, the screen right of the panel (x 200..800).
uint32_t Yard(int px, int py) {
    const float sx = static_cast<float>(px + 200), sy = static_cast<float>(py);
    const float a = (sx - kOriginX) / kHalfW, b = (sy - kOriginY) / kHalfH;
    const float fc = (a + b) * 0.5f, fr = (b - a) * 0.5f;
    const int c = static_cast<int>(std::floor(fc)), r = static_cast<int>(std::floor(fr));
    const float uc = fc - std::floor(fc), ur = fr - std::floor(fr);
    const int grain = Noise(px, py) / 16 - 8;
    const bool edge = uc < 0.05f || ur < 0.05f;
    switch (PlanAt(c, r)) {
        case 'x': {  // the gardens across the street: hedges with a darker seam
            const bool seam = (px / 40 + py / 30) % 5 == 0;
            return seam ? Rgb(30, 70, 35, grain) : Rgb(45, 100, 45, grain);
        }
        case 'R':
        case 'r': {  // asphalt with a dashed line between rows 4 and 5
            if (std::fabs(fr - 5.0f) < 0.07f && c % 3 != 0) return Rgb(235, 235, 220);
            if (r == 3 && ur < 0.12f) return Rgb(150, 150, 150, grain);  // kerb
            return Rgb(95, 95, 100, grain);
        }
        case 'f': {  // a picket fence on grass
            const bool picket = (px % 8) < 5;
            return picket ? Rgb(170, 120, 70, grain) : Rgb(70, 130, 55, grain);
        }
        case 'h':
            return Rgb(40, 95, 45, grain + ((px / 6 + py / 5) % 3) * 4);
        case 'p':
        case 'w':
            return Rgb(205, 185, 135, grain + (edge ? -12 : 0));
        case 'e':
            return edge ? Rgb(120, 40, 30) : Rgb(170, 60, 45, grain);
        case 'b': {  // soil with flowers
            const int n = Noise(px / 3, py / 3);
            if (n < 30) return Rgb(230, 70, 90);
            if (n < 55) return Rgb(250, 220, 70);
            return Rgb(110, 75, 45, grain);
        }
        default: {  // grass, a checker of cells
            const int shade = ((c + r) % 2 == 0 ? 0 : 10) + (edge ? -10 : 0);
            return Rgb(95, 165, 70, grain + shade);
        }
    }
}

// "sell_panel": 200 x 600, the round's panel: the money box, the card area, the buttons' ground.
uint32_t Panel(int x, int y) {
    if (x >= 194) return Rgb(80, 50, 25);
    const int grain = Noise(x, y) / 32 - 4;
    auto box = [x, y](int top, int bottom) { return x > 6 && x < 188 && y > top && y < bottom; };
    if (box(8, 100) || box(114, 514)) return Rgb(195, 170, 125, grain);
    return Rgb(225, 200, 150, grain);
}

// A face of the smiles: yellow, with the mouth of its number.
uint32_t Smile(int lx, int ly, int n) {
    const float dx = static_cast<float>(lx) - 9.5f, dy = static_cast<float>(ly) - 9.5f;
    const float d = std::hypot(dx, dy);
    if (d > 9.5f) return 0;
    if (d > 8.5f) return Rgb(150, 100, 20);
    if ((lx == 6 || lx == 13) && ly >= 6 && ly <= 8) return Rgb(40, 30, 20);
    // The mouth: a smile that widens with the number.
    const float width = 2.0f + static_cast<float>(n) * 0.6f;
    const float curve = 15.0f - dx * dx / 12.0f;
    if (std::fabs(dx) <= width && std::fabs(static_cast<float>(ly) - curve) < 1.0f) return Rgb(120, 30, 20);
    static const int tint[8][3] = {{250, 210, 60}, {250, 200, 80},  {240, 220, 90}, {250, 190, 70},
                                   {245, 215, 40}, {255, 200, 100}, {240, 230, 80}, {255, 220, 50}};
    return Rgb(tint[n][0], tint[n][1], tint[n][2]);
}

// The sale's table, 128 x 72: a top of planks in the grid's slant on four legs.
uint32_t Table(int lx, int ly) {
    // The top: a parallelogram of 4 columns and 2 rows of cells, 20 px above the ground.
    const float x = static_cast<float>(lx) - 64.0f, y = static_cast<float>(ly) - 40.0f;
    const float a = x / kHalfW, b = y / kHalfH;
    const float c = (a + b) * 0.5f, r = (b - a) * 0.5f;
    if (c >= -2.0f && c < 2.0f && r >= -1.0f && r < 1.0f) {
        const bool seam = std::fabs(c - std::round(c)) < 0.06f;
        return seam ? Rgb(120, 80, 40) : Rgb(190, 140, 80, Noise(lx, ly) / 32 - 4);
    }
    // The front edge under the top.
    if (c >= -2.0f && c < 2.0f && r >= 1.0f && r < 1.0f + 8.0f / kHalfH * 0.5f) return Rgb(130, 85, 45);
    // Four legs below the corners.
    const int legs[4] = {24, 48, 80, 104};
    for (int leg : legs)
        if (lx >= leg - 2 && lx < leg + 2 && ly >= 44 && ly < 72) return Rgb(100, 65, 35);
    return 0;
}

// A garden gnome, 24 x 40.
uint32_t Gnome(int lx, int ly) {
    const float dx = static_cast<float>(lx) - 11.5f;
    if (ly < 14) return std::fabs(dx) <= static_cast<float>(ly) * 0.5f ? Rgb(210, 40, 40) : 0;  // cap
    if (ly < 20) return std::fabs(dx) <= 5.0f ? Rgb(240, 200, 170) : 0;                         // face
    if (ly < 26) return std::fabs(dx) <= 6.0f ? Rgb(245, 245, 245) : 0;                         // beard
    if (ly < 36) return std::fabs(dx) <= 8.0f ? Rgb(60, 110, 200) : 0;                          // coat
    return std::fabs(dx) <= 7.0f ? Rgb(90, 60, 30) : 0;                                         // boots
}

// A round bush, 64 x 64.
uint32_t Bush(int lx, int ly) {
    const float d = std::hypot(static_cast<float>(lx) - 31.5f, static_cast<float>(ly) - 34.0f);
    if (d > 30.0f) return 0;
    const int n = Noise(lx, ly);
    return n < 20 ? Rgb(200, 60, 80) : Rgb(40, 120, 45, n / 10 - 12 - static_cast<int>(d / 3.0f));
}

// "sell_ui": 512 x 256, the round's pieces; the script names the regions.
uint32_t Ui(int x, int y) {
    if (In(x, y, 0, 0, 190, 92)) {  // the card: parchment in a brown frame (tinted by its period)
        if (x < 3 || y < 3 || x >= 187 || y >= 89) return Rgb(120, 80, 40);
        return Rgb(250, 245, 230, Noise(x, y) / 40 - 3);
    }
    if (In(x, y, 200, 0, 28, 28)) {  // the clock's face
        const float d = std::hypot(static_cast<float>(x - 200) - 13.5f, static_cast<float>(y) - 13.5f);
        if (d > 13.5f) return 0;
        return d > 11.5f ? Rgb(60, 40, 20) : Rgb(255, 255, 250);
    }
    if (In(x, y, 232, 0, 4, 12)) return Rgb(200, 30, 30);  // its hand
    if (In(x, y, 240, 0, 40, 8)) {                         // four wish dots
        const float d = std::hypot(static_cast<float>((x - 240) % 10) - 4.0f, static_cast<float>(y) - 3.5f);
        return d <= 3.5f ? Rgb(40, 80, 170) : 0;
    }
    if (In(x, y, 0, 100, 192, 20) && (x % 24) < 20) return Smile(x % 24, y - 100, x / 24);
    if (In(x, y, 200, 100, 36, 14)) {  // the shoppers' shadow
        const float dx = (static_cast<float>(x - 200) - 17.5f) / 18.0f,
                    dy = (static_cast<float>(y - 100) - 6.5f) / 7.0f;
        const float d = dx * dx + dy * dy;
        return d < 1.0f ? Argb(static_cast<int>(110 * (1.0f - d)), 0, 0, 0) : 0;
    }
    if (In(x, y, 240, 100, 20, 20)) {  // a coin
        const float d = std::hypot(static_cast<float>(x - 240) - 9.5f, static_cast<float>(y - 100) - 9.5f);
        if (d > 9.5f) return 0;
        return d > 7.5f ? Rgb(170, 120, 20) : Rgb(245, 205, 60);
    }
    if (In(x, y, 0, 128, 128, 72)) return Table(x, y - 128);
    if (In(x, y, 140, 128, 24, 40)) return Gnome(x - 140, y - 128);
    if (In(x, y, 170, 128, 64, 64)) return Bush(x - 170, y - 128);
    if (In(x, y, 240, 128, 40, 30)) {  // the money bank: a pink pig
        const float dx = (static_cast<float>(x - 240) - 19.5f) / 17.0f,
                    dy = (static_cast<float>(y - 128) - 14.0f) / 11.0f;
        if (dx * dx + dy * dy > 1.0f) return (y - 128 >= 24 && (x - 240) % 12 < 3) ? Rgb(200, 110, 130) : 0;
        if (std::abs(x - 250) <= 3 && y - 128 == 6) return Rgb(60, 30, 30);  // the slot
        return Rgb(240, 160, 180);
    }
    if (In(x, y, 280, 0, 234, 131)) {  // the drag-and-drop lesson's panel, clear margins right and top
        const int lx = x - 280, ly = y - 11;
        if (lx >= 220 || ly < 0) return 0;
        if (lx < 3 || ly < 3 || lx >= 217 || ly >= 117) return Rgb(70, 45, 20);
        return Argb(245, 255, 250, 225);
    }
    return 0;
}

// The shoppers, one row of 64 px each (the dog's is 32 px): six frames of 32 px (the dog's 40):
// facing the viewer, walking so, facing away, walking so, pleased, refusing.
struct CLook {
    int shirt[3];
    int legs[3];
    int hair[3];
    int height;  // of the figure, from its feet
};
const CLook kLooks[5] = {
    {{50, 90, 200}, {60, 50, 40}, {90, 60, 30}, 60},        // 60_m: a man
    {{200, 50, 60}, {200, 50, 60}, {240, 210, 90}, 56},     // 61_w: a woman in red
    {{40, 150, 80}, {40, 150, 80}, {30, 25, 25}, 56},       // 62_w: his wife, in green
    {{150, 90, 180}, {110, 70, 140}, {210, 210, 210}, 52},  // 63_g: a granny
    {{240, 140, 40}, {60, 80, 140}, {120, 70, 30}, 44},     // 64_b: a boy
};

uint32_t Person(const CLook& look, int frame, int lx, int ly) {
    const int feet = 63, top = feet - look.height;
    const int headR = 6, headCy = top + headR;
    const float dx = static_cast<float>(lx) - 15.5f;
    const bool away = frame == 2 || frame == 3;
    const bool walking = frame == 1 || frame == 3;
    // Head.
    const float hd = std::hypot(dx, static_cast<float>(ly - headCy));
    if (hd <= static_cast<float>(headR)) {
        if (away || ly < headCy - 2) return Rgb(look.hair[0], look.hair[1], look.hair[2]);
        if (ly == headCy && (lx == 13 || lx == 18)) return Rgb(30, 30, 30);
        if (frame == 5 && ly == headCy + 3 && std::fabs(dx) < 3.0f) return Rgb(120, 30, 20);
        if (frame == 4 && ly == headCy + 3 && std::fabs(dx) < 3.5f) return Rgb(200, 40, 40);
        return Rgb(240, 200, 165);
    }
    const int bodyTop = headCy + headR + 1, legTop = bodyTop + (look.height - 2 * headR) / 2;
    // Arms: down, up when pleased, crossed when refusing.
    if (frame == 4 && ly >= bodyTop - 8 && ly < bodyTop + 4 &&
        (std::fabs(dx - 8.0f) < 1.5f || std::fabs(dx + 8.0f) < 1.5f))
        return Rgb(240, 200, 165);
    if (frame == 5 && ly >= bodyTop + 6 && ly < bodyTop + 9 && std::fabs(dx) < 8.0f)
        return Rgb(240, 200, 165);
    if (ly >= bodyTop && ly < legTop) {
        if (std::fabs(dx) <= 6.0f) return Rgb(look.shirt[0], look.shirt[1], look.shirt[2], away ? -25 : 0);
        if (frame != 4 && std::fabs(dx) <= 8.0f && ly < legTop - 2) return Rgb(240, 200, 165, away ? -20 : 0);
        return 0;
    }
    if (ly >= legTop && ly <= feet) {
        const float spread = walking ? static_cast<float>(ly - legTop) * 0.25f : 0.0f;
        const bool left = std::fabs(dx + 3.0f + spread) <= 2.0f,
                   right = std::fabs(dx - 3.0f - spread) <= 2.0f;
        if (left || right)
            return ly >= feet - 2 ? Rgb(40, 30, 25) : Rgb(look.legs[0], look.legs[1], look.legs[2]);
    }
    return 0;
}

uint32_t Dog(int frame, int lx, int ly) {
    const bool walking = frame == 1 || frame == 3;
    const bool away = frame == 2 || frame == 3;
    const int bodyLeft = 6, bodyRight = 30, bodyTop = 12, bodyBottom = 22;
    // Head at the front (right), ears up when pleased, turned away when refusing.
    const int headX = away ? 4 : 33, headY = frame == 5 ? 13 : 10;
    if (std::hypot(static_cast<float>(lx - headX), static_cast<float>(ly - headY)) <= 5.0f) {
        if (!away && lx == headX + 2 && ly == headY - 1) return Rgb(20, 20, 20);
        return Rgb(150, 100, 50);
    }
    if (frame == 4 && std::abs(lx - headX) <= 1 && ly >= headY - 9 && ly < headY - 4) return Rgb(110, 70, 35);
    if (lx >= bodyLeft && lx <= bodyRight && ly >= bodyTop && ly <= bodyBottom) return Rgb(170, 115, 60);
    const int tailX = away ? 32 : 3;
    if (std::abs(lx - tailX) <= 1 && ly >= 6 && ly < 13) return Rgb(170, 115, 60);
    const int offset = walking ? 2 : 0;
    for (int leg : {bodyLeft + 2, bodyLeft + 6, bodyRight - 6, bodyRight - 2})
        if (std::abs(lx - leg - ((leg % 4 == 0) ? offset : -offset)) <= 1 && ly > bodyBottom && ly <= 31)
            return Rgb(120, 80, 40);
    return 0;
}

// "sell_people": 256 x 384. Rows 0..4 (64 px) the people of kLooks, row 5 (y 320, 32 px) the dog.
uint32_t People(int x, int y) {
    if (y < 320) {
        if (x >= 192) return 0;
        return Person(kLooks[y / 64], x / 32, x % 32, y % 64);
    }
    if (y < 352 && x < 240) return Dog(x / 40, x % 40, y - 320);
    return 0;
}

const CTextureRegistrar kSellTextures{
    {"sell_yard", 600, 600, Yard, nullptr},
    {"sell_panel", 200, 600, Panel, nullptr},
    {"sell_ui", 512, 256, Ui, nullptr},
    {"sell_people", 256, 384, People, nullptr},
};

}  // namespace
}  // namespace Texgen
