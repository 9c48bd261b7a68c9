#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/controls/EditControl.h"
#include "gui/manager/GameManager.h"
#include "tests/gui/controls/ControlFixture.h"

namespace ZQ::HGENS::Test {
namespace {

using TLines = std::vector<std::string>;

// Fields in the fixed-width font (10 px a character) on a screen that the manager holds:
// "name" (left aligned) on (136, 74) - (264, 106) with its text and cursor from x = 140 at
// y = 90, "title" (centred) with its cursor from x = 200 at y = 150, and "code" without a text
// part. Letters are classified in a UTF-8 character locale taken from the environment.
class EditTest : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (const char* all = std::getenv("LC_ALL")) m_oldLocale = all;
        setenv("LC_ALL", "C.UTF-8", 1);
        UseEnvironmentCharacterLocale();
        OpenManagedScreen("edits");
        name = screen->CreateEdit("name", -1);
        title = screen->CreateEdit("title", -1);
        GoIdle();
        log.WatchText(name, "name");
    }
    void TearDown() override {
        name.Reset();
        title.Reset();
        if (manager) manager->DestroyAllScreens();
        CControlTest::TearDown();
        manager.Reset();
        if (m_oldLocale)
            setenv("LC_ALL", m_oldLocale->c_str(), 1);
        else
            unsetenv("LC_ALL");
        UseEnvironmentCharacterLocale();
    }

    std::wstring Text(const THolder<CEditControl>& edit) const { return edit->GetText(); }
    std::wstring Shown(const THolder<CEditControl>& edit) const {
        return edit->GetAnimation()->GetChildText("_text");
    }
    int CursorX(const THolder<CEditControl>& edit) const {
        return static_cast<int>(edit->GetCursorPart()->GetPosition()->x);
    }

    THolder<CGameManager> manager{new CGameManager};
    THolder<CEditControl> name;
    THolder<CEditControl> title;

private:
    std::optional<std::string> m_oldLocale;
};

TEST_F(EditTest, StartsEmptyAndFocusedWithItsCursorAtTheStart) {
    EXPECT_EQ(Text(name), L"");  // the caption "Anna" cannot fit before the font is known
    EXPECT_EQ(Shown(name), L" ");
    EXPECT_TRUE(name->IsFocused());
    EXPECT_FALSE(name->KeepFocus);
    EXPECT_EQ(name->MaxLength, -1);
    ASSERT_TRUE(name->IsCursorEnabled());
    EXPECT_EQ(name->GetCursorPosition(), (TPoint<int>{140, 90}));
    EXPECT_TRUE(name->GetCursorPart()->IsEnabled());
    EXPECT_EQ(TrackOf(name->GetCursorPart()), "all");
    EXPECT_EQ(title->GetAlignment(), 1);

    THolder<CEditControl> code = screen->CreateEdit("code", -1);
    EXPECT_FALSE(code->IsCursorEnabled());
    Run({{0, 0, 0, 0, "x"}});
    EXPECT_EQ(Text(code), L"");
    EXPECT_EQ(Text(name), L"x");
}

// One frame of typing or one editing key, and the field afterwards.
struct CTypingStep {
    CInput input;
    const wchar_t* text;
    int cursor;
    int cursorX;
    int changes;
};

TEST_F(EditTest, TypingAndEditingKeysMoveTheCursor) {
    const CTypingStep steps[] = {
        {{0, 0, 0, 0, "Anna"}, L"Anna", 4, 180, 4},
        {{0, 0, 0, HGEK_LEFT}, L"Anna", 3, 170, 0},
        {{0, 0, 0, HGEK_HOME}, L"Anna", 0, 140, 0},
        {{0, 0, 0, HGEK_LEFT}, L"Anna", 0, 140, 0},
        {{0, 0, 0, HGEK_DELETE}, L"nna", 0, 140, 1},
        {{0, 0, 0, HGEK_END}, L"nna", 3, 170, 0},
        {{0, 0, 0, HGEK_DELETE}, L"nna", 3, 170, 0},  // at the end: nothing
        {{0, 0, 0, HGEK_RIGHT}, L"nna", 3, 170, 0},
        {{0, 0, 0, HGEK_BACKSPACE}, L"nn", 2, 160, 1},
        {{0, 0, 0, 0, "\xC3\xA9"}, L"nn\u00e9", 3, 170, 1},  // é
        {{0, 0, 0, HGEK_HOME}, L"nn\u00e9", 0, 140, 0},
        {{0, 0, 0, HGEK_BACKSPACE}, L"nn\u00e9", 0, 140, 0},  // at the start: nothing
        {{0, 0, 0, 0, "O"}, L"Onn\u00e9", 1, 150, 1},
    };
    for (const CTypingStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.input.key) + " " + (step.input.text ? step.input.text : ""));
        Frame(step.input);
        EXPECT_EQ(Text(name), step.text);
        EXPECT_EQ(Shown(name), step.text);
        EXPECT_EQ(name->GetCursorIndex(), step.cursor);
        EXPECT_EQ(CursorX(name), step.cursorX);
        EXPECT_EQ(log.Take().size(), static_cast<size_t>(step.changes));
    }
}

