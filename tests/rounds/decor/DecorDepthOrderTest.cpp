#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rounds/decor/DecorDepthOrder.h"

namespace {

// Three turned sofas, each two columns by four rows, one behind another's right: each hides the
// next but the first and the last stand on each other's diagonal. Whatever order they come in,
// they are drawn the farthest first, and a row of plants each hiding the next takes a step each.
TEST(CDecorDepthOrderTest, ThingsThatHideOneAnotherAreOrderedWhateverOrderTheyComeIn) {
    auto sofa = [](int column, int row) {
        CDecorDepthThing thing;
        thing.box = CDecorDepthBox{column, column + 2, row - 4, row};
        thing.rect = ZQ::CRect{0, 0, 100, 100};
        return thing;
    };
    const std::vector<CDecorDepthThing> sofas = {sofa(23, 27), sofa(25, 24), sofa(27, 23)};
    std::vector<size_t> given = {0, 1, 2};
    do {
        std::vector<CDecorDepthThing> things;
        for (const size_t i : given)
            things.push_back(sofas[i]);
        CDecorDepthOrder order;
        order.Sort(things);
        std::vector<size_t> drawn;
        for (const int32_t i : order.Order())
            drawn.push_back(given[static_cast<size_t>(i)]);
        EXPECT_EQ(drawn, (std::vector<size_t>{0, 1, 2}));
    } while (std::next_permutation(given.begin(), given.end()));

    std::vector<CDecorDepthThing> plants;
    for (int i = 0; i < 30; ++i) {
        CDecorDepthThing plant;
        plant.box = CDecorDepthBox{20 + i, 21 + i, 20 + i / 2, 21 + i / 2};
        plant.rect = ZQ::CRect{10 * i, 0, 10 * i + 15, 20};
        plants.insert(plants.begin(), plant);
    }
    CDecorDepthOrder order;
    order.Sort(plants);
    ASSERT_EQ(order.Order().size(), 30u);
    for (size_t k = 0; k < 30; ++k) {
        EXPECT_EQ(order.Order()[k], static_cast<int32_t>(29 - k));
        EXPECT_EQ(order.Steps()[static_cast<size_t>(order.Order()[k])], static_cast<int32_t>(k));
    }
}

}  // namespace
