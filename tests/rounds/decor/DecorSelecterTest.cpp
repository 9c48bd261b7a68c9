/*
 * Tests of CDecorSelecter, the paging strip of item entries on the Decor screen: centring a short
 * strip, paging a long one, slide moves made of sub-pixel frames, price labels and fading of
 * entries the money cannot buy, and closing. The fixture loads the field in SetUp, builds a strip
 * of the given number of entries from a cycle of nine item names, and records every choice through
 * ItemChosenEvent. Each frame updates the strip against the field first and the scene second, with
 * the same milliseconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rounds/decor/DecorSelecter.h"
#include "tests/rounds/decor/DecorFixture.h"

namespace DecorTest {
namespace {

// Strips on the Decor screen's layout: the row starts at x 265, the arrows stand at 215 and 770,
// a slot with its gap is 70 px.
class CDecorSelecterTest : public CDecorPackTest {
public:
    // A null item is recorded as an empty string, so a choice with no item still shows up in the
    // list.
    void OnChosen(TDecorItemHolder item) { chosen.push_back(item ? item->GetItemName() : std::string()); }

protected:
    void SetUp() override {
        CDecorPackTest::SetUp();
        LoadField();
    }
    void TearDown() override {
        // The strip is released before the base fixture's own teardown runs.
        strip.Reset();
        CDecorPackTest::TearDown();
    }

    void MakeStrip(int entries) {
        strip = CreateDecorSelecter("decorate.bt_blue", "decorate.bt_arrow", screen);
        strip->ItemChosenEvent.Subscribe(this, &CDecorSelecterTest::OnChosen);
        const char* names[] = {"sofa",     "table", "lamp",   "armchair", "plant",
                               "painting", "clock", "carpet", "bookcase"};
        // Names repeat every nine entries, so a ten-entry strip holds the sofa twice, at entries 0
        // and 9.
        for (int i = 0; i < entries; ++i)
            strip->AddEntry(CreateDecorItem(Object(std::string("Stage1_4.") + names[i % 9]), scene));
    }
    // The strip's frames as the Decor screen runs them.
    void Run(int frames, float ms = 20.0f) {
        for (int i = 0; i < frames; ++i) {
            strip->Update(field.Get(), ms);
            scene->Update(ms);
        }
    }
    int ButtonX(int i) const {
        return static_cast<int>(
            strip->m_entryButtons[static_cast<size_t>(i)]->GetAnimation()->GetPosition()->x);
    }
    int ButtonY(int i) const {
        return static_cast<int>(
            strip->m_entryButtons[static_cast<size_t>(i)]->GetAnimation()->GetPosition()->y);
    }
    // The click handlers are called directly with an empty control, a zero point and 1, without
    // going through the mouse.
    void ClickNext() { strip->OnNextClick(ZQ::HGENS::TControlPtr(), ZQ::TPoint<int>(), 1); }
    void ClickPrev() { strip->OnPrevClick(ZQ::HGENS::TControlPtr(), ZQ::TPoint<int>(), 1); }

    ZQ::THolder<CDecorSelecter> strip;
    std::vector<std::string> chosen;
};

TEST_F(CDecorSelecterTest, AShortStripIsCentredBetweenItsArrowsWhichStayHidden) {
    MakeStrip(3);
    // A pitch of 70 is one slot plus its gap.
    ASSERT_EQ(strip->Pitch(), 70);
    strip->Open();
    Run(60);
    EXPECT_EQ(strip->StateKind(), CDecorSelecter::STATE_IDLE);
    // With three entries the middle one sits halfway between the arrows: (215 + 770) / 2 = 492 in
    // integer division.
    EXPECT_EQ(ButtonX(1), (215 + 770) / 2);
    EXPECT_EQ(ButtonX(0), ButtonX(1) - 70);
    EXPECT_EQ(ButtonY(2), strip->m_rowY);
    // All entries fit, so there is nothing to page to and the next arrow stays hidden.
    EXPECT_FALSE(strip->m_nextArrow->GetAnimation()->IsEnabled());
}

TEST_F(CDecorSelecterTest, ALongStripPagesOneEntryAClickAndTwoQuickClicksMoveTwoPitches) {
    MakeStrip(10);
    strip->Open();
    Run(60);
    // Ten entries start at the row's left end, x 265, and need the next arrow.
    EXPECT_EQ(ButtonX(0), 265);
    EXPECT_TRUE(strip->m_nextArrow->GetAnimation()->IsEnabled());
    ClickNext();
    Run(30);
    EXPECT_EQ(strip->m_firstVisible, 1);
    EXPECT_EQ(ButtonX(1), 265);
    // After one step entries 1 to 7 are shown and entry 0 is not, so seven slots fit: 265 to 685
    // at 70 px each.
    EXPECT_TRUE(strip->m_entryButtons[7]->IsEnabled());
    EXPECT_FALSE(strip->m_entryButtons[0]->IsEnabled());
    ClickNext();
    // One frame between the clicks lets the second click arrive while the first slide is still
    // under way.
    Run(1);
    ClickNext();
    Run(30);
    EXPECT_EQ(strip->m_firstVisible, 3);
    EXPECT_EQ(ButtonX(3), 265) << "the interrupted move still ended one pitch on";
    ClickNext();
    Run(30);
    // With seven visible, ten entries can start no later than entry 3 (10 - 7), so a further click
    // changes nothing.
    EXPECT_EQ(strip->m_firstVisible, 3) << "the last page";
    // Five clicks back from entry 3 take three steps and then stop at entry 0.
    for (int i = 0; i < 5; ++i) {
        ClickPrev();
        Run(30);
    }
    EXPECT_EQ(strip->m_firstVisible, 0);
    EXPECT_EQ(ButtonX(0), 265);
}

TEST_F(CDecorSelecterTest, FramesShorterThanAPixelStillSlideTheStripIn) {
    MakeStrip(2);
    strip->Open();
    // 1 ms frames move 0.7 px each: the fraction is carried, so the strip arrives.
    Run(600, 1.0f);
    EXPECT_EQ(strip->StateKind(), CDecorSelecter::STATE_IDLE);
    EXPECT_EQ(ButtonY(1), strip->m_rowY);
}

TEST_F(CDecorSelecterTest, PricesShowAsAWideStreamWritesThemAndUnaffordableEntriesFadeButFire) {
    MakeStrip(3);
    // The price label is written when the entry is added, before the strip opens.
    EXPECT_EQ(std::wstring(strip->m_entryButtons[0]->GetAnimation()->GetChildText("_text")), L"$150");
    field->m_decorMoney = 50.0f;
    strip->Open();
    Run(60);
    // With 50 to spend, the 150 sofa fades to opacity 0.2 while the 40 lamp keeps its normal look.
    EXPECT_EQ(strip->m_entryItems[0]->m_look, DECOR_LOOK_FADED) << "the sofa costs 150";
    EXPECT_FLOAT_EQ(*strip->m_entryItems[0]->GetAnimation()->GetOpacity(), 0.2f);
    EXPECT_EQ(strip->m_entryItems[2]->m_look, DECOR_LOOK_NORMAL) << "the lamp costs 40";
    // A click on a faded entry still raises ItemChosenEvent with that item.
    strip->OnEntryClick(ZQ::HGENS::TControlPtr(strip->m_entryButtons[0].Get()), ZQ::TPoint<int>(), 1);
    EXPECT_EQ(chosen, std::vector<std::string>{"Stage1_4.sofa"});
    field->m_decorMoney = 500.0f;
    // The look follows the money on the next update: with 500 the sofa is back to full opacity.
    Run(1);
    EXPECT_FLOAT_EQ(*strip->m_entryItems[0]->GetAnimation()->GetOpacity(), 1.0f);
}

TEST_F(CDecorSelecterTest, ClosingSlidesTheEntriesDownAndHidesThem) {
    MakeStrip(3);
    strip->Open();
    Run(60);
    // The close state is set directly; 30 frames of 20 ms bring the strip back to idle.
    strip->SetState(ZQ::THolder<TDecorSelecterState>(new CDecorSelecterCloseState));
    Run(30);
    EXPECT_EQ(strip->StateKind(), CDecorSelecter::STATE_IDLE);
    // Closed entries rest 80 px below the row and are disabled.
    EXPECT_EQ(ButtonY(0), strip->m_rowY + 80);
    EXPECT_FALSE(strip->m_entryButtons[0]->GetAnimation()->IsEnabled());
}

}  // namespace
}  // namespace DecorTest
