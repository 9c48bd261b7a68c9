#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "tests/framework/scene/ScenePackFixture.h"

namespace ZQ::SceneTest {
namespace {

// Every animation of the sample pack that a screen opens over another lies in its band of
// docs/layers.md, and the roots of the screens they open over stay below the first overlay band:
// an overlay shares the scene of the screen below, so these numbers decide what covers what.
// The pictures of the overlay runs (tests/host/OverlaysRunTest.cpp) show it for the sample flow;
// this table holds every overlay the pack has, also those no run opens. (The yard sale's lesson
// panel is put on its band by the round itself.)
constexpr int kMenus = 10000, kDialogs = 20000, kTutorials = 30000, kWarnings = 40000, kEnd = 50000;

struct CBandCase {
    const char* animation;
    int low, high;  // the band: low <= layer < high
};

using LayerBandsTest = CPackTest;

TEST_F(LayerBandsTest, OverlaysLieInTheirBandsAndScreensBelowThem) {
    const CBandCase cases[] = {
        {"game_menu.in_game", kMenus, kDialogs},
        {"game_menu.pause", kMenus, kDialogs},
        {"game_menu._confirmation", kDialogs, kTutorials},
        {"game_menu._confirm_sort", kDialogs, kTutorials},
        {"game_menu._confirm_replay_sort", kDialogs, kTutorials},
        {"game_menu._confirm_exit", kDialogs, kTutorials},
        {"game_menu._player", kDialogs, kTutorials},
        {"game_menu._confirm_bea_card", kDialogs, kTutorials},
        {"game_menu.windows_decor_goal_card", kDialogs, kTutorials},
        // Messages over a screen of their own: the decoration round's box, the kitchen table's.
        {"Tutorial.tutorial_box", kDialogs, kTutorials},
        {"Kitchen_screen._ring", kDialogs, kTutorials},
        {"main_menu.confirm_screen", kDialogs, kTutorials},
        {"main_menu.new_player_screen", kDialogs, kTutorials},
        {"Tutorial.tutorial_sort", kTutorials, kWarnings},
        {"Tutorial.tutorial_sell", kTutorials, kWarnings},
        {"Tutorial.tutorial_decor", kTutorials, kWarnings},
        {"Tutorial.tutorial_mini", kTutorials, kWarnings},
        {"Tutorial.tutorial_none", kTutorials, kWarnings},
        {"Tutorial.arrow", kTutorials, kWarnings},
        {"game_menu.warning", kWarnings, kEnd},
        {"game_menu.windows_decor_goal_basement", kWarnings, kEnd},
        // The screens the overlays open over, with everything of their own.
        {"main_menu.main", 0, kMenus},
        {"profile.main", 0, kMenus},
        {"new_player.main", 0, kMenus},
        {"options.main", 0, kMenus},
        {"sort.main", 0, kMenus},
        {"progress_map.main_1", 0, kMenus},
        {"interface.sort_panel", 0, kMenus},
        {"interface.pause", 0, kMenus},
        {"decorate.main", 0, kMenus},
        {"Minigame.main", 0, kMenus},
        {"table.main", 0, kMenus},
        {"sell.main", 0, kMenus},
        {"comics.Stage1", 0, kMenus},
    };
    for (const CBandCase& c : cases) {
        SCOPED_TRACE(c.animation);
        THolder<HGENS::CScene> own(new HGENS::CScene);
        TAnimationPtr animation = own->CreateAnimation(c.animation);
        ASSERT_TRUE(animation);
        if (!animation->Play("_show", 1, false)) animation->Play("all", 0, false);
        own->Update(0.0f);
        int low = INT_MAX, high = INT_MIN;
        for (const TDrawablePtr& drawable : own->GetDrawables()) {
            low = std::min(low, drawable->GetLayer());
            high = std::max(high, drawable->GetLayer());
        }
        ASSERT_FALSE(own->GetDrawables().empty());
        EXPECT_GE(low, c.low);
        EXPECT_LT(high, c.high);
        own->Clear();
    }
}

}  // namespace
}  // namespace ZQ::SceneTest
