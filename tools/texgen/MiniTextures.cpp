// Pictures of the drag-and-drop mini game (the kitchen shelf of stage 1, its things and their
// places, the name plates, the panel, the light) and of the kitchen table screen (the table and
// its five things).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

// 16 x 16 pictures, one character a pixel ('.' transparent). The masks of
// content/data/items.mini.json are these, each pixel as wide as the sprite zooms the picture.
struct CIcon {
    const char* name;
    // Sixteen strings of sixteen characters. MiniItems and KitchenItems read rows[..][x % 16] with
    // no length check, so each row must be exactly 16 characters, using only '.' or letters that
    // Colour knows.
    const char* rows[16];
};

// A 5 x 7 letter for the name plates; '#' is ink, and any other character shows the plate colour.
struct CGlyph {
    char c;
    // Seven rows of five characters each. GlyphPixel reads rows[gy][gx], and MiniLabels keeps gx
    // in 0..4 and gy in 0..6 before calling it.
    const char* rows[7];
};

// clang-format off
const CIcon kMiniIcons[] = {
    {"cup",
     {"................",
      "................",
      "................",
      "...kkkkkkkk.....",
      "...kwwwwwwkkk...",
      "...kwwuuwwk.k...",
      "...kwuuuuwk..k..",
      "...kwwuuwwk..k..",
      "...kwwwwwwk.k...",
      "...kwwwwwwkk....",
      "....kwwwwk......",
      "....kkkkkk......",
      "..kkkkkkkkkk....",
      "..kssssssssk....",
      "..kkkkkkkkkk....",
      "................"}},
    {"pan",
     {"................",
      "................",
      "................",
      "................",
      "..kkkkkkkk......",
      ".kGGGGGGGGk.....",
      "kGGGGGGGGGGk....",
      "kGGggggggGGkkkkk",
      "kGGggggggGGkbbbk",
      "kGGGGGGGGGGkkkkk",
      ".kGGGGGGGGk.....",
      "..kkkkkkkk......",
      "................",
      "................",
      "................",
      "................"}},
    {"jug",
     {"................",
      ".....kkkkk......",
      "....kuuuuuk.....",
      "...kkuuuuuk.....",
      "..kk.kuuuk......",
      "....kuuuuuk.....",
      "...kuuuuuuukkk..",
      "...kuuwwuuuk.k..",
      "...kuwwwwuuk..k.",
      "...kuwwwwuuk..k.",
      "...kuuwwuuuk.k..",
      "...kuuuuuuukk...",
      "...kuuuuuuuk....",
      "....kuuuuuk.....",
      ".....kkkkk......",
      "................"}},
    {"plate",
     {"................",
      "................",
      "................",
      ".....kkkkkk.....",
      "...kkwwwwwwkk...",
      "..kwwwrrrrwwwk..",
      ".kwwrwwwwwwrwwk.",
      ".kwwrwwwwwwrwwk.",
      ".kwwrwwwwwwrwwk.",
      ".kwwrwwwwwwrwwk.",
      "..kwwwrrrrwwwk..",
      "...kkwwwwwwkk...",
      ".....kkkkkk.....",
      "................",
      "................",
      "................"}},
    {"kettle",
     {"................",
      ".......kk.......",
      "......kRRk......",
      "....kkkkkkkk....",
      "...kRRRRRRRRk...",
      "..kRRRRRRRRRRk.k",
      "..kRRrrRRRRRRkk.",
      "..kRrrrrRRRRRk..",
      "..kRRrrRRRRRRk..",
      "..kRRRRRRRRRRk..",
      "..kRRRRRRRRRRk..",
      "...kRRRRRRRRk...",
      "....kkkkkkkk....",
      "...kk......kk...",
      "................",
      "................"}},
};
// The table screen's things, one 16 px cell each in "kitchen_items" in this order. KitchenItems
// draws them through Colour only, so they get no shadow row like the mini things.
const CIcon kKitchenIcons[] = {
    {"ring",
     {"................",
      ".......yy.......",
      "......yuuy......",
      ".......yy.......",
      "......kkkk......",
      "....kkyyyykk....",
      "...kyy....yyk...",
      "..kyy......yyk..",
      "..kyy......yyk..",
      "..kyy......yyk..",
      "..kyy......yyk..",
      "...kyy....yyk...",
      "....kkyyyykk....",
      "......kkkk......",
      "................",
      "................"}},
    {"box",
     {"................",
      "................",
      ".kkkkkkkkkkkkkk.",
      ".kBBBBBBBBBBBBk.",
      ".kBBBBByyBBBBBk.",
      ".kkkkkkyykkkkkk.",
      ".kbbbbbyybbbbbk.",
      ".kbbbbbyybbbbbk.",
      ".kbbbbbbbbbbbbk.",
      ".kbbbbbbbbbbbbk.",
      ".kbbbbbbbbbbbbk.",
      ".kbbbbbbbbbbbbk.",
      ".kbbbbbbbbbbbbk.",
      ".kkkkkkkkkkkkkk.",
      "................",
      "................"}},
    {"envelope",
     {"................",
      "................",
      "................",
      "kkkkkkkkkkkkkkkk",
      "kwkwwwwwwwwwwkwk",
      "kwwkwwwwwwwwkwwk",
      "kwwwkwwwwwwkwwwk",
      "kwwwwkwwwwkwwwwk",
      "kwwwwwkrrkwwwwwk",
      "kwwwwwwrrwwwwwwk",
      "kwwwwwwwwwwwwwwk",
      "kwwwwwwwwwwwwwwk",
      "kkkkkkkkkkkkkkkk",
      "................",
      "................",
      "................"}},
    {"tax",
     {"................",
      "..kkkkkkkkkkk...",
      "..kwwwwwwwwwkk..",
      "..kwgggggwwwwk..",
      "..kwwwwwwwwwwk..",
      "..kwggggggggwk..",
      "..kwwwwwwwwwwk..",
      "..kwggggggggwk..",
      "..kwwwwwwwwwwk..",
      "..kwggggggggwk..",
      "..kwwwwwwwwwwk..",
      "..kwwwwwwrrrwk..",
      "..kwwwwwwrrrwk..",
      "..kkkkkkkkkkkk..",
      "................",
      "................"}},
    {"photo",
     {"................",
      "................",
      ".kkkkkkkkkkkkkk.",
      ".kwwwwwwwwwwwwk.",
      ".kwuuuuuuuuuuwk.",
      ".kwuuuuuuyyuuwk.",
      ".kwuuuuuuyyuuwk.",
      ".kwuuuuuuuuuuwk.",
      ".kwuunuuuuuuuwk.",
      ".kwunnnuuunuuwk.",
      ".kwnnnnnunnnnwk.",
      ".kwnnnnnnnnnnwk.",
      ".kwwwwwwwwwwwwk.",
      ".kkkkkkkkkkkkkk.",
      "................",
      "................"}},
};
// Only the letters that kWords uses are listed, and every letter of every word appears here. A
// letter missing from this list would draw as blank plate.
const CGlyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
};
// One word per plate, plate i starting at y = 16 * i of "mini_labels". Six words fill its 96 rows
// exactly; the longest, KETTLE, is 6 * 6 - 1 = 35 of the plate's 64 px.
const char* const kWords[] = {"CUP", "PAN", "KETTLE", "JUG", "PLATE", "BONUS"};
// clang-format on

