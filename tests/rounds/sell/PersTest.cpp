#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "rounds/sell/PersStates.h"
#include "tests/rounds/sell/CrowdedYard.h"
#include "tests/rounds/sell/SellFixture.h"

namespace SellTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

// Shoppers on a yard of their own: open ground, the road on rows 0 to 3, the grid of the sample
// yard's size on the screen.
class PersTest : public CSellPackTest {
protected:
    void SetUp() override {
        CSellPackTest::SetUp();
        std::vector<int32_t> cells(CGrid::kCellCount, SELL_CELL_FREE);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < CGrid::kSize; ++column)
                cells[static_cast<size_t>(row * CGrid::kSize + column)] = SELL_CELL_ROAD;
        grid = new CGrid({{400.0f, -200.0f}, {1400.0f, 300.0f}}, cells);
    }
    void TearDown() override {
        shoppers.clear();
        grid.Reset();
        CSellPackTest::TearDown();
    }
    THolder<CPers> Shopper(const std::string& name, const TGridCell& cell) {
        THolder<CPers> shopper(new CPers(name, SHOPPER_KIND_CUSTOMER, scene, grid));
        shopper->MoveToCell(cell);
        shoppers.push_back(shopper);
        return shopper;
    }
    void Frames(int count, float dt = kFrameMs) {
        for (int i = 0; i < count; ++i) {
            scene->Update(dt);
            for (const THolder<CPers>& shopper : shoppers)
                shopper->Update(&dt);
        }
    }
    // The codes of a 2 × 2 footprint centred on the cell, row by row.
    std::vector<int32_t> Under(const TGridCell& centre) const {
        std::vector<int32_t> codes;
        for (int row = centre.y - 1; row <= centre.y; ++row)
            for (int column = centre.x - 1; column <= centre.x; ++column)
                codes.push_back(grid->GetCell(column, row));
        return codes;
    }

    THolder<CGrid> grid;
    std::vector<THolder<CPers>> shoppers;
};

const std::vector<int32_t> kShopper(4, SELL_CELL_SHOPPER);
const std::vector<int32_t> kFree(4, SELL_CELL_FREE);

// A shopper's footprint holds its code while it stands; carried, it leaves no cell behind; let
// go, it takes the free cells nearest its foot point.
TEST_F(PersTest, AShopperOccupiesItsCellsUntilCarried) {
    const THolder<CPers> man = Shopper("Characters_14.60_m", TGridCell(20, 20));
    EXPECT_EQ(man->Columns(), 2);
    EXPECT_FLOAT_EQ(man->m_walkSpeed, 1.2f * 35.0f);
    EXPECT_EQ(Under(TGridCell(20, 20)), kShopper);
    // The picture stands 30 px over the foot point, drawn by it.
    const TPoint<float> foot = man->FootPoint(TGridCell(20, 20));
    EXPECT_EQ(*man->m_animation->GetPosition(), TPoint<float>(foot.x, foot.y - 30.0f));
    EXPECT_EQ(man->m_animation->GetLayer(), static_cast<int>(foot.y));
    EXPECT_EQ(man->m_shadow->GetLayer(), static_cast<int>(foot.y) - 1);

    man->SetState(THolder<TPersState>(new CPersDragState));
    EXPECT_EQ(Under(TGridCell(20, 20)), kFree);
    EXPECT_EQ(man->m_animation->GetLayer(), CPers::kDragLayer);
    EXPECT_FALSE(man->m_shadow->IsVisible());
    EXPECT_EQ(Played("26 npc_take"), 1u);

    // Let go 10 cells further on: it stands on the cell under its feet.
    const TPoint<float> there = man->FootPoint(TGridCell(30, 20));
    man->MoveAnimationBy(TPoint<float>(there.x - foot.x, there.y - foot.y));
    man->SetState(THolder<TPersState>(new CPersDropState(false, THolder<CPers>())));
    EXPECT_EQ(man->m_cell, TGridCell(30, 20));
    EXPECT_EQ(Under(TGridCell(30, 20)), kShopper);
    EXPECT_TRUE(man->m_shadow->IsVisible());
    EXPECT_EQ(std::string(man->m_animation->GetName()), "60_m_negation_1b");
    EXPECT_EQ(Played("04 buyer_unsatisf 1"), 1u);
    EXPECT_EQ(Played("25 npc_drop"), 1u);
}

