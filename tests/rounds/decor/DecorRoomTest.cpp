/*
 * Tests of CDecorRoom as the decor round builds it from a level's corner cells: the four screen
 * corners it derives, how the floor and wall textures tile, retexturing a wall in place, a level
 * with too few corner cells, and the drawing order of placed items. Every test runs on the
 * CDecorPackTest fixture, with its kRoom level, scene and helpers for loading the field, running
 * frames and finding placed items.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/LevelTable.h"
#include "rounds/decor/DecorRoom.h"
#include "tests/rounds/decor/DecorFixture.h"

namespace DecorTest {
namespace {

using ZQ::THolder;

using CDecorRoomTest = CDecorPackTest;

TEST_F(CDecorRoomTest, TheFloorLiesBetweenTheTwoCornerCellsAndA128PixelTextureTilesAs102) {
    THolder<CDecorRoom> room = CreateDecorRoom("floor_1", "wall_1");
    room->Build(kRoom, scene, DECOR_WALL_HEIGHT);
    // The corners come as top, bottom, right and left: 240 px apart upright and 480 across,
    // centred on x 500, y 360.
    ASSERT_EQ(room->m_screenCorners.size(), 4u);
    EXPECT_EQ(room->m_screenCorners[0], ZQ::TPoint<int>(500, 240));
    EXPECT_EQ(room->m_screenCorners[1], ZQ::TPoint<int>(500, 480));
    EXPECT_EQ(room->m_screenCorners[2], ZQ::TPoint<int>(740, 360));
    EXPECT_EQ(room->m_screenCorners[3], ZQ::TPoint<int>(260, 360));
    ASSERT_TRUE(room->m_floor && room->m_leftWall && room->m_rightWall);
    // The floor's sides are 268.3 px long; "floor_1" is 128 x 128.
    const float side = std::sqrt(240.0f * 240.0f + 120.0f * 120.0f);
    // The 128 px texture covers 102 px of side, so 268.3 / 102 gives about 2.63 repeats each way.
    EXPECT_NEAR(room->m_floor->m_tilesU, side / 102.0f, 0.01f);
    EXPECT_NEAR(room->m_floor->m_tilesV, side / 102.0f, 0.01f);
    // Only the left wall is checked for the tint; the right one is checked for its upright tiling.
    EXPECT_EQ(room->m_leftWall->m_color, CDecorRoom::kLeftWallTint);
    // A wall lower than its 64 px texture still shows a whole tile upright.
    EXPECT_GE(room->m_rightWall->m_tilesV, 1.0f);
}

TEST_F(CDecorRoomTest, ATextureWithoutSizeKeepsTheTilingAndTheSameNameChangesNothing) {
    THolder<CDecorRoom> room = CreateDecorRoom("floor_1", "wall_1");
    room->Build(kRoom, scene, DECOR_WALL_HEIGHT);
    ASSERT_TRUE(room->m_floor);
    const float u = room->m_floor->m_tilesU;
    // An unknown name gives no texture size, so the tiling worked out at build time stays as it
    // is.
    room->m_floor->SetTexture("no_such_texture");
    EXPECT_FLOAT_EQ(room->m_floor->m_tilesU, u);
    // The holder is kept to compare identity, since a rebuild would put a different surface in
    // m_leftWall.
    const THolder<CRoomSurface> wall = room->m_leftWall;
    const HTEXTURE texture = wall->m_quad.tex;
    // Setting the name the wall already has must leave both the surface and its quad's texture
    // untouched.
    room->SetWallTexture("wall_1", true);
    EXPECT_EQ(room->m_leftWall, wall);
    EXPECT_EQ(wall->m_quad.tex, texture);
    room->SetWallTexture("wall_3", true);
    EXPECT_EQ(room->m_leftWall, wall) << "retextured, not rebuilt";
    EXPECT_NE(wall->m_quad.tex, texture);
}

TEST_F(CDecorRoomTest, ALevelWithOneCornerCellBuildsNoRoomAndNoGrid) {
    // A copy of the kRoom level under its own name, so the shared table entry is not changed for
    // other tests.
    CLevelData& copy = LevelTable["Stage1_8"];
    copy = LevelTable.at(kRoom);
    copy.name = "Stage1_8";
    // Clears the cell at row 43, column 43 of rows 50 cells wide, which leaves the level with a
    // single corner cell.
    copy.gridCells[43 * 50 + 43] = 0;
    LoadField("Stage1_8");
    EXPECT_FALSE(field->m_room->m_floor);
    EXPECT_FALSE(field->m_gridManager);
    EXPECT_EQ(field->m_items.size(), 3u) << "the room's own things are listed all the same";
    // Two frames at (500, 400), with the flag set and then cleared, must run with no floor and no
    // grid manager.
    Frame(500, 400, true);
    Frame(500, 400, false);
    // The copied level is taken out again so later tests see the table as it was.
    LevelTable.erase("Stage1_8");
}

TEST_F(CDecorRoomTest, ItemsFurtherToTheFrontAreDrawnLater) {
    // Plant at (40, 40), sofa at (24, 32), and table and lamp sharing (30, 30), so the last pair
    // is ordered by kind, not by cell.
    Progress().decorLayout = {Placed("Stage1_4.plant", 40, 40), Placed("Stage1_4.sofa", 24, 32),
                              Placed("Stage1_4.table", 30, 30), Placed("Stage1_4.lamp", 30, 30)};
    LoadField();
    Frame(700, 80, false);
    const TDecorItemHolder plant = Listed("Stage1_4.plant");
    const TDecorItemHolder sofa = Listed("Stage1_4.sofa");
    const TDecorItemHolder table = Listed("Stage1_4.table");
    const TDecorItemHolder lamp = Listed("Stage1_4.lamp");
    ASSERT_TRUE(plant && sofa && table && lamp);
    EXPECT_GT(plant->m_layer, sofa->m_layer);
    EXPECT_GT(plant->m_layer, table->m_layer);
    EXPECT_GT(lamp->m_layer, table->m_layer) << "a table takes things on top: drawn first";
    // The list itself is in drawing order.
    for (size_t i = 1; i < field->m_items.size(); ++i)
        EXPECT_LE(field->m_items[i - 1]->m_layer, field->m_items[i]->m_layer);
}

TEST_F(CDecorRoomTest, AFloorCoveringIsDrawnUnderWhatStandsOnIt) {
    // The armchair stands on the carpet; its record comes first.
    Progress().decorLayout = {Placed("Stage1_4.armchair", 37, 40), Placed("Stage1_4.carpet", 36, 40)};
    LoadField();
    Frame(700, 80, false);
    const TDecorItemHolder armchair = Listed("Stage1_4.armchair");
    const TDecorItemHolder carpet = Listed("Stage1_4.carpet");
    ASSERT_TRUE(armchair && carpet);
    EXPECT_LT(carpet->m_layer, armchair->m_layer);
}

}  // namespace
}  // namespace DecorTest