constexpr int kMiniIconCount = static_cast<int>(sizeof(kMiniIcons) / sizeof(kMiniIcons[0]));
// The counts follow the arrays, so an added icon widens its atlas through GutteredSize at
// registration.
constexpr int kKitchenIconCount = static_cast<int>(sizeof(kKitchenIcons) / sizeof(kKitchenIcons[0]));
// The height of "mini_labels" is fixed at 96 in the registration, so a seventh word would fall
// outside the texture unless that height grows too.
constexpr int kWordCount = static_cast<int>(sizeof(kWords) / sizeof(kWords[0]));

// Hashes the coordinates into 0..255, the same value for the same pixel on every run, so each
// texture is reproducible. Callers turn it into a small offset, for example Grain / 32 - 4, which
// lies in -4..3.
int Grain(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 2246822519u + static_cast<uint32_t>(y) * 3266489917u;
    h = (h ^ (h >> 15)) * 668265263u;
    // The xor-shifts after the multiplies spread the high bits into the low ones, so neighbouring
    // pixels differ; the mask keeps 8 bits.
    return static_cast<int>((h ^ (h >> 13)) & 0xFF);
}

// Adds one offset to all three channels and clamps each to 0..255, so a -40 seam on dark wood
// stops at black instead of wrapping. Alpha is always 255.
uint32_t Shade(int r, int g, int b, int by) {
    auto c = [by](int v) { return std::clamp(v + by, 0, 255); };
    return Argb(255, c(r), c(g), c(b));
}