// On the road a shopper is hidden and takes no clicks, its shadow stays; off it, it shows again,
// also when the round shows its shoppers again after a pause.
TEST_F(PersTest, TheRoadHidesAShopper) {
    const THolder<CPers> man = Shopper("Characters_14.60_m", TGridCell(20, 2));
    EXPECT_FALSE(man->m_enabled);
    EXPECT_FALSE(man->m_animation->IsVisible());
    EXPECT_TRUE(man->m_shadow->IsVisible());
    EXPECT_EQ(grid->GetCell(20, 2), SELL_CELL_ROAD) << "road cells keep their code";
    man->SetVisible(true);
    EXPECT_FALSE(man->m_animation->IsVisible()) << "shown again with the others, it stays hidden";
    man->PlayAnimation("_walking_", -1);
    EXPECT_FALSE(man->m_animation->IsVisible()) << "a new look on the road stays hidden";
    man->MoveToCell(TGridCell(20, 6));
    EXPECT_TRUE(man->m_enabled);
    EXPECT_TRUE(man->m_animation->IsVisible());
}

TEST_F(PersTest, TheWayAShopperWalksPicksItsLook) {
    const THolder<CPers> man = Shopper("Characters_14.60_m", TGridCell(20, 20));
    struct {
        int32_t direction;
        const char* look;
        float scaleX;
    } cases[] = {
        {GRID_DIR_COL_MINUS, "60_m_walking_b", 1.0f},
        {GRID_DIR_COL_PLUS, "60_m_walking_a", -1.0f},
        {GRID_DIR_ROW_MINUS, "60_m_walking_b", -1.0f},
        {GRID_DIR_ROW_PLUS, "60_m_walking_a", 1.0f},
    };
    for (const auto& c : cases) {
        man->m_path = {c.direction};
        man->m_pathIndex = 0;
        man->PlayAnimation("_walking_", -1);
        EXPECT_EQ(std::string(man->m_animation->GetName()), c.look) << c.direction;
        EXPECT_EQ(man->m_animation->GetScale()->x, c.scaleX) << c.direction;
    }
}

// Head-on in a lane: the one whose next footprint holds the other's cells stops 200 to 800 ms,
// ends its walking loop, then takes a way round behind itself.
TEST_F(PersTest, ShoppersMeetingHeadOnWaitAndThenGoRound) {
    const THolder<CPers> a = Shopper("Characters_14.60_m", TGridCell(20, 20));
    const THolder<CPers> b = Shopper("Characters_14.61_w", TGridCell(24, 20));
    a->m_path = TGridDirections(6, GRID_DIR_COL_PLUS);
    a->m_pathIndex = -1;
    b->m_path = TGridDirections(6, GRID_DIR_COL_MINUS);
    b->m_pathIndex = -1;
    ZQ::SRand(3);
    float dt = kFrameMs;
    CPers* waiting = nullptr;
    for (int i = 0; i < 100 && !waiting; ++i) {
        scene->Update(dt);
        a->Walk(&dt);
        b->Walk(&dt);
        if (a->m_blockedWait > 0.0f) waiting = a.Get();
        if (b->m_blockedWait > 0.0f) waiting = b.Get();
    }
    ASSERT_TRUE(waiting);
    EXPECT_GE(waiting->m_blockedWait, 200.0f);
    EXPECT_LE(waiting->m_blockedWait, 800.0f);
    const int32_t blockedWay = waiting->GetDirection();
    const TGridDirections before = waiting->m_path;
    const int frames = static_cast<int>(waiting->m_blockedWait / kFrameMs) + 2;
    for (int i = 0; i < frames; ++i) {
        scene->Update(dt);
        waiting->Walk(&dt);
    }
    EXPECT_NE(waiting->m_path, before) << "a way round";
    ASSERT_FALSE(waiting->m_path.empty());
    EXPECT_NE(waiting->m_path.front(), blockedWay);
}

