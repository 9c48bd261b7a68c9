#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "gui/controls/ButtonControl.h"
#include "gui/manager/GameManager.h"
#include "screens/decor/DecorScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

uint32_t Green(uint32_t rgb) {
    return (rgb >> 8) & 0xFF;
}

// The Decor screen in the living room (Stage1_4) of stage 1, tutorials off; a visited room
// unless a test says otherwise.
class DecorScreenTest : public SortScreensFixture {
protected:
    void SetUp() override {
        SortScreensFixture::SetUp();
        if (IsSkipped()) return;
        Player().stringVars[STRVAR_DECOR_LEVEL] = "Stage1_4";
        Player().visitedDecorRooms = {"1"};
        Var(NUMVAR_MONEY) = 500.0f;
    }
    void TearDown() override {
        round.Reset();
        LevelTable.erase("Stage1_9");
        LevelTable.erase("Stage10_1");
        SortScreensFixture::TearDown();
    }

    CDecorScreen* OpenRoom(const std::string& level = "Stage1_4") {
        Player().stringVars[STRVAR_DECOR_LEVEL] = level;
        round = Open("DecorScreen", "decorate.main");
        return dynamic_cast<CDecorScreen*>(round.Get());
    }
    // A copy of the living room under another name, changed by the test.
    CLevelData& CopyRoom(const std::string& name) {
        CLevelData& copy = LevelTable[name];
        copy = LevelTable.at("Stage1_4");
        copy.name = name;
        return copy;
    }
    ZQ::THolder<ZQ::HGENS::CButtonControl> Button(const std::string& name) {
        return ZQ::THolder<ZQ::HGENS::CButtonControl>(
            dynamic_cast<ZQ::HGENS::CButtonControl*>(round->FindControl(name).Get()));
    }
    bool Shown(const std::string& name) {
        ZQ::THolder<ZQ::HGENS::CButtonControl> button = Button(name);
        return button && button->GetAnimation() && button->GetAnimation()->IsEnabled();
    }

    ZQ::THolder<ZQ::IScreen> round;
};

TEST_F(DecorScreenTest, BuildsTheCatalogueWithItsCategoriesAndOpensTheFirst) {
    CDecorScreen* screen = OpenRoom();
    ASSERT_TRUE(screen && screen->GetField());
    const std::vector<ZQ::THolder<CDecorSelecter>>& strips = screen->GetSelecters();
    ASSERT_EQ(strips.size(), 5u);
    EXPECT_EQ(strips[0]->EntryCount(), 8);
    EXPECT_EQ(strips[1]->EntryCount(), 1);
    EXPECT_EQ(strips[2]->EntryCount(), 2);
    EXPECT_EQ(strips[3]->EntryCount(), 1);
    EXPECT_EQ(strips[4]->EntryCount(), 2);
    EXPECT_EQ(screen->GetCategoryIcons().size(), 5u);
    EXPECT_FALSE(screen->GetCategoryIcons()[0]->IsEnabled());
    ASSERT_TRUE(UntilIdle(200));
    Frame();
    EXPECT_TRUE(screen->GetCategoryIcons()[0]->IsEnabled());
    EXPECT_TRUE(strips[0]->m_open);
    EXPECT_FALSE(strips[1]->m_open);
    EXPECT_EQ(screen->GetField()->m_pickArea.left, 200) << "right of the panel's picture";
    // The room has only its own things: the goal is not reached.
    EXPECT_TRUE(Shown("goal"));
    EXPECT_FALSE(Shown("goal_ok"));
}

TEST_F(DecorScreenTest, AFirstVisitWelcomesThenOpensTheGoalCardOnceAndASecondVisitDoesNot) {
    Player().visitedDecorRooms.clear();
    OpenRoom();
    // Tutorials are off: the room's welcome comes all the same, once.
    ASSERT_TRUE(UntilOnTop("TutorialScreen", 200)) << TopName();
    ASSERT_TRUE(UntilIdle(200));
    Key(HGEK_ENTER);
    ASSERT_TRUE(UntilOnTop("DecorGoalScreen", 200)) << TopName();
    EXPECT_FALSE(IsTutorialUnseen("decor_welcome_1"));
    EXPECT_EQ(Player().visitedDecorRooms, std::vector<std::string>{"1"});
    EXPECT_EQ(ZQ::GetGameProperties()->GetString("DecorRoomName"), L"The living room");
    round.Reset();
    OpenRoom();
    Frames(60);
    EXPECT_EQ(TopName(), "DecorScreen");
}