// Maps an icon character to an opaque colour. '.' and any unlisted character fall to the default
// and give 0, which is fully transparent.
uint32_t Colour(char c) {
    switch (c) {
        case 'k':
            return Argb(255, 30, 25, 20);
        case 'w':
            return Argb(255, 245, 245, 240);
        case 'g':
            return Argb(255, 150, 150, 150);
        case 'G':
            return Argb(255, 90, 90, 95);
        case 'u':
            return Argb(255, 70, 120, 210);
        case 'r':
            return Argb(255, 200, 50, 40);
        case 'R':
            return Argb(255, 150, 35, 30);
        case 'y':
            return Argb(255, 240, 200, 50);
        case 'b':
            return Argb(255, 170, 115, 60);
        case 'B':
            return Argb(255, 120, 75, 35);
        case 's':
            return Argb(255, 200, 200, 210);
        case 'n':
            return Argb(255, 60, 160, 70);
        default:
            return 0;
    }
}

// "mini_room": 400 x 300, drawn at twice its size. Kitchen tiles down to the shelf board
// (y 113..121), the wall below it, the wooden table top (y 185..270) and the floor.
uint32_t MiniRoom(int x, int y) {
    // Grain in -4..3. The table below doubles it to -8..6 so the wood looks rougher than the
    // tiles.
    const int grain = Grain(x, y) / 32 - 4;
    // The shelf board covers the 8 rows y 113..120; its top row 113 is lightened by 30 as a lit
    // edge.
    if (y >= 113 && y < 121) return Shade(130, 85, 45, grain + (y == 113 ? 30 : 0));  // shelf
    if (y >= 185 && y < 270) {                                                        // table
        // The 85 rows from y 185 make exactly five planks of 17 rows. Odd planks are darkened by
        // 12, and the first row of each plank gets -40 as its seam, e.g. y 202 starts plank 1.
        const int plank = (y - 185) / 17;
        return Shade(185, 135, 80, grain * 2 + (plank % 2 ? -12 : 0) + ((y - 185) % 17 == 0 ? -40 : 0));
    }
    if (y >= 270) return Shade(120, 110, 100, grain);
    // Tiles of 20 px; grout lies on each multiple of 20 in x or y. It only shows above the shelf
    // and between shelf and table, because those bands return earlier.
    const bool grout = x % 20 == 0 || y % 20 == 0;
    return grout ? Shade(190, 200, 205, grain) : Shade(225, 235, 240, grain);
}

// "mini_items", guttered cells. Row 0: the things, 16 px each; row 1: their places on the shelf, the
// same shapes as dark shadows.
uint32_t MiniItems(int x, int y) {
    // Cells are 16 px wide, and x / 16 picks the thing. Rows y < 16 draw it in colour; later rows
    // draw the same mask as its place on the shelf.
    const int index = x / 16;
    // Columns past the last icon are transparent, which also keeps the array index in range.
    if (index >= kMiniIconCount) return 0;
    const char c = kMiniIcons[index].rows[y % 16][x % 16];
    if (c == '.') return 0;
    if (y < 16) return Colour(c);
    // The outline of a place is almost opaque (alpha 230) and its fill is at alpha 150, so the
    // shelf shows through the shadow.
    return c == 'k' ? Argb(230, 40, 30, 25) : Argb(150, 60, 45, 35);
}

// A linear search for the letter, then one pixel read. A character not in kGlyphs, such as a
// space, gives false.
bool GlyphPixel(char c, int gx, int gy) {
    for (const CGlyph& glyph : kGlyphs)
        if (glyph.c == c) return glyph.rows[gy][gx] == '#';
    return false;
}

