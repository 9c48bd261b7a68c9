/*
 * Tests CSortToolTip and CAnimMessage in the scene of the sort pack fixture. Item builds click
 * objects from level data kept in m_objects. The tests move the tip, which picks a corner variant
 * by the quarter of the screen it lands in. They fill it from an item record and stretch its
 * "_ramka" frame to fit. Further tests check where the on-screen message is placed, which track
 * suffix it picks, and how it leaves the scene after hiding or release.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>

#include "rounds/sort/ToolTip.h"
#include "tests/rounds/sort/SortFixture.h"

namespace SortTest {
namespace {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

class ToolTipTest : public CSortPackTest {
protected:
    THolder<CSortClickObject> Item(const std::string& name) {
        // std::list never moves existing elements on emplace_back, so data given to earlier click
        // objects keeps its address.
        CLevelObjectData& object = m_objects.emplace_back();
        object.itemName = name;
        object.kind = LEVEL_OBJECT_ITEM;
        object.x = 500.0f;
        object.y = 300.0f;
        object.scaleX = object.scaleY = 2.0f;
        object.opacity = 1.0f;
        return CreateSortClickObject(object, scene);
    }
    // A destroyed or removed animation no longer appears among the scene's animations, which is
    // how tests detect removal.
    bool InScene(const TAnimationPtr& animation) const {
        const auto& all = scene->GetAnimations();
        return std::find(all.begin(), all.end(), animation) != all.end();
    }
    static int Width(const TAnimationPtr& animation) {
        ZQ::CRect rect;
        animation->GetBoundingRect(rect);
        return rect.right - rect.left;
    }
    static TAnimationPtr Frame(const TAnimationPtr& tip) { return GetHostedAnimation(tip, "_ramka"); }
    // A missing text becomes "(none)", so a failing comparison prints something instead of
    // building a string from null.
    static std::wstring Text(const TAnimationPtr& animation, const char* name) {
        const wchar_t* text = animation->GetChildText(name);
        return text ? text : L"(none)";
    }

    std::list<CLevelObjectData> m_objects;
};

TEST_F(ToolTipTest, TheQuarterOfTheScreenChoosesTheCorner) {
    THolder<CSortToolTip> tip = CreateSortToolTip("interface.tooltip_left_top", scene);
    ASSERT_TRUE(tip->GetAnimation());
    // A fresh tip stays disabled until it is moved.
    EXPECT_FALSE(tip->GetAnimation()->IsEnabled());
    struct {
        float x, y;
        const char* variant;
    } cases[] = {
        {600, 450, "tooltip_left_top"},    {200, 450, "tooltip_right_top"},
        {600, 150, "tooltip_left_bottom"}, {200, 150, "tooltip_right_bottom"},
        {400, 300, "tooltip_left_top"},    {399, 299, "tooltip_right_bottom"},
    };
    for (const auto& c : cases) {
        TAnimationPtr before = tip->GetAnimation();
        tip->MoveTo(TPoint<float>(c.x, c.y));
        TAnimationPtr now = tip->GetAnimation();
        ASSERT_TRUE(now);
        EXPECT_STREQ(now->GetName(), c.variant) << c.x << ", " << c.y;
        EXPECT_EQ(*now->GetPosition(), TPoint<float>(c.x, c.y));
        EXPECT_TRUE(now->IsEnabled());
        EXPECT_TRUE(tip->m_shown);
        // Every MoveTo builds a new variant animation, so the previous pointer must be gone from
        // the scene.
        EXPECT_FALSE(InScene(before)) << "the old variant is destroyed, even when it is the same";
    }
}

TEST_F(ToolTipTest, AnObjectShowsItsNamePriceAndStory) {
    THolder<CSortToolTip> tip = CreateSortToolTip("interface.tooltip_left_top", scene);
    THolder<CSortClickObject> bicycle = Item("Stage1_1.bicycle");
    tip->MoveTo(TPoint<float>(600.0f, 450.0f));
    const int frameBefore = Width(Frame(tip->GetAnimation()));
    tip->ShowObject(*bicycle);
    TAnimationPtr shown = tip->GetAnimation();
    EXPECT_EQ(Text(shown, "_text_name"), L"Bicycle");
    // An unrepaired item shows a price range; once m_repaired is set below, the price is a single
    // amount and the message is only a space.
    EXPECT_EQ(Text(shown, "_text_price"), L"$20-45");
    EXPECT_EQ(Text(shown, "_text_message"), L"It needs a new chain. ");
    EXPECT_TRUE(shown->IsEnabled());
    EXPECT_TRUE(tip->m_shown);
    // The frame now spans the texts, 30 px more than the tip measured before it was stretched.
    const int frameAfter = Width(Frame(shown));
    EXPECT_GT(frameAfter, frameBefore);
    // Tip and frame widths are measured from bounding rects, so a 2 px tolerance absorbs rounding.
    EXPECT_NEAR(frameAfter, Width(shown), 2);

    bicycle->m_repaired = true;
    // Moving again gives a fresh variant before the repaired item is shown in it.
    tip->MoveTo(TPoint<float>(600.0f, 450.0f));
    tip->ShowObject(*bicycle);
    EXPECT_EQ(Text(tip->GetAnimation(), "_text_price"), L"$45");
    EXPECT_EQ(Text(tip->GetAnimation(), "_text_message"), L" ");
}

TEST_F(ToolTipTest, NothingToSayHidesTheTip) {
    THolder<CSortToolTip> tip = CreateSortToolTip("interface.tooltip_left_top", scene);
    THolder<CSortClickObject> shadow = Item("Stage1_1.tyre_sh");  // displayName "none"
    THolder<CSortClickObject> unknown = Item("no.record");
    // An item whose display name is "none" and a name with no record both leave the tip hidden and
    // disabled.
    for (CSortClickObject* object : {shadow.Get(), unknown.Get()}) {
        tip->MoveTo(TPoint<float>(600.0f, 450.0f));
        tip->ShowObject(*object);
        EXPECT_FALSE(tip->m_shown);
        EXPECT_FALSE(tip->GetAnimation()->IsEnabled());
    }
    // SetShown switches the animation's enabled state directly, with no object needed.
    tip->SetShown(true);
    EXPECT_TRUE(tip->GetAnimation()->IsEnabled());
    tip->SetShown(false);
    EXPECT_FALSE(tip->GetAnimation()->IsEnabled());
}

TEST_F(ToolTipTest, AFrameWithoutWidthIsNotStretched) {
    // A tip whose animation has no "_ramka", and a frame asked for width 0.
    THolder<CSortToolTip> bare = CreateSortToolTip("interface.unknown", scene);
    // A tip with no "_ramka" child ignores FitFrame, and its own scale stays 1.
    bare->FitFrame(100.0f);
    EXPECT_EQ(bare->GetAnimation()->GetScale()->x, 1.0f);
    THolder<CSortToolTip> tip = CreateSortToolTip("interface.tooltip_right_top", scene);
    TAnimationPtr frame = Frame(tip->GetAnimation());
    ASSERT_TRUE(frame);
    // Zero and negative widths leave the frame at scale 1.
    tip->FitFrame(0.0f);
    tip->FitFrame(-5.0f);
    EXPECT_EQ(frame->GetScale()->x, 1.0f);
    tip->FitFrame(64.0f);
    // With a 32 px picture, 64 px gives a horizontal scale of 64 / 32 = 2; the vertical scale is
    // untouched.
    EXPECT_FLOAT_EQ(frame->GetScale()->x, 2.0f) << "the frame picture is 32 px wide";
    EXPECT_EQ(frame->GetScale()->y, 1.0f);
}

TEST_F(ToolTipTest, MessagesStayOnScreenAndPickTheirTracks) {
    THolder<CAnimMessage> message = CreateAnimMessage("interface.screen_mesage", scene);
    TAnimationPtr animation = message->GetAnimation();
    ASSERT_TRUE(animation);
    EXPECT_FALSE(animation->IsEnabled());
    EXPECT_TRUE(message->m_hidden);
    // SetText writes the same string to both "_text" and "_text2".
    message->SetText(L"Wrench");
    EXPECT_EQ(Text(animation, "_text"), L"Wrench");
    EXPECT_EQ(Text(animation, "_text2"), L"Wrench");

    // The ribbon is 180 px wide: at x 780 its right half would stick out by 70 px.
    message->PlaceAt(780.0f, 500.0f);
    // 780 + 90 = 870 overshoots 800, so the ribbon moves to 710 and its right edge lands on 800.
    EXPECT_NEAR(animation->GetPosition()->x, 710.0f, 1.0f);
    EXPECT_EQ(animation->GetPosition()->y, 500.0f);
    EXPECT_NEAR(animation->GetPosition()->x + static_cast<float>(Width(animation)) / 2.0f, 800.0f, 0.01f);
    EXPECT_EQ(message->m_suffix, "");
    message->PlaceAt(300.0f, 300.0f);
    EXPECT_EQ(message->m_suffix, "_d") << "the middle line counts as the upper half";
    message->PlaceAt(300.0f, 301.0f);
    EXPECT_EQ(message->m_suffix, "");
    message->PlaceAt(300.0f, 100.0f);
    EXPECT_EQ(message->m_suffix, "_d");

    // The last PlaceAt was at y 100, so Show plays "_show_d", whose track starts at 800.
    message->Show();
    EXPECT_FALSE(message->m_hidden);
    EXPECT_TRUE(animation->IsEnabled());
    EXPECT_EQ(*animation->GetStartTime(), 800.0f) << "_show_d";
    // Up to 30 updates of 20 ms give the message 600 ms to hide itself.
    for (int i = 0; i < 30 && !message->m_hidden; ++i)
        message->Update(20.0f);
    EXPECT_TRUE(message->m_hidden);
    EXPECT_EQ(*animation->GetStartTime(), 1200.0f) << "_hide_d";
    // The hide track takes the message out of the scene when it ends.
    for (int i = 0; i < 60 && InScene(animation); ++i)
        scene->Update(20.0f);
    EXPECT_FALSE(InScene(animation));
}

TEST_F(ToolTipTest, AReleasedMessageLeavesNothingBehind) {
    // Never shown: gone at once.
    THolder<CAnimMessage> unshown = CreateAnimMessage("interface.screen_mesage", scene);
    TAnimationPtr first = unshown->GetAnimation();
    unshown.Reset();
    EXPECT_FALSE(InScene(first));

    // Still showing: it hides, then the scene drops it.
    THolder<CAnimMessage> showing = CreateAnimMessage("interface.screen_mesage", scene);
    TAnimationPtr second = showing->GetAnimation();
    // At y 450 the suffix is empty, so the release below plays the plain "_hide" track.
    showing->PlaceAt(500.0f, 450.0f);
    showing->Show();
    showing->Update(100.0f);
    showing.Reset();
    // A released message that is still showing stays in the scene until its hide track ends.
    EXPECT_TRUE(InScene(second));
    EXPECT_EQ(*second->GetStartTime(), 400.0f) << "_hide";
    for (int i = 0; i < 60 && InScene(second); ++i)
        scene->Update(20.0f);
    EXPECT_FALSE(InScene(second));
}

}  // namespace
}  // namespace SortTest