TEST_F(EditTest, CentredTextMovesTheCursorByHalfTheChange) {
    struct CStep {
        CInput input;
        int cursorX;
    };
    const CStep steps[] = {
        {{0, 0, 0, 0, "ab"}, 210},
        {{0, 0, 0, 0, "c"}, 215},  // 10 px for the character, less half of the 10 px growth
        {{0, 0, 0, HGEK_HOME}, 185},
        {{0, 0, 0, HGEK_DELETE}, 190},  // the text shrank around the cursor
        {{0, 0, 0, HGEK_END}, 210},
    };
    for (const CStep& step : steps) {
        Frame(step.input);
        EXPECT_EQ(CursorX(title), step.cursorX) << std::wstring(title->GetText()).size();
    }
}

TEST_F(EditTest, MaximumLengthAndFieldWidthLimitTheText) {
    name->MaxLength = 8;
    Run({{0, 0, 0, 0, "abcdefghij"}});
    EXPECT_EQ(Text(name), L"abcdefgh");
    name->SetText(L"0123456789");
    EXPECT_EQ(Text(name), L"01234567");
    EXPECT_EQ(name->GetCursorIndex(), 0);

    // 12 characters of 10 px fit in 128 px; a 13th would reach the edge.
    name->MaxLength = -1;
    name->SetText(L"");
    Run({{0, 0, 0, 0, "ABCDEFGHIJKLMNO"}});
    EXPECT_EQ(Text(name), L"ABCDEFGHIJKL");
    EXPECT_EQ(CursorX(name), 260);
    name->SetText(L"abcdefghijklmnopqrst");
    EXPECT_EQ(Text(name), L"abcdefghijkl");
}

struct CPatternCase {
    const wchar_t* pattern;
    const char* typed;
    const wchar_t* text;
};
void PrintTo(const CPatternCase& pattern, std::ostream* os) {
    *os << pattern.typed;
}

class EditPattern : public EditTest, public ::testing::WithParamInterface<CPatternCase> {};

