/*
 * Checks the game's utility functions against tables of inputs and expected results: number and
 * time formatting, power-of-two rounding, trimming and wide/narrow conversion, stage-number
 * parsing, stepwise movement, and tutorial checks against the global players record.
 * GameUtilsPackTest attaches the built sample pack and loads its resources in SetUp, gives each
 * test a fresh scene, and undoes this in reverse order in TearDown. The pack tests place the
 * pack's animations and check marker rectangles, text inside substituted containers, fitting to a
 * size, a wide format argument, resource look-up and random smile names.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/base/Random.h"
#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/scene/Scene.h"
#include "game/GameData.h"
#include "game/GameUtils.h"
#include "platform/Log.h"

namespace {

// FormatNumber rounds to the nearest whole number, so 12.4 gives 12, 12.6 gives 13 and -3.2 gives
// -3.
TEST(GameUtilsTest, NumbersAndTimes) {
    EXPECT_EQ(FormatNumber(12.4f), L"12");
    EXPECT_EQ(FormatNumber(12.6f), L"13");
    EXPECT_EQ(FormatNumber(0.0f), L"0");
    EXPECT_EQ(FormatNumber(-3.2f), L"-3");
    std::wstring out = L"old";
    // The text is replaced, not appended to: "old" is gone afterwards.
    FormatNumberTo(out, 1500.0f);
    EXPECT_EQ(out, L"1500");

    // Minutes have no upper bound (6000 seconds gives "100:00"), and negative seconds show as
    // "00:00".
    const struct {
        int seconds;
        const wchar_t* text;
    } times[] = {{0, L"00:00"},   {59, L"00:59"},    {61, L"01:01"},
                 {600, L"10:00"}, {6000, L"100:00"}, {-5, L"00:00"}};
    for (const auto& t : times)
        EXPECT_EQ(FormatTime(t.seconds), t.text) << t.seconds;

    // The smallest power of two not below n. Zero and negative n give 1, and anything above 2^30
    // stays at 2^30, the largest power that an int holds.
    const struct {
        int n, power;
    } powers[] = {{1, 1},
                  {2, 2},
                  {3, 4},
                  {512, 512},
                  {600, 1024},
                  {513, 1024},
                  {0, 1},
                  {-7, 1},
                  {(1 << 30) + 1, 1 << 30},
                  {0x7FFFFFFF, 1 << 30}};
    for (const auto& p : powers)
        EXPECT_EQ(NextPowerOfTwo(p.n), p.power) << p.n;
}

TEST(GameUtilsTest, Texts) {
    // The return value says whether anything was removed, so a second trim of the same text
    // returns false.
    std::wstring text = L"  Ann  ";
    EXPECT_TRUE(TrimBlanks(text));
    EXPECT_EQ(text, L"Ann");
    EXPECT_FALSE(TrimBlanks(text));
    text = L"    ";
    EXPECT_TRUE(TrimBlanks(text));
    EXPECT_EQ(text, L"");
    // Only spaces count as blanks, so the tabs stay and nothing changes.
    text = L"\tAnn\t";
    EXPECT_FALSE(TrimBlanks(text)) << "only spaces are blanks";

    // Only one of the two "_F" is removed, and a missing substring leaves the text as it was.
    EXPECT_EQ(EraseSubstring("_F", "chair_F_F"), "chair_F");
    EXPECT_EQ(EraseSubstring("_back", "chair"), "chair");

    std::wstring wide;
    // The two UTF-8 bytes C3 AB become the single wide character U+00EB.
    ToWideString("Zo\xC3\xAB", wide);
    EXPECT_EQ(wide, L"Zo\u00EB");
    std::string narrow = "old";
    ToNarrowString(narrow, L"Zo\u00EB");
    EXPECT_EQ(narrow, "Zo\xC3\xAB");
    ToNarrowString(narrow, L"");
    EXPECT_EQ(narrow, "");
    // 256 characters still convert, while 300 give an empty string, so the limit lies between
    // those lengths.
    ToNarrowString(narrow, std::wstring(256, L'a'));
    EXPECT_EQ(narrow.size(), 256u);
    ToNarrowString(narrow, std::wstring(300, L'a'));
    EXPECT_EQ(narrow, "") << "longer than the conversion buffer";
    // Conversion stops at the embedded null character, so only "ab" is kept.
    ToNarrowString(narrow, std::wstring(L"ab\0cd", 5));
    EXPECT_EQ(narrow, "ab");

    const struct {
        const char* name;
        const char* digits;
    } stages[] = {{"Stage3_2", "3"}, {"Stage10_4", "10"}, {"", ""},
                  {"Stage", ""},     {"Stage7", "7"},     {"Stage12", "12"}};
    for (const auto& s : stages)
        EXPECT_EQ(GetStageNumberText(s.name), s.digits) << s.name;
}

// Each call moves along y first. In the call where y arrives, x also moves a full step, so (0,8)
// goes to (4,10). True is returned only when the point is at the target.
TEST(GameUtilsTest, MoveTowardsGoesVerticallyFirst) {
    ZQ::TPoint<float> current(0, 0);
    const ZQ::TPoint<float> target(10, 10);
    const ZQ::TPoint<float> path[] = {{0, 4}, {0, 8}, {4, 10}, {8, 10}};
    for (const auto& expected : path) {
        EXPECT_FALSE(MoveTowards(target, current, 4));
        EXPECT_EQ(current, expected);
    }
    EXPECT_TRUE(MoveTowards(target, current, 4));
    EXPECT_EQ(current, target);

    // 30 to 0 with a step of 25 stops y at 5 and leaves x at 20, because x does not move until y
    // arrives.
    current = {20, 30};
    EXPECT_FALSE(MoveTowards({0, 0}, current, 25));
    EXPECT_EQ(current, ZQ::TPoint<float>(20, 5));

    // A zero or negative step puts the point on the target at once.
    for (float step : {0.0f, -3.0f}) {
        current = {1, 2};
        EXPECT_TRUE(MoveTowards(target, current, step)) << "a step that cannot arrive arrives at once";
        EXPECT_EQ(current, target);
    }
}

TEST(GameUtilsTest, TutorialsSeenByTheCurrentPlayer) {
    // The global record is emptied before and after, so neither earlier tests nor later ones see
    // Ann.
    PlayersRecord = {};
    PlayersRecord.currentName = L"Ann";
    PlayersRecord.profiles[L"Ann"].shownTutorials = {"sort_1"};
    EXPECT_FALSE(IsTutorialUnseen("sort_1"));
    EXPECT_TRUE(IsTutorialUnseen("sell_1"));
    PlayersRecord = {};
}

// The sample pack's animations in a scene, without a window.
class GameUtilsPackTest : public ::testing::Test {
protected:
    // The pack must be attached before Load, since the resources are read from it.
    void SetUp() override {
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        resource = ZQ::HGENS::CResource::Instance();
        ASSERT_TRUE(resource->Load());
        scene = new ZQ::HGENS::CScene;
    }
    // The scene is emptied while the resources its animations use are still loaded. The text table
    // is emptied too, so the next test's Load starts without texts.
    void TearDown() override {
        scene->Clear();
        scene.Reset();
        resource->UnloadAll();
        ZQ::HGENS::GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
    }
    // Update(0) after SetXY applies the position before a test measures. On a miss the failure
    // does not stop the test, and the empty pointer is returned.
    ZQ::TAnimationPtr Animation(const std::string& name, float x, float y) {
        ZQ::TAnimationPtr animation = scene->CreateAnimation(name);
        EXPECT_TRUE(animation) << name;
        if (animation) {
            animation->SetXY(x, y);
            // Zero time, so any frame-based content stays at its start.
            animation->Update(0.0f);
        }
        return animation;
    }

    ZQ::HGENS::CEngineRef hge;
    ZQ::THolder<ZQ::HGENS::CResource> resource;
    ZQ::THolder<ZQ::HGENS::CScene> scene;
};

TEST_F(GameUtilsPackTest, MarkerRectAroundADrawable) {
    ZQ::TAnimationPtr host = Animation("scene_tests.host", 100, 200);
    ASSERT_TRUE(host);
    EXPECT_EQ(GetMarkerRect(host, "_slot"), (ZQ::CRect{110, 150, 210, 250})) << "the slot is 60 px right";
    // The marker's centre sits 60 px right of the host. With scale 0.5 by 2 the centre moves to x
    // 130, and the 100 × 100 rectangle becomes 50 wide and 200 high: {105, 100, 155, 300}.
    host->SetScaleXY(0.5f, 2.0f);
    host->Update(0.0f);
    EXPECT_EQ(GetMarkerRect(host, "_slot"), (ZQ::CRect{105, 100, 155, 300}));
    // A missing marker and an empty animation both give an empty rectangle rather than failing.
    EXPECT_EQ(GetMarkerRect(host, "_missing"), ZQ::CRect{});
    EXPECT_EQ(GetMarkerRect(ZQ::TAnimationPtr(), "_slot"), ZQ::CRect{});
}

TEST_F(GameUtilsPackTest, TextOfASubstitutedAnimation) {
    ZQ::TAnimationPtr panel = Animation("menu.panel", 400, 300);
    ASSERT_TRUE(panel);
    ZQ::TSubstitutedContainerPtr ok;
    QuerySubstitutedContainer(panel->FindDrawable("_item_ok"), ok);
    ASSERT_TRUE(ok);
    ZQ::TAnimationPtr button = ok->GetSubstituted(0);
    ASSERT_TRUE(button);

    // Writes into the child "_text" of the animation at substitution index 0 inside the container
    // "_item_ok" of the panel.
    SetChildText(panel, L"Yes", 0, "_text", "_item_ok");
    EXPECT_STREQ(button->GetChildText("_text"), L"Yes");
    // Missing links change nothing.
    SetChildText(panel, L"No", 1, "_text", "_item_ok");
    // The three calls change nothing: a missing index, a missing container and an empty panel.
    SetChildText(panel, L"No", 0, "_text", "_item_missing");
    SetChildText(ZQ::TAnimationPtr(), L"No", 0, "_text", "_item_ok");
    EXPECT_STREQ(button->GetChildText("_text"), L"Yes");

    // Addressing drawables by position instead of by name. Going over all of them reaches the
    // button's container.
    for (unsigned i = 0; i < panel->GetDrawableCount(); ++i)
        SetChildTextAt(panel, L"All", 0, "_text", i);
    EXPECT_STREQ(button->GetChildText("_text"), L"All");

    // An empty drawable resets the output pointer, so ok is empty afterwards.
    QuerySubstitutedContainer(ZQ::TDrawablePtr(), ok);
    EXPECT_FALSE(ok);
}

TEST_F(GameUtilsPackTest, FitShrinksTheLargerSideOnly) {
    ZQ::TAnimationPtr panel = Animation("menu.panel", 400, 300);
    ASSERT_TRUE(panel);
    ZQ::CRect rect;
    panel->GetBoundingRect(rect);
    const int side = std::max(rect.right - rect.left, rect.bottom - rect.top);
    ASSERT_GT(side, 100);

    // A size larger than the bigger side leaves the scale at 1.
    FitAnimationToSize(static_cast<float>(side + 10), panel);
    EXPECT_EQ(panel->GetScale()->x, 1.0f) << "already small enough";

    // Half the bigger side scales both axes by 0.5, keeping the proportions.
    FitAnimationToSize(static_cast<float>(side) / 2, panel);
    EXPECT_FLOAT_EQ(panel->GetScale()->x, 0.5f);
    EXPECT_FLOAT_EQ(panel->GetScale()->y, 0.5f);
}

TEST_F(GameUtilsPackTest, TextsTakeAPlayersNameAsAWideArgument) {
    wchar_t text[64];
    // The pack's text is a format string whose argument is a wide string, so a non-Latin name
    // fills it.
    std::swprintf(text, 64, resource->GetText("Welcome_player"), L"Zo\u00EB");
    EXPECT_STREQ(text, L"Welcome, Zo\u00EB!");
}

TEST_F(GameUtilsPackTest, ResourcesAndRandomSmiles) {
    // One look-up, for a name with its module or without (any module's), whichever form of
    // string it comes in; it expects misses, so it logs none.
    const struct {
        const char* name;
        bool known;
    } names[] = {{"menu.panel", true},     {"panel", true},          {"menu.no_such_thing", false},
                 {"nothing.panel", false}, {"no_such_thing", false}, {"", false}};
    // A fresh capture for each name, so a line logged for one name is not counted against the
    // next.
    for (const auto& c : names) {
        ZQ::Platform::CLogCapture log;
        EXPECT_EQ(HasResource(c.name), c.known) << c.name;
        EXPECT_EQ(HasResource(std::string(c.name)), c.known) << c.name;
        EXPECT_TRUE(log.Lines().empty()) << c.name << ": " << log.Lines().front();
    }

    // The pack's own smiles are taken out first, so that the test decides which there are.
    auto& module = resource->SelectModule("interface").Get();
    for (int n = 0; n < 10; ++n)
        module.erase("smile_" + std::to_string(n));
    std::string smile = "old";
    GetRandomSmileName(smile);
    EXPECT_EQ(smile, "") << "no smiles";

    // smile_3 is left out. With seed 7, 60 draws see only 0 to 2, since counting stops at the
    // first gap, and each name comes back with its "interface." module prefix.
    for (const char* name : {"smile_0", "smile_1", "smile_2", "smile_4"})
        module[name] = new ZQ::HGENS::CAnimationData(name);
    // A fixed seed makes the 60 draws the same on every run.
    ZQ::SRand(7);
    std::set<std::string> seen;
    ZQ::Platform::CLogCapture counting;
    for (int i = 0; i < 60; ++i) {
        GetRandomSmileName(smile);
        seen.insert(smile);
    }
    // smile_4 is never drawn, because it lies after the gap.
    EXPECT_EQ(seen, (std::set<std::string>{"interface.smile_0", "interface.smile_1", "interface.smile_2"}))
        << "counted up to the first gap";
    EXPECT_TRUE(counting.Lines().empty()) << "the gap is no error: " << counting.Lines().front();
}

}  // namespace
