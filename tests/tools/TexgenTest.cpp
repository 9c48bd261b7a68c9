// The drawings of tools/texgen, read through the registry the tool writes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

// Every grid of small pictures: a neighbour's edge must never lie next to a picture, or linear
// filtering draws it as a thin line beside the picture.
TEST(TexgenTest, GridPicturesAreFramedByTheirOwnEdges) {
    struct CGrid {
        const char* name;
        int w, h;
    };
    for (const CGrid& grid :
         {CGrid{"sort_items", 16, 16}, CGrid{"mini_items", 16, 16}, CGrid{"kitchen_items", 16, 16}}) {
        SCOPED_TRACE(grid.name);
        const CTextureDef* def = FindTexture(grid.name);
        ASSERT_NE(def, nullptr);
        const int cellW = grid.w + 2 * kGutter, cellH = grid.h + 2 * kGutter;
        ASSERT_EQ(def->width % cellW, 0);
        ASSERT_EQ(def->height % cellH, 0);
        int mismatches = 0;
        for (int y = 0; y < def->height; ++y)
            for (int x = 0; x < def->width; ++x) {
                const int left = x / cellW * cellW + kGutter, top = y / cellH * cellH + kGutter;
                const int nx = std::clamp(x, left, left + grid.w - 1),
                          ny = std::clamp(y, top, top + grid.h - 1);
                mismatches += def->pixel(x, y) != def->pixel(nx, ny);
            }
        EXPECT_EQ(mismatches, 0) << "gutter pixels that are not their picture's nearest edge";
    }
}

}  // namespace
}  // namespace Texgen
