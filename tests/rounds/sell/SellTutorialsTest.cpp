#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellTutorials.h"
#include "tests/rounds/sell/SellFixture.h"

namespace SellTest {
namespace {

using ZQ::THolder;
using ZQ::TPoint;
using Names = std::vector<std::string>;

class SellTutorialsTest : public CSellPackTest {
protected:
    void SetUp() override {
        CSellPackTest::SetUp();
        Vars()[NUMVAR_TUTORIALS] = 1.0f;
    }
    static Names Queued() {
        Names names;
        for (const CTutorialPage& page : TutorialPageQueue)
            names.push_back(page.pageName);
        return names;
    }
    static bool Seen(const std::string& page) {
        const std::vector<std::string>& shown = GetCurrentProfile().shownTutorials;
        return std::find(shown.begin(), shown.end(), page) != shown.end();
    }
};

// The pages wait for their moment: the welcome comes when the cards do, a card already lost brings
// the time and hint pages along; the field stops while they are up.
TEST_F(SellTutorialsTest, PagesComeWhenTheirConditionHolds) {
    Load();
    ASSERT_EQ(sale->m_tutorialHelpers.size(), 5u);
    ASSERT_TRUE(sale->m_dndTutorial);
    sale->m_shoppersLost = 1;
    PastOpening();
    EXPECT_EQ(Queued(), (Names{"sell_welcome", "sell_time", "sell_hint"})) << "the cards still fly in";
    EXPECT_FALSE(sale->IsActive());
    EXPECT_FLOAT_EQ(sale->m_tutorialPause, 5000.0f);
    // Seen pages make no helpers.
    GetCurrentProfile().shownTutorials = {"sell_welcome", "sell_cards",    "sell_time",
                                          "sell_hint",    "sell_two_step", "sell_dnd"};
    Load();
    EXPECT_TRUE(sale->m_tutorialHelpers.empty());
    EXPECT_FALSE(sale->m_dndTutorial);
}

TEST_F(SellTutorialsTest, TheShopperExitPageJumpsTheQueue) {
    Load();
    PastOpening();
    ClearTutorialPageQueue();
    QueueTutorialPage("sell_cards", true, TPoint<int>(10, 10), false);
    const THolder<CPers> man = sale->m_customers[0];
    man->m_leaving = true;
    man->SetState(THolder<TPersState>(new CPersExitState));
    // Pressed, the leaving shopper shows its page first and is not picked up.
    const TPoint<float>* at = man->m_animation->GetPosition();
    ZQ::GetMouse()->SetPosition(at->x, at->y + 10.0f);
    ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT);
    sale->m_tutorialPause = 100000.0f;  // no other page now
    Frame();
    EXPECT_EQ(Queued(), (Names{"sell_shopper_exit", "sell_cards"}));
    EXPECT_NE(man->GetStateKind(), PERS_STATE_DRAG);
    EXPECT_FALSE(sale->IsActive());
    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
}

// The drag-and-drop lesson: its panel in the top right corner on the tutorial layers, an arrow on
// the first card's customer (following it while it is dragged) and one on its thing; once that
// card is no longer active the lesson hides and counts as seen.
TEST_F(SellTutorialsTest, TheDragAndDropLessonFollowsItsCardAndHidesWhenItTurns) {
    GetCurrentProfile().shownTutorials = {"sell_welcome", "sell_cards", "sell_time", "sell_hint",
                                          "sell_two_step"};
    Load();
    PastOpening();
    Frame();
    const THolder<CDndTutorial> lesson = sale->m_dndTutorial;
    ASSERT_TRUE(lesson && lesson->IsShowing());
    EXPECT_EQ(lesson->m_panel->GetLayer(), 30000);
    EXPECT_EQ(lesson->m_firstArrow->GetLayer(), 30001);
    ZQ::CRect box;
    lesson->m_panel->GetBoundingRect(box);
    EXPECT_EQ(box.right, 814) << "its clear margin off the right edge";
    EXPECT_LE(box.top, -10) << "and off the top";
    // Each arrow comes from the far side of its target, pointing towards the panel: its body,
    // which trails back from the target, never lies over the lesson's words. A customer carried
    // under the panel is pointed at from below its lower edge.
    const TPoint<float> centre((box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f);
    const auto pointsTowardsPanel = [&](const ZQ::TAnimationPtr& arrow) {
        const TPoint<float> at = *arrow->GetPosition();
        return std::cos(arrow->GetAngle()) * (centre.x - at.x) +
                   std::sin(arrow->GetAngle()) * (centre.y - at.y) >
               0.0f;
    };
    const THolder<CPers> man = Customer("Characters_14.60_m");
    const struct {
        TPoint<float> customer, arrow;
    } places[] = {
        {{500.0f, 400.0f}, {500.0f, 400.0f}},
        {centre, {centre.x, static_cast<float>(box.bottom)}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << place.customer.x << "," << place.customer.y);
        man->m_animation->SetPosition(place.customer);
        Frame();
        EXPECT_EQ(*lesson->m_firstArrow->GetPosition(), place.arrow);
        EXPECT_TRUE(pointsTowardsPanel(lesson->m_firstArrow)) << lesson->m_firstArrow->GetAngle();
    }
    EXPECT_EQ(*lesson->m_secondArrow->GetPosition(), *Good("Stage1_1.radio")->m_animation->GetPosition());
    EXPECT_TRUE(pointsTowardsPanel(lesson->m_secondArrow)) << lesson->m_secondArrow->GetAngle();
    EXPECT_FALSE(Seen("sell_dnd"));
    sale->UseHint();
    EXPECT_EQ(Vars()[NUMVAR_HINTS], 5.0f) << "no hint while the lesson shows";

    sale->m_cardsList->FindByShopper("Characters_14.60_m")->m_state = CARD_STATE_TURNING;
    Frame();
    EXPECT_FALSE(lesson->IsShowing());
    EXPECT_FALSE(lesson->m_firstArrow);
    EXPECT_TRUE(Seen("sell_dnd")) << "seen even without a sale";
    for (int i = 0; i < 20 && sale->m_dndTutorial; ++i)
        Frame();
    EXPECT_FALSE(sale->m_dndTutorial) << "let go once its panel has hidden";
}

// The first sale hides the lesson as well.
TEST_F(SellTutorialsTest, TheFirstSaleEndsTheLesson) {
    GetCurrentProfile().shownTutorials = {"sell_welcome", "sell_cards", "sell_time", "sell_hint",
                                          "sell_two_step"};
    Load();
    PastOpening();
    Frame();
    ASSERT_TRUE(sale->m_dndTutorial && sale->m_dndTutorial->IsShowing());
    const THolder<CPers> man = Customer("Characters_14.60_m");
    man->m_animation->SetPosition(*Good("Stage1_1.radio")->m_animation->GetPosition());
    sale->ServeShopper(man);
    EXPECT_FALSE(sale->m_dndTutorial->m_item) << "the sold thing is let go";
    Frame();
    EXPECT_FALSE(sale->m_dndTutorial && sale->m_dndTutorial->IsShowing());
    EXPECT_TRUE(Seen("sell_dnd"));
}

}  // namespace
}  // namespace SellTest
