/*
 * Tests text sprite objects in two ways: through the "text_align" animation of the pack, and
 * through a hand-made "text" record that Layouts fills with IDResource keys that choose text
 * descriptions by index. The tests check where the text comes from (the layout, SetText or a
 * number), how the rectangle follows alignment, position and scale, and that a colour override
 * beats colour keys. They also check that having no layout leaves no font and nothing drawn.
 * Objects are looked up by name through Text.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/scene/TextSpriteObject.h"
#include "tests/framework/scene/HandRecords.h"
#include "tests/framework/scene/ScenePackFixture.h"

namespace ZQ::SceneTest {
namespace {

class TextSpriteTest : public CPackTest {
protected:
    void SetUp() override {
        CPackTest::SetUp();
        hand = std::make_unique<CHandRecords>(resource);
    }
    void TearDown() override {
        hand.reset();
        CPackTest::TearDown();
    }

    // Null when the object of that name is not a text sprite.
    HGENS::CTextSpriteObject* Text(const TAnimationPtr& animation, const std::string& name) {
        return dynamic_cast<HGENS::CTextSpriteObject*>(animation->FindObject(name).Get());
    }

    // A text sprite whose IDResource keys are (layout, duration) pairs, played at (x, y).
    // more adds further keys before the record is used, as the script does.
    TAnimationPtr Layouts(std::initializer_list<std::pair<int, float>> keys,
                          const std::function<void(HGENS::CTextSpriteObjectData&)>& more = {}) {
        const float x = 100.0f, y = 50.0f;
        // Each call replaces record with the "_text" object of a new hand->Animation("text"), so
        // record always belongs to the latest call; the rows test calls this once per row.
        THolder<HGENS::CAnimationData> data = hand->Animation("text");
        record = CHandRecords::Object<HGENS::CTextSpriteObjectData>(data, "_text");
        for (const auto& [layout, duration] : keys)
            Key(record->GetIDResourceKeys(), layout, PARAM_KIND_HOLD, duration);
        if (more) more(*record);
        TAnimationPtr animation = scene->CreateAnimation("hand.text");
        animation->SetXY(x, y);
        animation->Play("all", 0, false);
        return animation;
    }

    std::unique_ptr<CHandRecords> hand;
    THolder<HGENS::CTextSpriteObjectData> record;
};

TEST_F(TextSpriteTest, TextsFromTheLayoutOrFromCode) {
    TAnimationPtr animation = Play("text_align");
    scene->Update(16.0f);
    HGENS::CTextSpriteObject* caption = Text(animation, "_centre");
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->GetFont());
    EXPECT_EQ(caption->GetText(), L"Button");
    caption->SetText(L"Hi");
    EXPECT_EQ(caption->GetText(), L"Hi");
    EXPECT_EQ(std::wstring(animation->GetChildText("_centre")), L"Hi");
    // An empty text falls back to the description's text instead of showing nothing.
    caption->SetText(L"");
    EXPECT_EQ(caption->GetText(), L"Button");  // the layout's text again, at once
    // SetChildNumber finds the object by name and writes the number, sign included, as its text.
    EXPECT_TRUE(animation->SetChildNumber("_centre", -42));
    EXPECT_EQ(caption->GetText(), L"-42");
    caption->SetTextChars(nullptr);
    EXPECT_EQ(caption->GetText(), L"Button");
}

TEST_F(TextSpriteTest, NumberSetByCodeOutlivesALayoutChange) {
    // Layout 0 holds for 100 ms, then layout 2 applies from then on.
    TAnimationPtr animation = Layouts({{0, 100.0f}, {65536 + 2, 0.0f}});  // 65536 + 2: layout 2
    scene->Update(16.0f);
    HGENS::CTextSpriteObject* text = Text(animation, "_text");
    EXPECT_EQ(text->GetTextDescription(), resource->GetTextDescription(0));
    // Set while layout 0 is active; the Update(100) below switches to layout 2 at 116 ms, and the
    // number must survive the switch.
    text->SetNumber(7);
    scene->Update(100.0f);
    EXPECT_EQ(text->GetTextDescription(), resource->GetTextDescription(2));
    EXPECT_EQ(text->GetText(), L"7");
}

TEST_F(TextSpriteTest, LayoutUsesTheFirstLineAndCountsLines) {
    TAnimationPtr animation = Play("text_align", 100.0f, 100.0f);
    scene->Update(16.0f);
    HGENS::CTextSpriteObject* body = Text(animation, "_left");
    ASSERT_TRUE(body->GetFont());
    // The backslash and the n are two characters of the text, and the object reads them as a line
    // break, which gives two lines.
    EXPECT_EQ(body->GetText(), L"Restore the house\\nroom by room.");
    EXPECT_EQ(body->GetLineCount(), 2);
    const int first = static_cast<int>(body->GetFont()->GetLineWidth(L"Restore the house"));
    const CRect rect = *body->GetRect();
    EXPECT_EQ(rect.left, 100);
    // The rectangle is as wide as the first line only, not the whole text.
    EXPECT_EQ(rect.right - rect.left, first);
    EXPECT_LT(rect.top, rect.bottom);

    HGENS::CTextSpriteObject* right = Text(animation, "_right");
    const int w = static_cast<int>(right->GetFont()->GetLineWidth(L"Button"));
    EXPECT_EQ(right->GetRect()->right, 100);
    // Right alignment ends the line at x = 100, so the line starts one width to the left.
    EXPECT_EQ(right->GetRect()->left, 100 - w);
    HGENS::CTextSpriteObject* centre = Text(animation, "_centre");
    EXPECT_EQ(centre->GetRect()->left, 100 - w / 2);  // the integer half
    // For w = 51: left is 100 − 25 = 75, and right is 75 + 51 = 126.
    EXPECT_EQ(centre->GetRect()->right, 100 - w / 2 + w);

    // Turning does not lay the text out again; moving does.
    const CRect before = *centre->GetRect();
    animation->SetAngle(1.0f);
    scene->Update(16.0f);
    // The angle changes only the drawing, so the laid-out rectangle stays the same.
    EXPECT_EQ(*centre->GetRect(), before);
    animation->SetXY(110.0f, 100.0f);
    scene->Update(16.0f);
    // A move of 10 in x shifts the rectangle by the same 10.
    EXPECT_EQ(centre->GetRect()->left, before.left + 10);
}

// The four vertical alignments place a two-line text at y = 50 under a vertical scale of 2; the
// font's height h and baseline b come from the sample font. Aligned to the top (16), the bottom
// adds the unscaled height of the lines.
TEST_F(TextSpriteTest, VerticalAlignmentRows) {
    // The row formulas use font 0's height and baseline, read here at run time rather than written
    // into the test.
    THolder<IFont> font = resource->GetFont(0);
    ASSERT_TRUE(font);
    const float h = font->GetHeight(), b = static_cast<float>(font->GetBaseline());
    ASSERT_GT(h, b);
    // Each row holds the alignment flags of a new text description and the expected top and bottom
    // before flooring.
    struct {
        int flags;
        float top, bottom;
    } rows[] = {
        {0, 50.0f - (2.0f * h - b), b + 50.0f + 2.0f * h},
        {16, 2.0f * h + 50.0f - b, 2.0f * h + 50.0f - b + 2.0f * h},
        {32, 50.0f - b, 50.0f - b + 4.0f * h},
        {64, 50.0f + b / 2.0f - 3.0f * h, 50.0f + b / 2.0f + h},
    };
    for (const auto& row : rows) {
        // The description is appended, so its index is the count before the add.
        const int index = static_cast<int>(resource->GetTextDescriptionCount());
        resource->AddTextDescription(
            THolder<HGENS::CTextDescription>(new HGENS::CTextDescription("rows", 0, 0, 0, row.flags, 0)));
        TAnimationPtr animation = Layouts({{index, 0.0f}});
        // Under a vertical scale of 2, rows 0, 32 and 64 span 4h, which is two lines of height h
        // doubled.
        animation->SetScaleXY(1.0f, 2.0f);
        scene->Update(16.0f);
        HGENS::CTextSpriteObject* text = Text(animation, "_text");
        text->SetText(L"A\\nB");
        ASSERT_EQ(text->GetLineCount(), 2);
        const CRect rect = *text->GetRect();
        // The expected edges are floored to match the integer rectangle, and a failing row reports
        // its flags.
        EXPECT_EQ(rect.top, static_cast<int>(std::floor(row.top))) << "alignment " << row.flags;
        EXPECT_EQ(rect.bottom, static_cast<int>(std::floor(row.bottom))) << "alignment " << row.flags;
        animation->Clear();
    }
}

TEST_F(TextSpriteTest, ColourOverrideWinsOverColourKeys) {
    TAnimationPtr animation = Layouts({{0, 0.0f}}, [](HGENS::CTextSpriteObjectData& text) {
        // Green holds for 100 ms, and red applies from then on.
        Key(text.GetColorKeys(), CSceneColor(0xFF00FF00), PARAM_KIND_HOLD, 100.0f);
        Key(text.GetColorKeys(), CSceneColor(0xFFFF0000), PARAM_KIND_HOLD, 0.0f);
    });
    scene->Update(16.0f);
    HGENS::CTextSpriteObject* text = Text(animation, "_text");
    EXPECT_EQ(text->GetColor(), 0xFF00FF00u);
    text->SetColor(0x80112233);
    scene->Update(100.0f);
    // At 116 ms the red key would apply, but the colour set by SetColor stays, alpha included.
    EXPECT_EQ(text->GetColor(), 0x80112233u);
}

TEST_F(TextSpriteTest, NoLayoutMeansNoFontAndNoDrawing) {
    // -1 chooses no text description.
    TAnimationPtr animation = Layouts({{-1, 0.0f}});
    HGENS::CTextSpriteObject* text = Text(animation, "_text");
    scene->Update(16.0f);
    EXPECT_FALSE(text->GetTextDescription());
    EXPECT_FALSE(text->GetFont());
    EXPECT_EQ(*text->GetRect(), CRect{});
    text->Render();  // silent
    EXPECT_TRUE(TTextSpritePtr::From(animation->FindObject("_text").Get()));
    // The object is found as a text sprite but not as a plain sprite.
    EXPECT_FALSE(TSpritePtr::From(animation->FindObject("_text").Get()));
}

}  // namespace
}  // namespace ZQ::SceneTest