// The round's buttons hide it before what they open over it: the room stays in view beside the
// menu, the goal card and the pause, and comes back without a black frame.
TEST_F(DecorScreenTest, TheRoomStaysInViewUnderTheMenuTheGoalCardAndThePause) {
    struct CCase {
        const char* what;
        std::function<void()> open;
        const char* overlay;
        std::function<void()> close;
    };
    const CCase cases[] = {
        {"the menu", [&] { Click("menu"); }, "InGameMenuScreen", [&] { Click("exit"); }},
        {"the goal card", [&] { Click("goal"); }, "DecorGoalScreen", [&] { Key(HGEK_ENTER); }},
        {"the pause", [&] { Key(HGEK_ESCAPE); }, "PauseScreen", [&] { Key(HGEK_SPACE); }},
    };
    OpenRoom();
    ASSERT_TRUE(UntilIdle(200));
    Frame();
    // The right wall, beside every card.
    const uint32_t wall = Pixel(720, 250);
    ASSERT_GT(Green(wall), 100u) << std::hex << wall;
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(UntilOnTop(c.overlay)) << TopName();
        EXPECT_EQ(Pixel(720, 250), wall);
        c.close();
        uint32_t darkest = wall;
        bool shownAgain = false;
        ASSERT_GT(UpdateUntil(100,
                              [&] {
                                  if (Green(Pixel(720, 250)) < Green(darkest)) darkest = Pixel(720, 250);
                                  shownAgain |= TopName() == "DecorScreen" && TopTrack() == "_show";
                                  return TopName() == "DecorScreen" && TopTrack() == "_idle";
                              }),
                  0);
        EXPECT_EQ(darkest, wall) << "on the way back: " << std::hex << darkest;
        EXPECT_TRUE(shownAgain) << "hidden before, the screen shows itself again on return";
    }
}

TEST_F(DecorScreenTest, WithoutMoneyThePiggyBankBlinksAndATutorialOpensOnlyWhenTutorialsAreOn) {
    CDecorScreen* screen = OpenRoom();
    ASSERT_TRUE(UntilIdle(200));
    screen->GetField()->m_decorMoney = 10.0f;
    const TDecorItemHolder sofa = screen->GetSelecters()[0]->m_entryItems[0];
    screen->OnItemChosen(sofa);
    ZQ::TSubstitutedContainerPtr pig =
        ZQ::TSubstitutedContainerPtr::From(round->GetAnimation()->FindDrawable("_item_pig").Get());
    EXPECT_EQ(TrackOf(pig->GetSubstituted(0)), "_blink");
    EXPECT_EQ(TopName(), "DecorScreen");
    EXPECT_FALSE(screen->GetField()->m_heldItem);
    Var(NUMVAR_TUTORIALS) = 1.0f;
    screen->OnItemChosen(sofa);
    EXPECT_EQ(TopName(), "TutorialScreen");
}

TEST_F(DecorScreenTest, ARoomWithoutAGoalRunsWithItsGoalButtonsOff) {
    CopyRoom("Stage1_9").goals.clear();
    CDecorScreen* screen = OpenRoom("Stage1_9");
    ASSERT_TRUE(UntilIdle(200));
    EXPECT_FALSE(screen->GetField()->GetGoalCard());
    EXPECT_FALSE(Button("goal")->IsEnabled());
    EXPECT_FALSE(Button("goal_ok")->IsEnabled());
    screen->OnCommand("goal");
    Frames(5);
    EXPECT_EQ(TopName(), "DecorScreen");
}

