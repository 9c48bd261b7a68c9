// quillory_fontgen <font.ttf> <pixel size> <font number> <pack folder>
// Renders a TrueType font into the game's bitmap-font form: "Font/<n>.fnt" and its pages
// "Font/<n>/<n>_<ppp>.png" (white glyphs, coverage as alpha).
//
// Pen convention of the game: glyph x = pen x - left, glyph y = pen y - top with the pen on the
// baseline; advance = |right - left|. Line top, baseline and bottom are relative to the baseline.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Pages are square RGBA images, so one page holds 256 * 256 * 4 = 262144 bytes.
constexpr int kPageSize = 256;
// Blank pixels left after each packed glyph and below each row, so neighbouring glyphs never touch
// on a page.
constexpr int kPadding = 1;

// One entry of the .fnt glyph table, written field by field as big-endian 16-bit values in
// declaration order. left is minus the bitmap's left bearing and right is the advance minus that
// bearing, so right - left equals the advance.
struct CGlyph {
    uint16_t code, page;
    int16_t left, right, top, x, y, w, h;
};

// A page starts fully transparent; only the rectangles of packed glyphs are overwritten.
struct CPage {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kPageSize * kPageSize * 4, 0);
};

// Writes the low 16 bits of v high byte first; a negative keeps its two's-complement bits, e.g. -3
// becomes 0xFF 0xFD.
void PutInt16(std::string& out, int v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

// Uses libpng's simplified API; a row stride of 0 lets libpng take width * 4 bytes per row from
// the RGBA format.
bool WritePng(const std::string& path, const CPage& page) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kPageSize;
    image.height = kPageSize;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, page.rgba.data(), 0, nullptr) != 0;
}

// Printable ASCII (95 codes), 0xA0 to 0x17F (224 codes) and eight punctuation and currency codes,
// 327 in all, in rising order; glyphs are packed in this order.
std::vector<uint32_t> CharacterSet() {
    std::vector<uint32_t> codes;
    for (uint32_t c = 0x20; c <= 0x7E; ++c)
        codes.push_back(c);
    for (uint32_t c = 0xA0; c <= 0x17F; ++c)
        codes.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu})
        codes.push_back(c);
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: quillory_fontgen <font.ttf> <pixel size> <font number> <pack folder>\n";
        return 2;
    }
    const int pixels = std::atoi(argv[2]);
    const int number = std::atoi(argv[3]);
    const std::filesystem::path pack(argv[4]);
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels))) {
        std::cerr << "can't open " << argv[1] << " at " << pixels << " px\n";
        return 1;
    }
    // Size metrics are 26.6 fixed point; adding 63 before the shift rounds up to whole pixels,
    // e.g. 1000 (15.625 px) gives 16. The descender is negative, so it is negated to get the depth
    // below the baseline.
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);

    std::vector<CPage> pages(1);
    std::vector<CGlyph> glyphs;
    int penX = 0, penY = 0, rowHeight = 0;
    for (uint32_t code : CharacterSet()) {
        // Codes the font has no glyph for are skipped, but the space is always loaded so the font
        // gets its advance.
        if (code != 0x20 && FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // Shelf packing: a glyph that would cross the right edge with its padding starts a new row
        // below the tallest glyph of the current row.
        if (penX + w + kPadding > kPageSize) {
            penX = 0;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        // When the row no longer fits vertically, a fresh page is opened and packing restarts at
        // its top-left corner.
        if (penY + h + kPadding > kPageSize) {
            pages.emplace_back();
            penX = penY = rowHeight = 0;
        }
        CPage& page = pages.back();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A source row is bm.pitch bytes long, which may exceed w; the grey coverage
                // becomes alpha over white.
                uint8_t* px = &page.rgba[((penY + y) * kPageSize + penX + x) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = bm.buffer[y * bm.pitch + x];
            }
        // advance.x is 26.6 fixed point; adding 32 rounds to the nearest pixel, e.g. 600 (9.375
        // px) gives 9.
        const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
        CGlyph g{};
        g.code = static_cast<uint16_t>(code);
        g.page = static_cast<uint16_t>(pages.size() - 1);
        g.left = static_cast<int16_t>(-slot->bitmap_left);
        g.right = static_cast<int16_t>(advance - slot->bitmap_left);
        // bitmap_top is the height of the bitmap's top row above the baseline, which fits glyph y
        // = pen y - top.
        g.top = static_cast<int16_t>(slot->bitmap_top);
        g.x = static_cast<int16_t>(penX);
        g.y = static_cast<int16_t>(penY);
        g.w = static_cast<int16_t>(w);
        g.h = static_cast<int16_t>(h);
        glyphs.push_back(g);
        penX += w + kPadding;
        if (h > rowHeight) rowHeight = h;
    }

    std::string fnt;
    // The header is a length byte 7 and the seven-character tag, then six 16-bit fields, then the
    // glyph table.
    fnt.push_back(7);
    fnt += "HGEFN10";
    // The line top lies above the baseline, so it is stored as a negative offset.
    PutInt16(fnt, -ascender);  // line top
    PutInt16(fnt, 0);          // baseline
    PutInt16(fnt, descender);  // line bottom
    PutInt16(fnt, 0);          // glyph spacing
    PutInt16(fnt, static_cast<int>(pages.size()));
    PutInt16(fnt, static_cast<int>(glyphs.size()));
    for (const CGlyph& g : glyphs) {
        for (int v : {int(g.code), int(g.page), int(g.left), int(g.right), int(g.top), int(g.x), int(g.y),
                      int(g.w), int(g.h)})
            PutInt16(fnt, v);
    }

    const std::string n = std::to_string(number);
    // Creates Font and Font/<n> before anything is written, so the pack folder needs no prior
    // layout.
    std::filesystem::create_directories(pack / "Font" / n);
    std::ofstream out(pack / "Font" / (n + ".fnt"), std::ios::binary | std::ios::trunc);
    out.write(fnt.data(), static_cast<std::streamsize>(fnt.size()));
    if (!out) {
        std::cerr << "can't write the font file\n";
        return 1;
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        char name[64];
        // Pages get three-digit numbers, e.g. font 3's second page is 3_001.png.
        std::snprintf(name, sizeof name, "%d_%03zu.png", number, p);
        if (!WritePng((pack / "Font" / n / name).string(), pages[p])) {
            std::cerr << "can't write page " << name << "\n";
            return 1;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