TEST_P(EditPattern, FiltersTypedCharacters) {
    name->AllowedChars = GetParam().pattern;
    Run({{0, 0, 0, 0, GetParam().typed}});
    EXPECT_EQ(Text(name), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, EditPattern,
    ::testing::Values(CPatternCase{L"$#", "a1\xC3\xA9?Z", L"a\u00e9Z"},  // letters only: aé?Z
                      CPatternCase{L"$",
                                   "Zo\xC3\xAB \xC5\x81\xC3\x9F"
                                   "7",
                                   L"Zo\u00eb\u0141\u00df"},  // Zoë Łß7
                      CPatternCase{L"#", "a1b2", L"12"}, CPatternCase{L"abc", "abcdx cba", L"abccba"},
                      CPatternCase{L"", "a1!", L"a1!"}, CPatternCase{L"*", "a1!", L"a1!"}));

TEST_F(EditTest, CharactersWithoutAGlyphAreRefused) {
    // Greek alpha and its capital have no glyph in the font; a code point beyond 16 bits
    // arrives as a surrogate pair and has none either.
    Run({{0, 0, 0, 0,
          "a\xCE\xB1"
          "b\xF0\x9F\x98\x80"
          "c"}});
    EXPECT_EQ(Text(name), L"abc");
}

// A handler of the change that writes the text back (as a name entry drops leading spaces):
// the cursor stays inside the new text, so the edits after it land there.
struct CDropLeadingSpaces {
    THolder<CEditControl> edit;
    void OnChanged(TControlPtr) {
        const std::wstring text = edit->GetText();
        const size_t first = text.find_first_not_of(L' ');
        if (!text.empty() && first != 0)
            edit->SetText(first == std::wstring::npos ? L"" : text.substr(first));
    }
};

TEST_F(EditTest, AHandlerThatRewritesTheTextKeepsTheCursorInIt) {
    CDropLeadingSpaces handler{name};
    name->TextChangedEvent.Subscribe(&handler, &CDropLeadingSpaces::OnChanged);
    Run({{0, 0, 0, 0, "  a"}});
    EXPECT_EQ(Text(name), L"a");
    EXPECT_EQ(name->GetCursorIndex(), 1);
    // "b c", then Backspace before "b" after Home and Right: " c" loses its space.
    Run({{0, 0, 0, 0, " c"}, {0, 0, 0, HGEK_HOME}, {0, 0, 0, HGEK_RIGHT}, {0, 0, 0, HGEK_BACKSPACE}});
    EXPECT_EQ(Text(name), L"c");
    EXPECT_EQ(name->GetCursorIndex(), 0);
    Run({{0, 0, 0, 0, "x"}, {0, 0, 0, HGEK_DELETE}});
    EXPECT_EQ(Text(name), L"x");
    name->TextChangedEvent.Remove(&handler, &CDropLeadingSpaces::OnChanged);
}

TEST_F(EditTest, UnpairedSurrogateHalvesAreDropped) {
    name->OnChar(0xD83D);
    name->OnChar(L'x');
    name->OnChar(0xDE00);
    name->OnChar(L'y');
    EXPECT_EQ(Text(name), L"xy");
}

TEST_F(EditTest, TypingReachesOnlyTheTopScreen) {
    manager->RegisterScreen("cover", [] { return THolder<IScreen>(new CControlTestScreen); });
    ASSERT_TRUE(manager->CreateScreen("cover", "gui_controls.buttons", nullptr, nullptr));
    Run({{0, 0, 0, 0, "hidden"}});
    EXPECT_EQ(Text(name), L"");
    manager->DestroyScreen("cover");
    Run({{0, 0, 0, 0, "top"}});
    EXPECT_EQ(Text(name), L"top");
}

TEST_F(EditTest, TypingSubscriptionEndsWithDestroyOrWithTheField) {
    const size_t before = manager->GetCharInputEvent().Size();
    THolder<CEditControl> extra = MakeHolder<CEditControl>();
    extra->Create("name", screen);
    EXPECT_EQ(manager->GetCharInputEvent().Size(), before + 1);
    extra.Reset();  // dropped without OnDestroy
    EXPECT_EQ(manager->GetCharInputEvent().Size(), before);
    title->Destroy();
    EXPECT_EQ(manager->GetCharInputEvent().Size(), before - 1);
    Run({{0, 0, 0, 0, "ok"}});
    EXPECT_EQ(Text(name), L"ok");
}

TEST_F(EditTest, PressElsewhereTakesTheFocusUnlessKeepFocus) {
    Run({{0, 0, 0, 0, "ab"}, {300, 200, L}, {300, 200, 0, 0, "c"}});
    EXPECT_FALSE(name->IsFocused());
    EXPECT_FALSE(name->GetCursorPart()->IsEnabled());
    EXPECT_EQ(Text(name), L"ab");
    // A click on the field focuses it with the cursor at the start of its text.
    Run({{200, 90}, {200, 90, L}, {200, 90}, {200, 90, 0, 0, "c"}});
    EXPECT_TRUE(name->IsFocused());
    EXPECT_TRUE(name->GetCursorPart()->IsEnabled());
    EXPECT_EQ(Text(name), L"cab");
    EXPECT_EQ(name->GetCursorIndex(), 1);

    name->KeepFocus = true;
    Run({{300, 200, L}, {300, 200}, {300, 200, 0, HGEK_END}});
    EXPECT_TRUE(name->IsFocused());
    EXPECT_EQ(name->GetCursorIndex(), 3);
}

TEST_F(EditTest, DisablingTakesTheFocusAndShowsTheDisabledLook) {
    name->SetEnabled(false);
    EXPECT_FALSE(name->IsFocused());
    EXPECT_FALSE(name->GetCursorPart()->IsEnabled());
    EXPECT_EQ(TrackOf(name->GetAnimation()), "_disabled");
    Run({{0, 0, 0, 0, "a"}});
    EXPECT_EQ(Text(name), L"");
    name->SetEnabled(true);
    EXPECT_EQ(TrackOf(name->GetAnimation()), "_enabled");
    name->SetVisible(false);
    EXPECT_FALSE(name->GetCursorPart()->IsEnabled());
}

}  // namespace
}  // namespace ZQ::HGENS::Test