// A first visit of the last room, the welcome page unseen: the room's box is its welcome, as the
// page would name a goal card the room has not. Its progress, stars and goal star are hidden.
TEST_F(DecorScreenTest, TheLastRoomHidesItsProgressAndAsksForTheBasement) {
    CopyRoom("Stage10_1");
    CDecorScreen* screen = OpenRoom("Stage10_1");
    bool page = false;
    ASSERT_GT(UpdateUntil(300,
                          [&] {
                              page |= TopName() == "TutorialScreen";
                              return TopName() == "WarningScreen" && TopTrack() == "_idle";
                          }),
              0)
        << TopName();
    EXPECT_FALSE(page) << "the welcome on the goal card";
    EXPECT_TRUE(IsTutorialUnseen("decor_welcome_1")) << "kept for a room that has a goal card";
    // Its box says why there is no goal card, as the finished room's box says its own text.
    const wchar_t* text = ZQ::GetGameManager()->GetTopScreen()->GetAnimation()->GetChildText("_item_text");
    EXPECT_EQ(std::wstring(text ? text : L""),
              L"The basement has no goal card:\\nfurnish it just as you like.");
    EXPECT_TRUE(screen->IsLastRoom());
    EXPECT_FALSE(round->GetAnimation()->FindDrawable("_mask")->IsShown());
    for (const char* part : {"_progress", "_star", "_stars"}) {
        ZQ::TSubstitutedContainerPtr slot =
            ZQ::TSubstitutedContainerPtr::From(round->GetAnimation()->FindDrawable(part).Get());
        ASSERT_TRUE(slot && slot->GetSubstituted(0)) << part;
        EXPECT_FALSE(slot->GetSubstituted(0)->IsEnabled()) << part;
    }
    EXPECT_FALSE(Button("goal")->IsEnabled());
    EXPECT_FALSE(Button("goal_ok")->IsEnabled());
}

// The basement's rooms of the pack have no goal card to show: their goal is the box's text, and
// whatever their catalogue sells is on it, so that no page sends the player to a goal button.
TEST_F(DecorScreenTest, TheBasementsGoalIsItsBoxAndTakesWhateverItsCatalogueSells) {
    Var(NUMVAR_STAGE) = 10.0f;
    for (const char* level : {"Stage10_5", "Stage10_6", "Stage10_7"}) {
        SCOPED_TRACE(level);
        CDecorScreen* screen = OpenRoom(level);
        ASSERT_TRUE(screen && screen->GetField());
        const CDecorGoalCard* card = screen->GetField()->GetGoalCard().Get();
        ASSERT_TRUE(card) << "the field needs one";
        EXPECT_EQ(card->GetGoalText(), "decor_basement_goal");
        int offered = 0;
        for (const ZQ::THolder<CDecorSelecter>& strip : screen->GetSelecters())
            for (const TDecorItemHolder& entry : strip->m_entryItems) {
                if (entry->GetPlacement() != DECOR_PLACE_MOVABLE) continue;
                ++offered;
                EXPECT_TRUE(card->MatchesAnyTask(entry)) << entry->GetItemName();
            }
        EXPECT_GT(offered, 0);
        round.Reset();
    }
}

// The goal card names a room as the plans do: the decoration plan's hint and the stars' label of
// the hidden-object plans ("Master bathroom"), the card with an article ("The master bathroom"),
// which fits on it.
TEST_F(DecorScreenTest, TheGoalCardNamesTheRoomAsThePlansDo) {
    auto asOnPlan = [](std::wstring name) {
        if (name.rfind(L"The ", 0) == 0) name = name.substr(4);
        if (!name.empty()) name[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(name[0])));
        return name;
    };
    auto text = [](const std::string& key) {
        const wchar_t* found = ZQ::GetResource()->GetText(key);
        return std::wstring(found ? found : L"<none>");
    };
    // The plan's rooms the sample's stages lead into (content/data/flow.json).
    const struct {
        int room;
        const char* level;
    } cases[] = {{1, "Stage1_4"}, {2, "Stage2_4"}};
    Player().visitedDecorRooms = {"1", "2"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        OpenRoom(c.level);
        ASSERT_TRUE(UntilIdle(200));
        Click("goal");
        ASSERT_TRUE(UntilOnTop("DecorGoalScreen")) << TopName();
        const std::wstring name = ZQ::GetGameProperties()->GetString("DecorRoomName");
        EXPECT_EQ(asOnPlan(name), text("hint_room_" + std::to_string(c.room)));
        EXPECT_EQ(asOnPlan(name), text("plan_stars_room_" + std::to_string(c.room)));
        // The name stands on the card, clear of its frame.
        ZQ::TSubstitutedContainerPtr host =
            ZQ::TSubstitutedContainerPtr::From(Top()->GetAnimation()->FindDrawable("_card").Get());
        const ZQ::TAnimationPtr card = host ? host->GetSubstituted(0) : ZQ::TAnimationPtr();
        ASSERT_TRUE(card);
        const ZQ::CRect panel = *card->FindDrawable("_card")->GetRect();
        const ZQ::CRect title = *card->FindDrawable("_text_room")->GetRect();
        EXPECT_GE(title.left - panel.left, 12) << title.left << " on a card from " << panel.left;
        EXPECT_GE(panel.right - title.right, 12) << title.right << " on a card to " << panel.right;
        round.Reset();
    }
}