// "mini_labels": 64 x 96, a name plate of 64 x 16 for each word, the word in the middle.
uint32_t MiniLabels(int x, int y) {
    const int index = y / 16;
    if (index >= kWordCount) return 0;
    const int ly = y % 16;
    // Rows 0 and 15 of each plate are transparent, leaving a gap between stacked plates.
    if (ly < 1 || ly > 14) return 0;
    // A 1 px frame: columns 0 and 63, and plate rows 1 and 14.
    if (x < 1 || x > 62 || ly == 1 || ly == 14) return Argb(255, 110, 70, 35);
    const char* word = kWords[index];
    const int length = static_cast<int>(std::strlen(word));
    // Each letter is 5 px plus a 1 px gap, without a gap after the last. CUP is 3 * 6 - 1 = 17 px,
    // so left = (64 - 17) / 2 = 23, and it spans x 23..39.
    const int left = (64 - (length * 6 - 1)) / 2;
    // The text starts at plate row 4, so its seven rows fill rows 4..10.
    const int gx = x - left, gy = ly - 4;
    // gx % 6 == 5 is the gap column. The range tests come first so that word[gx / 6] and the glyph
    // indices stay in bounds.
    if (gx >= 0 && gy >= 0 && gy < 7 && gx < length * 6 && gx % 6 < 5 && GlyphPixel(word[gx / 6], gx % 6, gy))
        return Argb(255, 60, 35, 15);
    return Argb(255, 245, 230, 190);
}

// "mini_light": 256 x 256, drawn 6.4 times its size: darkness with a clear circle in the middle
// (the light, radius 14 px here, about 90 px on screen) and a soft edge.
uint32_t MiniLight(int x, int y) {
    // 127.5 is the centre between the middle pixels 127 and 128 of the 256 px texture.
    const double d = std::hypot(x - 127.5, y - 127.5);
    // t is 0 (fully clear) within 14 px and rises linearly to 1 at 20 px. For example, d = 17
    // gives t = 0.5 and alpha 117.
    const double t = std::clamp((d - 14.0) / 6.0, 0.0, 1.0);
    // Only alpha varies, and it peaks at 235, so the room stays faintly visible through the dark.
    return Argb(static_cast<int>(235 * t), 5, 5, 15);
}

// "mini_panel": 64 x 16, the strip under the shelf with the money and the clock.
uint32_t MiniPanel(int x, int y) {
    // A 1 px dark frame on all four sides; the inside is grained wood.
    if (y < 1 || y > 14 || x < 1 || x > 62) return Argb(255, 70, 45, 25);
    return Shade(150, 105, 60, Grain(x, y) / 32 - 4);
}

// "kitchen": 400 x 300, drawn at twice its size. The kitchen wall above the table's back edge
// (y 60), the table top with its planks below.
uint32_t Kitchen(int x, int y) {
    const int grain = Grain(x, y) / 32 - 4;
    // The wall above y 60 has a darker stripe, 2 px wide, every 40 px.
    if (y < 60) return (x % 40 < 2) ? Shade(160, 150, 120, grain) : Shade(210, 195, 150, grain);
    // Rows y 60..63 are the table's dark back edge.
    if (y < 64) return Shade(90, 55, 25, grain);
    // Planks of 40 rows from y 64. Even planks get +5 and odd ones -10, e.g. y 104..143 is plank
    // 1. The first row of each plank gets -45 as its seam.
    const int plank = (y - 64) / 40;
    const int seam = (y - 64) % 40 == 0 ? -45 : 0;
    // (x * 7 + y * 3) % 23 / 6 adds 0..3, a fixed diagonal streak on top of the random grain.
    return Shade(175, 120, 65, grain * 2 + (plank % 2 ? -10 : 5) + seam + (x * 7 + y * 3) % 23 / 6);
}

// "kitchen_items", guttered cells: the five things of the table.
uint32_t KitchenItems(int x, int y) {
    const int index = x / 16;
    if (index >= kKitchenIconCount) return 0;
    // rows[y] is read without % 16, so y must stay below 16, the single row of cells registered
    // for this picture.
    return Colour(kKitchenIcons[index].rows[y][x % 16]);
}

// Registers each picture by name with its width, height and pixel function. Both item atlases take
// their widths from the icon counts; "mini_items" gets two cell rows (things and places) and
// "kitchen_items" gets one.
const CTextureRegistrar kMiniTextures{
    {"mini_room", 400, 300, MiniRoom, nullptr},
    {"mini_items", GutteredSize(kMiniIconCount, 16), GutteredSize(2, 16), Guttered(16, 16, MiniItems),
     nullptr},
    {"mini_labels", 64, 96, MiniLabels, nullptr},
    {"mini_light", 256, 256, MiniLight, nullptr},
    {"mini_panel", 64, 16, MiniPanel, nullptr},
    {"kitchen", 400, 300, Kitchen, nullptr},
    {"kitchen_items", GutteredSize(kKitchenIconCount, 16), GutteredSize(1, 16),
     Guttered(16, 16, KitchenItems), nullptr},
};

}  // namespace
}  // namespace Texgen