TEST_F(PersTest, WalkingOffIsFasterAndAFollowerKeepsUp) {
    const THolder<CPers> man = Shopper("Characters_14.60_m", TGridCell(20, 20));
    const THolder<CPers> dog(new CPers("Characters_4.9_dog", SHOPPER_KIND_COMPANION, scene, grid));
    dog->MoveToCell(TGridCell(30, 30));
    shoppers.push_back(dog);
    dog->SetState(THolder<TPersState>(new CPersDogState(man)));
    EXPECT_EQ(dog->GetCompanion(), man);
    man->m_leaving = true;
    man->SetState(THolder<TPersState>(new CPersExitState));
    EXPECT_FLOAT_EQ(man->m_animationSpeed, 1.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(dog->m_animationSpeed, 1.4f);
    // It walks off to a road cell and is gone there; the dog follows it off.
    for (int i = 0; i < 1200 && !man->HasLeft(); ++i)
        Frames(1);
    EXPECT_TRUE(man->HasLeft());
    for (int i = 0; i < 1200 && dog->GetStateKind() != PERS_STATE_EXIT; ++i)
        Frames(1);
    EXPECT_EQ(dog->GetStateKind(), PERS_STATE_EXIT);
}

// An idle shopper plays its idle look one to four times, then wanders (or, leaving, walks off).
TEST_F(PersTest, AnIdleShopperLooksAroundOneToFourTimes) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        ZQ::SRand(seed);
        const THolder<CPers> man =
            Shopper("Characters_14.60_m", TGridCell(20, 20 + 3 * static_cast<int>(seed)));
        man->SetState(THolder<TPersState>(new CPersIdleState));
        auto* idle = static_cast<CPersIdleState*>(man->GetState());
        const int repeats = idle->m_repeats;
        EXPECT_GE(repeats, 0);
        EXPECT_LE(repeats, 3);
        int plays = 1;
        TAnimationPtr look = man->m_animation;
        for (int i = 0; i < 400 && man->GetStateKind() == PERS_STATE_IDLE; ++i) {
            float dt = kFrameMs;
            scene->Update(dt);
            man->Update(&dt);
            if (man->m_animation != look) {
                look = man->m_animation;
                if (man->GetStateKind() == PERS_STATE_IDLE) ++plays;
            }
        }
        EXPECT_EQ(plays, repeats + 1) << "seed " << seed;
        EXPECT_EQ(man->GetStateKind(), PERS_STATE_YARD);
    }
}

// Hidden on the road a shopper's look does not play; idle there or let go there, it goes on all
// the same (and does not stand there for the rest of the sale).
TEST_F(PersTest, AShopperHiddenOnTheRoadDoesNotWaitForItsLook) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        ZQ::SRand(seed);
        const THolder<CPers> idle = Shopper("Characters_14.60_m", TGridCell(10, 2));
        idle->SetState(THolder<TPersState>(new CPersIdleState));
        const THolder<CPers> dropped = Shopper("Characters_14.61_w", TGridCell(30, 2));
        dropped->SetState(THolder<TPersState>(new CPersDragState));
        dropped->SetState(THolder<TPersState>(new CPersDropState(false, THolder<CPers>())));
        ASSERT_FALSE(dropped->m_enabled) << "let go on the road";
        // Four looks of at most 2 s each.
        for (int i = 0; i < 200 && idle->GetStateKind() == PERS_STATE_IDLE; ++i)
            Frames(1);
        EXPECT_EQ(idle->GetStateKind(), PERS_STATE_YARD) << "seed " << seed;
        EXPECT_NE(dropped->GetStateKind(), PERS_STATE_DROP) << "seed " << seed;
        shoppers.clear();
    }
}

// The road's halves: without a road cell the shopper stays, with one it goes there.
TEST_F(PersTest, ARoadOfNoneOrOneCellStillLeavesTheShopperSomewhereToBe) {
    std::vector<int32_t> cells(CGrid::kCellCount, SELL_CELL_FREE);
    grid = new CGrid({{400.0f, -200.0f}, {1400.0f, 300.0f}}, cells);
    const THolder<CPers> man = Shopper("Characters_14.60_m", TGridCell(20, 20));
    THolder<CPersRoadState> road(new CPersRoadState);
    man->SetState(THolder<TPersState>(road.Get()));
    road->PickRoadTarget();
    EXPECT_EQ(man->m_cell, TGridCell(20, 20));
    grid->SetCell(22, 20, SELL_CELL_ROAD);
    road->PickRoadTarget();
    EXPECT_EQ(man->m_destination, TGridCell(22, 20));
}