TEST_F(DecorScreenTest, AVariantWithNothingToChangeIsNotOffered) {
    CLevelData& copy = CopyRoom("Stage1_9");
    std::erase_if(copy.objects,
                  [](const CLevelObjectData& object) { return object.itemName == "Stage1_4.curtain_01"; });
    CDecorScreen* screen = OpenRoom("Stage1_9");
    EXPECT_EQ(screen->GetSelecters()[4]->EntryCount(), 0);
}

TEST_F(DecorScreenTest, CategoriesTheScreenCannotShowAreSkipped) {
    CLevelData& copy = CopyRoom("Stage1_9");
    copy.shopperCards[1].entries.clear();
    // Seven records for a bar of five buttons.
    copy.shopperCards.push_back(copy.shopperCards[0]);
    copy.shopperCards.push_back(copy.shopperCards[0]);
    CDecorScreen* screen = OpenRoom("Stage1_9");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetCategoryIcons().size(), 4u) << "the one without caption and the two past the bar";
    ASSERT_TRUE(UntilIdle(200));
    screen->OnCategoryButton(9);
    screen->OnCategoryButton(-1);
    Frame();
    EXPECT_TRUE(screen->GetSelecters()[0]->m_open);
}

// Neither the layout's parts nor the level are needed to run: the steps that use them are left out.
TEST_F(DecorScreenTest, RunsWithoutItsLayoutsPartsAndWithoutItsLevel) {
    // Room 9 is a first visit: its welcome, seen before, stays away.
    Player().shownTutorials.push_back("decor_welcome_1");
    for (const char* level : {"Stage1_4", "Stage9_9"}) {
        Player().stringVars[STRVAR_DECOR_LEVEL] = level;
        round = Open("DecorScreen", "loading.main");
        ASSERT_TRUE(round) << level;
        Frames(40);
        EXPECT_EQ(TopName(), "DecorScreen") << level;
        ClickAt(500, 400);
        Frames(10);
        round.Reset();
    }
}

TEST_F(DecorScreenTest, DoneLeadsOnWithNextOnceTheFieldIsAtRest) {
    OpenRoom();
    ASSERT_TRUE(UntilIdle(200));
    ZQ::THolder<ZQ::HGENS::CButtonControl> done = Button("done");
    done->SetEnabled(false);
    round->OnCommand("done");
    Frames(5);
    EXPECT_EQ(CountCommands("DecorScreen next"), 0) << "a disabled done does nothing";
    done->SetEnabled(true);
    Click("done");
    ASSERT_GT(UpdateUntil(50, [&] { return CountCommands("DecorScreen next") == 1; }), 0);
    // The flow leads back to the decoration plan; the room's result is saved.
    ASSERT_TRUE(UntilOnTop("DecorBluePrintScreen", 200)) << TopName();
    EXPECT_EQ(Player().stringVars[STRVAR_LEVEL], "Stage1_4");
    EXPECT_EQ(ZQ::GetGameProperties()->GetInt("ShowArrowInDecor"), 1);
}

