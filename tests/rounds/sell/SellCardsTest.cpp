/*
 * Tests one shopper card on its own and the list that holds the cards on the panel, over the
 * sample pack set up by CSellPackTest. Cards are made with CreateSellCard on the fixture's scene
 * and driven by Step, which updates the scene before the card, as the fixture's Frame does. Each
 * card is checked through its fields, the named track its animation time lies in, and the clock
 * and card pictures hosted in its child slots. List tests place cards in a CSellCardsList with a
 * fixed rect, record its shown and lost events, and check places, positions, slides and hint
 * picks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "tests/rounds/sell/SellFixture.h"

namespace SellTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

class SellCardsTest : public CSellPackTest {
protected:
    THolder<CSellCard> Card(const CShopperCardData& record) {
        return CreateSellCard("interface.card_1", scene, record);
    }
    // The card's track: the named part of its animation that its time lies in.
    static std::string TrackOf(const THolder<CSellCard>& card) {
        const float now = *card->m_animation->GetTime();
        for (const char* track :
             {"fly", "1", "2", "3", "4", "5", "6", "7", "rotate", "complete", "not_complete"}) {
            THolder<ZQ::INamedPart> part = card->m_animation->GetData()->GetNamedPart(track);
            if (part && now >= part->GetStart() && now < part->GetEnd()) return track;
        }
        return "";
    }
    static TAnimationPtr Hosted(const THolder<CSellCard>& card, const char* child) {
        // The child's drawable is taken as a substituted container, and its first substituted
        // animation is returned; the result is empty when the child is not such a container.
        ZQ::TSubstitutedContainerPtr slot =
            ZQ::TSubstitutedContainerPtr::From(card->m_animation->FindDrawable(child).Get());
        return slot ? slot->GetSubstituted(0) : TAnimationPtr();
    }
    // The frame the clock shows ("all" starts at 0).
    static float ClockAt(const THolder<CSellCard>& card) { return *Hosted(card, "progress")->GetTime(); }
    // dt goes to the card by address, as the field's Update takes it.
    void Step(const THolder<CSellCard>& card, float dt = kFrameMs) {
        scene->Update(dt);
        card->Update(&dt);
    }
    // Sets the active state and visibility directly, so the clock starts without a list and
    // without Fill.
    void Activate(const THolder<CSellCard>& card) {
        card->m_state = CARD_STATE_ACTIVE;
        card->m_animation->SetVisible(true);
    }

    // Value is the card's time in seconds: 7 s spread over the periods gives 1000 ms each, as the
    // first test checks.
    const CShopperCardData seven{"Characters_14.64_b", {{"Stage1_1.toolbox", 2, L"Tools! Quick!"}}, 7.0f};
    const CShopperCardData twoWishes{
        "Characters_14.60_m",
        {{"Stage1_1.radio", 2, L"A radio"}, {"Stage1_1.bicycle", 2, L"A bicycle"}},
        14.0f};
};

// A card of 7 s: its "fly" track, then a period of 1000 ms each, its clock from frame 0 to the
// last; after the seventh it is lost and plays "not_complete" with its cue.
TEST_F(SellCardsTest, ASevenSecondCardChangesPeriodEverySecondAndIsLostAfterTheSeventh) {
    const THolder<CSellCard> card = Card(seven);
    EXPECT_EQ(card->m_state, CARD_STATE_WAITING);
    EXPECT_FALSE(card->m_animation->IsVisible());
    EXPECT_EQ(std::wstring(card->m_animation->GetChildText("_text")), L"Tools! Quick!");
    EXPECT_EQ(ClockAt(card), 0.0f);
    Activate(card);
    int frames = 0;
    // The cap of 100 frames stops the loop if the period never leaves 0; the 500 ms fly track
    // should take 10 frames of 50 ms.
    while (card->m_period == 0 && frames < 100) {
        Step(card);
        ++frames;
    }
    EXPECT_NEAR(frames, 10, 1) << "the 500 ms fly track";
    EXPECT_EQ(TrackOf(card), "1");
    std::vector<int> periodFrames;
    // Seven periods of 20 frames need 140 frames, so 160 is enough; i + 1 is the number of steps
    // taken when the period changed.
    for (int i = 0; i < 160 && card->m_state == CARD_STATE_ACTIVE; ++i) {
        const int before = card->m_period;
        Step(card);
        if (card->m_period != before) periodFrames.push_back(i + 1);
        if (card->m_period == 4 && before == 3) {
            // On entering period 4, three of seven periods are spent, so the clock should stand
            // near 3/7 × 6999 ≈ 2999.6.
            EXPECT_NEAR(ClockAt(card), 3.0f / 7.0f * 6999.0f, 1.0f);
        }
    }
    // One change every 20 frames (1000 ms at 50 ms a frame), the seventh at frame 140, 7 s after
    // the fly track ended.
    EXPECT_EQ(periodFrames, (std::vector<int>{20, 40, 60, 80, 100, 120, 140}));
    EXPECT_EQ(card->m_state, CARD_STATE_LOST);
    EXPECT_EQ(TrackOf(card), "not_complete");
    EXPECT_EQ(Played("05 Card Lost"), 1u);
}

// A card without time: frame 0 of its clock, period 1 for ever, never lost.
TEST_F(SellCardsTest, ACardWithoutTimeIsNeverLost) {
    CShopperCardData timeless = seven;
    timeless.value = 0.0f;
    const THolder<CSellCard> card = Card(timeless);
    Activate(card);
    // 600 frames are 30 s, far beyond the 7 s of the card this one was copied from.
    for (int i = 0; i < 600; ++i)
        Step(card);
    EXPECT_EQ(card->m_state, CARD_STATE_ACTIVE);
    EXPECT_EQ(card->m_period, 1);
    EXPECT_EQ(ClockAt(card), 0.0f);
}

// Served wishes: the card turns to the next one (its clock holds meanwhile), shows one dot less,
// and plays "complete" after the last.
TEST_F(SellCardsTest, ServedWishesTurnTheCardAndTheLastCompletesIt) {
    const THolder<CSellCard> card = Card(twoWishes);
    // The hosted "_card" picture stands at time 100, the start of its track "2", because the card
    // has two wishes.
    EXPECT_EQ(*Hosted(card, "_card")->GetTime(), 100.0f) << "track \"2\": two wishes";
    Activate(card);
    // 30 frames are 1500 ms: past the 500 ms fly track and still in period 1, which the next line
    // asserts.
    for (int i = 0; i < 30; ++i)
        Step(card);
    ASSERT_EQ(card->m_period, 1);
    const float timer = card->m_timer;
    // False while wishes remain; the last served wish returns true at the second call below.
    EXPECT_FALSE(card->Advance());
    EXPECT_EQ(card->m_state, CARD_STATE_TURNING);
    EXPECT_EQ(TrackOf(card), "rotate");
    EXPECT_EQ(std::wstring(card->m_animation->GetChildText("_text")), L"A bicycle");
    EXPECT_EQ(std::wstring(card->m_animation->GetChildText("_text2")), L"A radio");
    EXPECT_EQ(*Hosted(card, "_card")->GetTime(), 0.0f) << "track \"1\"";
    EXPECT_FALSE(card->Advance()) << "a turning card takes no wish";
    int frames = 0;
    while (card->m_state == CARD_STATE_TURNING && frames < 100) {
        Step(card);
        ++frames;
    }
    EXPECT_NEAR(frames, 12, 1) << "the 600 ms rotate track";
    // Across the roughly 12-frame turn, the timer drops by exactly one frame's 50 ms.
    EXPECT_EQ(card->m_timer, timer - kFrameMs) << "no time runs while the card turns but its last frame";
    EXPECT_EQ(TrackOf(card), "1");
    EXPECT_TRUE(card->Advance());
    EXPECT_EQ(card->m_state, CARD_STATE_COMPLETE);
    EXPECT_EQ(TrackOf(card), "complete");
    for (int i = 0; i < 20; ++i)
        Step(card);
    EXPECT_FALSE(card->m_animation->IsVisible());
    EXPECT_EQ(Played("05 Card Lost"), 0u);
}

// Keeps the shopper names in the order the list raised its events.
struct CListEvents {
    void Shown(THolder<CSellCard> card) { shown.push_back(card->GetShopperName()); }
    void Lost(THolder<CSellCard> card) { lost.push_back(card->GetShopperName()); }
    std::vector<std::string> shown;
    std::vector<std::string> lost;
};

// Six cards: four come at once; when the second leaves the third and fourth slide up at 320 px/s
// and the fifth comes into the last place at once.
TEST_F(SellCardsTest, TheListKeepsFourCardsAndRefillsThePlaces) {
    std::vector<CShopperCardData> records;
    // 60 s cards, so none runs out of time while the test plays.
    for (int i = 0; i < 6; ++i)
        records.push_back({"shopper_" + std::to_string(i), {{"Stage1_1.radio", 2, L"A radio"}}, 60.0f});
    TSellCardList cards;
    for (const CShopperCardData& record : records)
        cards.push_back(Card(record));
    CSellCardsList list(&cards);
    // 400 px of height over four places gives 100 px each; place i is centred at x 100 and y 170 +
    // 100 i, so 370 for the third.
    list.m_rect = ZQ::CRect{10, 120, 190, 520};
    CListEvents events;
    list.ShownEvent.Subscribe(&events, &CListEvents::Shown);
    list.LostEvent.Subscribe(&events, &CListEvents::Lost);
    list.Fill();
    EXPECT_EQ(events.shown, (std::vector<std::string>{"shopper_0", "shopper_1", "shopper_2", "shopper_3"}));
    EXPECT_EQ(list.GetVisibleCount(), 4);
    EXPECT_EQ(*cards[2]->m_animation->GetPosition(), TPoint<float>(100.0f, 370.0f));
    EXPECT_EQ(list.FindByShopper("shopper_1"), cards[1]);
    EXPECT_FALSE(list.FindByShopper("shopper_4"));

    // The second card is lost: the event comes once "not_complete" has played.
    cards[1]->m_state = CARD_STATE_LOST;
    // Marks the card lost by hand and plays "not_complete"; the lost event is expected only after
    // 14 to 18 frames.
    cards[1]->Finish(false);
    float dt = kFrameMs;
    for (int i = 0; i < 13 && events.lost.empty(); ++i) {
        scene->Update(dt);
        list.Update(&dt);
    }
    EXPECT_TRUE(events.lost.empty()) << "not before its track has ended";
    for (int i = 0; i < 5 && events.lost.empty(); ++i) {
        scene->Update(dt);
        list.Update(&dt);
    }
    EXPECT_EQ(events.lost, (std::vector<std::string>{"shopper_1"}));
    EXPECT_EQ(list.GetPlace(1), cards[2]);
    EXPECT_EQ(list.GetPlace(3), cards[4]);
    // The fifth card appears straight at the last place (y 470) instead of sliding there.
    EXPECT_EQ(*cards[4]->m_animation->GetPosition(), TPoint<float>(100.0f, 470.0f)) << "no slide";
    EXPECT_EQ(cards[2]->m_target, TPoint<float>(100.0f, 270.0f));
    const float before = cards[2]->m_animation->GetPosition()->y;
    scene->Update(dt);
    list.Update(&dt);
    // 320 px/s over a 50 ms frame is 16 px.
    EXPECT_FLOAT_EQ(before - cards[2]->m_animation->GetPosition()->y, 16.0f) << "320 px/s";
    EXPECT_FALSE(list.IsDone());
}

TEST_F(SellCardsTest, TheHintPicksAnActiveCardWithTimeLeft) {
    TSellCardList cards = {Card(seven), Card(twoWishes)};
    CSellCardsList list(&cards);
    list.m_rect = ZQ::CRect{10, 120, 190, 520};
    // Before Fill no card is on the panel, so nothing can be picked.
    EXPECT_FALSE(list.PickHintCard(0.0f)) << "no card on the panel";
    list.Fill();
    // A fixed seed makes the random picks repeatable; 20 draws should reach both cards.
    ZQ::SRand(7);
    bool sawFirst = false, sawSecond = false;
    for (int i = 0; i < 20; ++i) {
        const THolder<CSellCard> picked = list.PickHintCard(0.0f);
        sawFirst |= picked == cards[0];
        sawSecond |= picked == cards[1];
    }
    EXPECT_TRUE(sawFirst && sawSecond);
    // Period 7 of the 7 s card with 200 ms left is too short for a hint of 1300 ms.
    cards[0]->m_period = 7;
    cards[0]->m_timer = 200.0f;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list.PickHintCard(1300.0f), cards[1]);
    // A turning card is never picked; with a need of 0 ms, the nearly spent 7 s card still
    // qualifies.
    cards[1]->m_state = CARD_STATE_TURNING;
    EXPECT_FALSE(list.PickHintCard(1300.0f));
    EXPECT_EQ(list.PickHintCard(0.0f), cards[0]);
}

}  // namespace
}  // namespace SellTest