TEST_F(PersTest, APleasedShopperSmiles) {
    const THolder<CPers> man = Shopper("Characters_14.60_m", TGridCell(20, 20));
    man->ShowSatisfaction();
    ASSERT_TRUE(man->m_smile);
    EXPECT_EQ(std::string(man->m_smile->GetName()), "smile_7");
    EXPECT_EQ(std::string(man->m_animation->GetName()), "60_m_pat_1b");
    man->m_leaving = true;
    ZQ::SRand(5);
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        man->ShowSatisfaction();
        seen.push_back(man->m_smile->GetName());
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), "smile_7"), 30) << "a leaving shopper's smile is any";
    // The smile goes once it has played.
    Frames(40);
    EXPECT_FALSE(man->m_smile);
}

// Only the picture takes a press: by its mask with one; a shopper's cells at the grid's edge
// are given back without reaching past it.
TEST_F(PersTest, AShopperIsPressedOnItsPictureAndLeavesTheEdgeCellsBehind) {
    const THolder<CPers> man = Shopper("Characters_14.60_m", TGridCell(20, 20));
    man->m_animation->Refresh();
    const TPoint<int> body(static_cast<int>(man->m_animation->GetPosition()->x),
                           static_cast<int>(man->m_animation->GetPosition()->y) + 10);
    EXPECT_TRUE(man->HitTest(body, true));
    EXPECT_FALSE(man->HitTest(TPoint<int>(body.x - 12, body.y), true)) << "beside the body, inside the box";
    {
        THolder<CPers> edge(new CPers("Characters_14.60_m", SHOPPER_KIND_CUSTOMER, scene, grid));
        edge->MoveToCell(TGridCell(0, 10));
        grid->SetCell(0, 10, 7);
        grid->SetCell(0, 9, 7);
    }
    EXPECT_EQ(grid->GetCell(0, 10), SELL_CELL_FREE);
    EXPECT_EQ(grid->GetCell(0, 9), SELL_CELL_FREE);
}

// A crowded yard (30 customers, 10 companions) with a wanted thing fenced in where nobody can
// stand by it, left to itself for 100 seconds: every shopper's cell in every frame, folded into
// one check value per 10 seconds. The first values, recorded before path searches learnt to skip
// targets out of reach, proved that no shopper walked anywhere else after; these were recorded
// when the yard got its entry cells on the lawn, and hold the walks to them since.
TEST_F(PersTest, ACrowdedYardWalksAsRecorded) {
    MakeCrowdedYard("Stage9_2", true);
    ZQ::SRand(11);
    Load("Stage9_2");
    ASSERT_EQ(sale->m_customers.size(), 30u);
    ASSERT_EQ(sale->m_companions.size(), 10u);
    ASSERT_FALSE(
        sale->m_grid->CanReach(TGridCell(25, 15), TGridCell(kFencedThing.x - 1, kFencedThing.y - 1), 2, 2))
        << "fenced in";
    std::vector<uint64_t> record;
    uint64_t fold = 14695981039346656037ull;  // FNV-1a
    auto mix = [&fold](int32_t value) { fold = (fold ^ static_cast<uint32_t>(value)) * 1099511628211ull; };
    for (int frame = 1; frame <= 2000; ++frame) {
        Frame();
        for (const auto* shoppers : {&sale->m_customers, &sale->m_companions})
            for (const THolder<CPers>& shopper : *shoppers) {
                mix(shopper->m_cell.x);
                mix(shopper->m_cell.y);
            }
        if (frame % 200 == 0) record.push_back(fold);
    }
    const std::vector<uint64_t> recorded = {
        3605459210379562619ull,  16231379484513042383ull, 11381900394735312700ull, 12660938225734339582ull,
        7424559184645310463ull,  13706872117322061994ull, 259495156321076768ull,   4508692244983409304ull,
        10519216406857196135ull, 15987517420578278760ull};
    EXPECT_EQ(record, recorded);
}

}  // namespace
}  // namespace SellTest