TEST_F(DecorScreenTest, TheCoinSwapsTheGoalButtonsWhenItLandsOnTheReplacedOne) {
    auto placed = [](const char* item, int column, int row) {
        return CDecorLayoutRecord{item,  true, (column - row) * 10 + 500, (column + row + 1) * 5 + 40,
                                  false, 0};
    };
    Progress("Stage1_4").decorLayout = {placed("Stage1_4.sofa", 24, 32), placed("Stage1_4.table", 32, 32),
                                        placed("Stage1_4.lamp", 32, 32), placed("Stage1_4.plant", 40, 40),
                                        CDecorLayoutRecord{"Stage1_4.painting", false, 360, 250, false, 0}};
    CDecorScreen* screen = OpenRoom();
    ASSERT_TRUE(UntilIdle(200));
    Frame();
    EXPECT_TRUE(Shown("goal_ok"));
    EXPECT_FALSE(Shown("goal"));
    TDecorItemHolder plant;
    for (const TDecorItemHolder& item : screen->GetField()->m_items)
        if (item->GetItemName() == "Stage1_4.plant") plant = item;
    ASSERT_TRUE(plant);
    screen->GetField()->RemoveItem(plant);
    EXPECT_TRUE(Shown("goal_ok")) << "until the coin lands";
    ASSERT_GT(UpdateUntil(40, [&] { return Shown("goal"); }), 5);
    EXPECT_FALSE(Shown("goal_ok"));
    // The goal reached again: the coin lands on "goal", then flies on to "done".
    screen->GetField()->GetGoalCard()->SetComplete();
    screen->GetField()->UpdateGoalProgress();
    EXPECT_TRUE(screen->GetField()->IsWon());
    ASSERT_GT(UpdateUntil(40, [&] { return Shown("goal_ok"); }), 5);
    EXPECT_FALSE(screen->IsIdle()) << "the coin flies on to done";
    ASSERT_GT(UpdateUntil(60, [&] { return screen->IsIdle(); }), 0);
}

