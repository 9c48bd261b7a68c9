// Pictures of the hidden-object round: the garage room of stage 1, the side panel, the round's
// interface pieces and the room's item icons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

// A steady pseudo-random value 0..255 per pixel, for grain and noise.
int Grain(int x, int y) {
    // Wrapping unsigned multiplies mix both coordinates into one word, then the high bits are
    // folded down into the low byte that is kept. The same (x, y) always gives the same value, so
    // every run draws the same texture.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

// Clamping after adding by lets grain push a channel past 0 or 255 without wrapping into its
// neighbour in the packed word. Alpha is always 255.
uint32_t Shade(int r, int g, int b, int by) {
    auto c = [by](int v) { return std::clamp(v + by, 0, 255); };
    return Argb(255, c(r), c(g), c(b));
}

// "sort_room": 580 x 600, the garage right of the panel. A plank wall with a shelf line and a
// window, a concrete floor from y 330, a door frame at the right.
uint32_t Room(int x, int y) {
    // Grain / 16 is 0..15, so the offset runs from -8 to 7 around each base colour.
    const int grain = Grain(x, y) / 16 - 8;
    if (y < 330) {
        if (x > 400 && x < 520 && y > 60 && y < 170) {  // window
            // The frame is the outer 4 px of the window box (x 401..519, y 61..169), plus a cross
            // of 3 px bars at x 459..461 and y 114..116.
            if (x < 404 || x > 516 || y < 64 || y > 166 || std::abs(x - 460) < 2 || std::abs(y - 115) < 2)
                return Shade(90, 60, 35, grain);
            // The glass lightens downward: y / 8 is 7 at the top (y 61) and 21 at the bottom (y
            // 169).
            return Shade(150, 190, 225, y / 8);
        }
        // The shelf (y 231..237) is tested before the planks, so it runs across the seams.
        if (y > 230 && y < 238) return Shade(110, 75, 40, grain);  // shelf
        // Planks are 48 px wide, and x % 48 of 0 or 1 is the seam. Inside a plank, (x % 48) / 8
        // adds 0..5: x 100 gives 4 → +0, x 140 gives 44 → +5, so each plank brightens toward its
        // right edge.
        const bool seam = x % 48 < 2;
        return seam ? Shade(120, 85, 50, grain) : Shade(170, 125, 80, grain + (x % 48) / 8);
    }
    // The skirting (y 330..335) is tested before the door frame, so it spans the full width.
    if (y < 336) return Shade(80, 80, 80, grain);     // skirting
    if (x > 540) return Shade(100, 100, 105, grain);  // door frame
    // The floor brightens with depth: (y - 330) / 30 is 0 at y 336 and 8 at y 599.
    return Shade(150, 150, 145, grain + (y - 330) / 30);
}

// "sort_panel": 220 x 600, the side panel. Darker boxes behind the figures (y 40..160), the item
// slots (y 190..380) and the helper rows (y 400..500), and a frame on its right edge.
uint32_t Panel(int x, int y) {
    // The frame covers the last 6 columns (214..219) and carries no grain.
    if (x >= 214) return Argb(255, 70, 45, 25);
    // Grain / 32 is 0..7, so this offset runs from -4 to 3, half the room's spread.
    const int grain = Grain(x, y) / 32 - 4;
    // The bounds are open, so each box covers x 11..203 and the rows strictly between top and
    // bottom.
    auto box = [x, y](int top, int bottom) { return x > 10 && x < 204 && y > top && y < bottom; };
    // Each box is 25 darker per channel than the panel around it.
    if (box(40, 160) || box(190, 380) || box(400, 500)) return Shade(200, 180, 140, grain);
    return Shade(225, 205, 165, grain);
}

bool Inside(int x, int y, int left, int top, int w, int h) {
    return x >= left && y >= top && x < left + w && y < top + h;
}

// A w x h box with a 2 px border.
uint32_t Tile(int lx, int ly, int w, int h, uint32_t fill, uint32_t border) {
    // lx and ly are local to the tile. For w 36 the border columns are lx 0, 1, 34 and 35.
    return (lx < 2 || ly < 2 || lx >= w - 2 || ly >= h - 2) ? border : fill;
}

// The question mark of an empty slot: a 7 x 9 glyph doubled, on a light tile.
uint32_t Unknown(int lx, int ly) {
    static const char* glyph[9] = {".#####.", "##...##", ".....##", "....##.", "...##..",
                                   "...##..", ".......", "...##..", "...##.."};
    // Each glyph cell is 2 x 2 px, starting at (7, 5), so the glyph covers lx 7..20 and ly 5..22.
    // The lx >= 7 and ly >= 5 tests are needed because integer division truncates toward zero: lx
    // 6 gives gx 0 and would repeat the first column.
    const int gx = (lx - 7) / 2, gy = (ly - 5) / 2;
    if (lx >= 7 && ly >= 5 && gx < 7 && gy < 9 && glyph[gy][gx] == '#') return Argb(255, 90, 60, 30);
    // The fill has alpha 200, so the panel shows faintly through the tile, while the border is
    // opaque.
    return Tile(lx, ly, 28, 28, Argb(200, 245, 235, 210), Argb(255, 150, 120, 80));
}

// "sort_ui": 256 x 256, the round's interface pieces (regions in SortAnimations of the script).
uint32_t Ui(int x, int y) {
    // Boxes are tested in order and the first hit draws the pixel, with its coordinates made local
    // by subtracting the box origin. A pixel outside every box is 0, fully transparent.
    if (Inside(x, y, 0, 0, 28, 28)) return Unknown(x, y);
    if (Inside(x, y, 32, 0, 36, 36))
        return Tile(x - 32, y, 36, 36, Argb(150, 220, 60, 50), Argb(255, 160, 30, 25));
    if (Inside(x, y, 72, 0, 36, 36))
        return Tile(x - 72, y, 36, 36, Argb(150, 70, 200, 80), Argb(255, 30, 130, 40));
    if (Inside(x, y, 112, 0, 64, 64)) {  // the black hole: a dark swirl fading out at its rim
        // (143.5, 31.5) is the middle of the 64 px box at x 112..175. d is the distance over the
        // radius 32, so it is 0 at the centre and 1 at the rim.
        const double dx = x - 143.5, dy = y - 31.5, d = std::hypot(dx, dy) / 32.0;
        if (d >= 1.0) return 0;
        // Three times the angle gives three arms, and the d * 12 term twists them more toward the
        // rim.
        const double swirl = std::sin(std::atan2(dy, dx) * 3.0 + d * 12.0);
        // v stays within 10..70: it is exactly 40 at the centre, where d cancels the swirl.
        const int v = static_cast<int>(40 + 30 * swirl * d);
        // Alpha is 255 * (1 - d²): 255 at the centre, about 191 at d 0.5 and 0 at the rim. Blue is
        // the strongest channel.
        return Argb(static_cast<int>(255 * (1.0 - d * d)), v / 2, v / 3, v);
    }
    if (Inside(x, y, 0, 64, 160, 4)) return Argb(255, 200, 30, 30);  // strike line
    if (Inside(x, y, 0, 72, 32, 64))
        return Tile(x, y - 72, 32, 64, Argb(235, 250, 240, 215), Argb(255, 120, 80, 40));
    if (Inside(x, y, 40, 72, 180, 44)) {  // message ribbon
        const int ly = y - 72;
        // The border is 3 rows at the top (ly 0..2) and 3 at the bottom (ly 41..43). Between them
        // blue rises from 83 to 120 going down.
        if (ly < 3 || ly >= 41) return Argb(255, 150, 100, 20);
        return Argb(235, 240, 200, 80 + ly);
    }
    if (Inside(x, y, 0, 140, 24, 24)) {  // coin
        // The disc has radius 11.5 around the middle of the 24 px box, and its outer 2 px form a
        // darker rim.
        const double d = std::hypot(x - 11.5, y - 151.5);
        if (d > 11.5) return 0;
        return d > 9.5 ? Argb(255, 170, 120, 20) : Argb(255, 240, 200, 50);
    }
    if (Inside(x, y, 32, 140, 24, 24)) {  // clock
        const double dx = x - 43.5, dy = y - 151.5, d = std::hypot(dx, dy);
        if (d > 11.5) return 0;
        // dx and dy are half-integers, so |dx| < 1 keeps x 43 and 44, a 2 px hand pointing up 8
        // px. The other hand points right, below 6 px.
        if (d > 9.5 || (std::abs(dx) < 1 && dy < 0 && dy > -8) || (std::abs(dy) < 1 && dx > 0 && dx < 6))
            return Argb(255, 40, 40, 40);
        return Argb(255, 245, 245, 240);
    }
    if (Inside(x, y, 64, 140, 24, 24)) {  // goal: a target
        const double d = std::hypot(x - 75.5, y - 151.5);
        if (d > 11.5) return 0;
        // Rings are 3 px wide: d 0..2.9 red, 3..5.9 white, 6..8.9 red, 9..11.5 white.
        return (static_cast<int>(d) / 3) % 2 ? Argb(255, 250, 250, 250) : Argb(255, 200, 40, 40);
    }
    if (Inside(x, y, 96, 140, 16, 16)) {  // theme marker: a diamond
        // The diamond holds every pixel whose Manhattan distance from (104, 148) is below 8.
        return std::abs(x - 104) + std::abs(y - 148) < 8 ? Argb(255, 60, 120, 200) : 0;
    }
    return 0;
}

// The item icons: 16 x 16 templates, one character a pixel ('.' is transparent). The items'
// masks in content/data/items.json are these templates with every other character a cell.
struct CIcon {
    const char* name;
    // Items reads rows[y % 16][x % 16], so each of the 16 strings needs at least 16 characters.
    const char* rows[16];
};

// clang-format off
const CIcon kIcons[] = {
    {"wrench",
     {"................",
      "...........kk...",
      "..........kssk..",
      ".........ksk.k..",
      ".........ksskk..",
      "........ksssk...",
      ".......ksssk....",
      "......ksssk.....",
      ".....ksssk......",
      "....ksssk.......",
      "...ksssk........",
      "..ksssk.........",
      ".ksssk..........",
      ".kssk...........",
      "..kk............",
      "................"}},
    {"hammer",
     {"................",
      "..kkkkkkkk......",
      ".kGGGGGGGGk.....",
      ".kGGGGGGGGGk....",
      ".kGGGGGGGGk.....",
      "..kkkkbbkk......",
      ".....kbbk.......",
      ".....kbbk.......",
      ".....kbbk.......",
      ".....kbbk.......",
      ".....kbbk.......",
      ".....kbbk.......",
      ".....kbbk.......",
      ".....kBBk.......",
      "......kk........",
      "................"}},
    {"tyre",
     {"................",
      ".....kkkkkk.....",
      "...kkGGGGGGkk...",
      "..kGGGGGGGGGGk..",
      "..kGGGkkkkGGGk..",
      ".kGGGk....kGGGk.",
      ".kGGk..ss..kGGk.",
      ".kGGk.ssss.kGGk.",
      ".kGGk.ssss.kGGk.",
      ".kGGk..ss..kGGk.",
      ".kGGGk....kGGGk.",
      "..kGGGkkkkGGGk..",
      "..kGGGGGGGGGGk..",
      "...kkGGGGGGkk...",
      ".....kkkkkk.....",
      "................"}},
    {"oilcan",
     {"................",
      "..........kk....",
      ".........kyyk...",
      "........kyyk....",
      ".......kyyk.....",
      "...kkkkyyk......",
      "..kooooook......",
      ".kooooooook.....",
      ".kooowwoook.....",
      ".koowwwwook.....",
      ".koowwwwook.....",
      ".kooowwoook.....",
      ".kooooooook.....",
      ".kooooooook.....",
      "..kkkkkkkk......",
      "................"}},
    {"paint",
     {"................",
      "....kkkkkkkk....",
      "...k........k...",
      "..k..........k..",
      "..kkkkkkkkkkkk..",
      "..kuuuuuuuuuuk..",
      "..kuuuuuuuuuuk..",
      "..kuuwwwwwwuuk..",
      "..kuuwUUUUwuuk..",
      "..kuuwwwwwwuuk..",
      "..kuuuuuuuuuuk..",
      "..kuuuuuuuuuuk..",
      "..kUUUUUUUUUUk..",
      "...kUUUUUUUUk...",
      "....kkkkkkkk....",
      "................"}},
    {"toolbox",
     {"................",
      "................",
      ".....kkkkkk.....",
      ".....k....k.....",
      "..kkkkkkkkkkkk..",
      ".krrrrrrrrrrrrk.",
      ".krrrrrrrrrrrrk.",
      ".kRRRRRRRRRRRRk.",
      ".krrrrrssrrrrrk.",
      ".krrrrrssrrrrrk.",
      ".krrrrrrrrrrrrk.",
      ".krrrrrrrrrrrrk.",
      ".kRRRRRRRRRRRRk.",
      ".kkkkkkkkkkkkkk.",
      "................",
      "................"}},
    {"lantern",
     {"................",
      "......kkkk......",
      ".....k....k.....",
      "......kkkk......",
      ".....kGGGGk.....",
      "....kkkkkkkk....",
      "....kyyyyyyk....",
      "....kyyooyyk....",
      "....kyooooyk....",
      "....kyooooyk....",
      "....kyyooyyk....",
      "....kyyyyyyk....",
      "....kkkkkkkk....",
      "....kGGGGGGk....",
      ".....kkkkkk.....",
      "................"}},
    {"ball",
     {"................",
      "................",
      ".....kkkkkk.....",
      "....kwwwwwwk....",
      "...kwwkkkwwwk...",
      "..kwwkkkkkwwwk..",
      "..kwwwkkkwwwwk..",
      "..kwwwwwwwwkkk..",
      "..kkkwwwwwwkkk..",
      "..kkkkwwwwwwwk..",
      "..kwkkwwwkkwwk..",
      "...kwwwwkkkwk...",
      "....kwwwwwwk....",
      ".....kkkkkk.....",
      "................",
      "................"}},
    {"bicycle",
     {"................",
      "................",
      "..........kk....",
      "...kk....kk.....",
      "....k...kuk.....",
      "....kuuuuuk.....",
      "...kukkkkuk.....",
      "..kkuk....kuk...",
      ".kk..kk..kk.kk..",
      "k..k..k.k..k..k.",
      "k.k.k.k.k.k.k.k.",
      "k..k..k.k..k..k.",
      ".kk..kk..kk..kk.",
      "..kkkk....kkkk..",
      "................",
      "................"}},
    {"bicycle_repaired",
     {"................",
      "................",
      "..........kk....",
      "...kk....kk.....",
      "....k...kuk.....",
      "....kuuuuuk.....",
      "...kukkkkuk.....",
      "..kkuk....kuk...",
      ".kk..kk..kk.kk..",
      "k..k..ksk..k..k.",
      "k.kskssssssksk.k",
      "k..k..ksk..k..k.",
      ".kk..kk..kk..kk.",
      "..kkkk....kkkk..",
      "................",
      "................"}},
    {"radio",
     {"................",
      "...........k....",
      "..........k.....",
      ".........k......",
      "..kkkkkkkkkkkk..",
      ".kbbbbbbbbbbbbk.",
      ".kbGGGGGbkkkkbk.",
      ".kbGkGkGbkGGkbk.",
      ".kbGGGGGbkkkkbk.",
      ".kbGkGkGbbbbbbk.",
      ".kbGGGGGbkbkbbk.",
      ".kbbbbbbbbbbbbk.",
      ".kBBBBBBBBBBBBk.",
      "..kk........kk..",
      "................",
      "................"}},
    {"radio_repaired",
     {"................",
      "...........k....",
      "..........k..y..",
      ".........k..y...",
      "..kkkkkkkkkkkk..",
      ".kbbbbbbbbbbbbk.",
      ".kbGGGGGbkkkkbk.",
      ".kbGkGkGbknnkbk.",
      ".kbGGGGGbkkkkbk.",
      ".kbGkGkGbbbbbbk.",
      ".kbGGGGGbkbkbbk.",
      ".kbbbbbbbbbbbbk.",
      ".kBBBBBBBBBBBBk.",
      "..kk........kk..",
      "................",
      "................"}},
    {"chain",
     {"................",
      "................",
      "..kk............",
      ".kGGk...........",
      ".kG.kk..........",
      "..kkGGk.........",
      "....kG.kk.......",
      ".....kkGGk......",
      ".......kG.kk....",
      "........kkGGk...",
      "..........kG.k..",
      "...........kGGk.",
      "............kk..",
      "................",
      "................",
      "................"}},
    {"battery",
     {"................",
      "......kkkk......",
      "......kssk......",
      "....kkkkkkkk....",
      "....kyyyyyyk....",
      "....kyyyyyyk....",
      "....kyykkyyk....",
      "....kykkkkyk....",
      "....kyykkyyk....",
      "....kkkkkkkk....",
      "....kGGGGGGk....",
      "....kGGkkGGk....",
      "....kGGGGGGk....",
      "....kGGGGGGk....",
      "....kkkkkkkk....",
      "................"}},
    {"workbench",
     {"................",
      "................",
      "................",
      "kkkkkkkkkkkkkkkk",
      "kbbbbbbbbbbbbbbk",
      "kBBBBBBBBBBBBBBk",
      "kkkkkkkkkkkkkkkk",
      ".kbk........kbk.",
      ".kbk........kbk.",
      ".kbkkkkkkkkkkbk.",
      ".kbkBBBBBBBBkbk.",
      ".kbkkkkkkkkkkbk.",
      ".kbk........kbk.",
      ".kbk........kbk.",
      ".kkk........kkk.",
      "................"}},
    {"poster",
     {"................",
      ".kkkkkkkkkkkkkk.",
      ".kppppppppppppk.",
      ".kppppppppppppk.",
      ".kpprrrrrrrrppk.",
      ".kpprwwwwwwrppk.",
      ".kpprwuuuuwrppk.",
      ".kpprwuuuuwrppk.",
      ".kpprwwwwwwrppk.",
      ".kpprrrrrrrrppk.",
      ".kppppppppppppk.",
      ".kppkkkkkkkkppk.",
      ".kppppppppppppk.",
      ".kkkkkkkkkkkkkk.",
      "................",
      "................"}},
    {"shadow",
     {"................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "...aaaaaaaaaa...",
      ".aaaaaaaaaaaaaa.",
      "aaaaaaaaaaaaaaaa",
      ".aaaaaaaaaaaaaa.",
      "...aaaaaaaaaa..."}},
};
// clang-format on
constexpr int kIconCount = static_cast<int>(sizeof(kIcons) / sizeof(kIcons[0]));

// Lower and upper case of one letter give a lighter and a darker shade of one hue. 'a' is black at
// alpha 110, for the soft shadow. Every other character, '.' included, gives 0, transparent.
uint32_t IconColour(char c) {
    switch (c) {
        case 'k':
            return Argb(255, 30, 25, 20);
        case 'g':
            return Argb(255, 150, 150, 150);
        case 'G':
            return Argb(255, 90, 90, 95);
        case 'w':
            return Argb(255, 245, 245, 240);
        case 'r':
            return Argb(255, 200, 50, 40);
        case 'R':
            return Argb(255, 130, 30, 25);
        case 'y':
            return Argb(255, 240, 210, 60);
        case 'o':
            return Argb(255, 230, 140, 40);
        case 'b':
            return Argb(255, 150, 100, 55);
        case 'B':
            return Argb(255, 95, 60, 30);
        case 'u':
            return Argb(255, 70, 120, 210);
        case 'U':
            return Argb(255, 40, 70, 140);
        case 'n':
            return Argb(255, 60, 180, 70);
        case 'N':
            return Argb(255, 30, 110, 40);
        case 's':
            return Argb(255, 200, 200, 210);
        case 'p':
            return Argb(255, 235, 190, 200);
        case 'a':
            return Argb(110, 0, 0, 0);
        default:
            return 0;
    }
}

// "sort_items": the icons eight a row in the order of kIcons, each in its guttered cell.
uint32_t Items(int x, int y) {
    // Guttered passes packed coordinates, 16 px per icon with no gutters. (40, 20) gives 1 * 8 + 2
    // = 10, the "radio" template, at row 4, column 8. The 17 templates fill slots 0..16 of the 24,
    // and the rest stay transparent.
    const int index = (y / 16) * 8 + x / 16;
    if (index >= kIconCount) return 0;
    return IconColour(kIcons[index].rows[y % 16][x % 16]);
}

// The four definitions register during static initialisation. None has a mask, so each is written
// as PNG. "sort_items" is 8 * 20 = 160 by 3 * 20 = 60 px.
const CTextureRegistrar kSortTextures{
    {"sort_room", 580, 600, Room, nullptr},
    {"sort_panel", 220, 600, Panel, nullptr},
    {"sort_ui", 256, 256, Ui, nullptr},
    {"sort_items", GutteredSize(8, 16), GutteredSize(3, 16), Guttered(16, 16, Items), nullptr},
};

}  // namespace
}  // namespace Texgen