// A press on an entry buys it whether the strip is at rest or on the move: an entry already in
// place while the others still slide in, an entry still sliding in, an entry the row pages past.
// The entry is pressed where it was last drawn and held while it slides on; it is bought once.
TEST_F(DecorScreenTest, APressOnAnEntryBuysItWhileTheStripSlides) {
    struct CCase {
        const char* what;
        int entry;
        // Frames run until the entry is where the case presses it.
        std::function<bool(const CDecorSelecter&)> ready;
        bool pageFirst;
    };
    auto y = [](const CDecorSelecter& strip, int i) {
        return static_cast<int>(strip.m_entryButtons[i]->GetAnimation()->GetPosition()->y);
    };
    const CCase cases[] = {
        {"in place, the strip still opening", 0,
         [&](const CDecorSelecter& s) {
             return s.StateKind() == CDecorSelecter::STATE_OPEN && y(s, 0) == s.m_rowY &&
                    y(s, 6) > s.m_rowY + 100;
         },
         false},
        {"still sliding in", 3,
         [&](const CDecorSelecter& s) { return y(s, 3) < s.m_rowY + 30 && y(s, 3) > s.m_rowY + 10; }, false},
        {"paging by", 2,
         [](const CDecorSelecter& s) { return s.StateKind() == CDecorSelecter::STATE_MOVE_PREV; }, true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDecorScreen* screen = OpenRoom();
        ASSERT_TRUE(screen);
        CDecorSelecter& strip = *screen->GetSelecters()[0];
        ASSERT_GT(UpdateUntil(200, [&] { return strip.m_open; }), 0);
        if (c.pageFirst) {
            ASSERT_GT(UpdateUntil(100, [&] { return strip.StateKind() == CDecorSelecter::STATE_IDLE; }), 0);
            Frames(2);
            const ZQ::CRect& arrow = strip.m_nextArrow->GetRect();
            ClickAt((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
        }
        ASSERT_GT(UpdateUntil(100, [&] { return c.ready(strip); }), 0);
        const ZQ::CRect rect = strip.m_entryButtons[c.entry]->GetRect();
        MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        hge->Input_InjectMouseButton(HGEK_LBUTTON, true);
        Frames(4);
        const TDecorItemHolder pressed = screen->GetField()->m_heldItem;
        hge->Input_InjectMouseButton(HGEK_LBUTTON, false);
        Frames(2);
        EXPECT_EQ(TopName(), "DecorScreen");
        const TDecorItemHolder& held = screen->GetField()->m_heldItem;
        EXPECT_EQ(held ? held->GetItemName() : "", strip.m_entryItems[c.entry]->GetItemName());
        EXPECT_TRUE(held == pressed) << "bought once, on the press";
        EXPECT_FLOAT_EQ(screen->GetField()->m_decorMoney, 500.0f - strip.m_entryItems[c.entry]->GetPrice());
        // Let go, the strip goes on to its place.
        ASSERT_GT(UpdateUntil(100, [&] { return strip.StateKind() == CDecorSelecter::STATE_IDLE; }), 0);
        EXPECT_EQ(y(strip, c.entry), strip.m_rowY);
        round.Reset();
    }
}

// With tutorials on (every page seen but "It does not fit"): the catalogue's presses are the
// catalogue's, and the page comes only after a put-down that fails in the room.
class DecorScreenTutorialTest : public DecorScreenTest {
protected:
    void SetUp() override {
        DecorScreenTest::SetUp();
        if (IsSkipped()) return;
        Var(NUMVAR_TUTORIALS) = 1.0f;
        for (const char* page : {"decor_welcome_1", "decor_welcome_2", "decor_welcome_21", "decor_welcome_3",
                                 "decor_welcome_5", "decor_welcome_6"})
            Player().shownTutorials.push_back(page);
        screen = OpenRoom();
        ASSERT_TRUE(screen && UntilIdle(200));
        // The first strip slid in.
        const CDecorSelecter& strip = *screen->GetSelecters()[0];
        ASSERT_GT(UpdateUntil(100, [&] { return strip.m_open && strip.StateKind() == 1; }), -1);
        // The entries' hit rectangles follow their parts from the next drawn frame on.
        Frames(2);
    }
    // Clicks the entry of the first strip that offers the item.
    void ClickEntry(const std::string& itemName) {
        CDecorSelecter& strip = *screen->GetSelecters()[0];
        for (int i = 0; i < strip.EntryCount(); ++i) {
            if (strip.m_entryItems[i]->GetItemName() != itemName) continue;
            const ZQ::CRect& rect = strip.m_entryButtons[i]->GetRect();
            ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            return;
        }
        ADD_FAILURE() << itemName << " is not offered";
    }
    std::string Held() const {
        const TDecorItemHolder& held = screen->GetField()->m_heldItem;
        return held ? held->GetItemName() : "";
    }

    CDecorScreen* screen = nullptr;
};

TEST_F(DecorScreenTutorialTest, AnotherEntryReplacesThePurchaseInTheHand) {
    ClickEntry("Stage1_4.lamp");
    ASSERT_EQ(Held(), "Stage1_4.lamp");
    Frames(3);
    EXPECT_EQ(Held(), "Stage1_4.lamp") << "bought, not yet put down";
    EXPECT_EQ(TopName(), "DecorScreen");
    ClickEntry("Stage1_4.table");
    EXPECT_EQ(TopName(), "DecorScreen");
    EXPECT_EQ(Held(), "Stage1_4.table");
    EXPECT_FLOAT_EQ(screen->GetField()->m_decorMoney, 420.0f) << "the lamp went back";
    EXPECT_TRUE(IsTutorialUnseen("decor_welcome_4"));
}

TEST_F(DecorScreenTutorialTest, ALampPutDownOnTheFloorSaysWhereALampStands) {
    ClickEntry("Stage1_4.lamp");
    ASSERT_EQ(Held(), "Stage1_4.lamp");
    // Bare floor in the middle of the room, the lamp's anchor at the cell's centre.
    const TDecorItemHolder lamp = screen->GetField()->m_heldItem;
    const ZQ::TPoint<int> at(380 + lamp->m_grabX, 385 + lamp->m_grabY);
    MoveTo(at.x, at.y);
    EXPECT_EQ(TopName(), "DecorScreen");
    ClickAt(at.x, at.y);
    ASSERT_TRUE(UntilOnTop("TutorialScreen")) << TopName();
    EXPECT_FALSE(screen->GetField()->m_heldItem);
    EXPECT_FLOAT_EQ(screen->GetField()->m_decorMoney, 500.0f);
    const wchar_t* text = Top()->GetAnimation()->GetChildText("_text");
    EXPECT_NE(std::wstring(text ? text : L"").find(L"A lamp stands on a table"), std::wstring::npos)
        << (text ? std::string(text, text + std::wcslen(text)) : std::string("no text"));
}

}  // namespace
}  // namespace ScreensTest
