/*
 * Tests a cursor that replaces the system pointer with a registered animation under
 * "cursor.<name>", moves it to the mouse and draws it only while the mouse point lies on the
 * configured screen. The first fixture registers an animation made of counting drawables and reads
 * a render counter. The second draws a real sprite into a small window and reads pixels back. Each
 * fixture sets the screen size in SetUp and puts the captured size, mouse position and resources
 * back in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/input/CustomCursor.h"
#include "framework/input/Mouse.h"
#include "framework/model/AnimationData.h"
#include "framework/model/ObjectData.h"
#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "platform/Log.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::HGENS {
namespace {

// A drawable that counts how often it is drawn.
class CCountingDrawable : public IObjectAnimation, public IDrawable, public CRefCount {
public:
    // Keeps a pointer to a counter owned by the fixture, so the counter must outlive every
    // drawable made from it.
    explicit CCountingDrawable(int* renders) : m_renders(renders) {}

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    // On success the caller receives an added reference; an unknown id yields null and false with
    // no reference taken.
    bool QueryInterface(const int& iid, void** out) override {
        switch (iid) {
            // IBase is reached through IDrawable so that the cast names one base path.
            case IID_BASE:
                *out = static_cast<IBase*>(static_cast<IDrawable*>(this));
                break;
            case IID_OBJECT_ANIMATION:
                *out = static_cast<IObjectAnimation*>(this);
                break;
            case IID_DRAWABLE:
                *out = static_cast<IDrawable*>(this);
                break;
            default:
                *out = nullptr;
                return false;
        }
        AddRef();
        return true;
    }

    bool IsActive() override { return true; }
    const std::string& GetName() override { return m_name; }
    THolder<IObjectData> GetData() override { return {}; }
    TAnimationPtr GetAnimation() override { return m_animation; }
    void SetData(THolder<IObjectData>) override {}
    void SetAnimation(TAnimationPtr animation) override {
        m_animation = std::move(animation);
        // Registers itself with the new animation, which is how the animation gets drawables to
        // render; a null animation only clears the link.
        if (m_animation) m_animation->AddObject(TObjectAnimationPtr(static_cast<IObjectAnimation*>(this)));
    }
    void Detach() override { m_animation.Reset(); }
    void SetActive(bool) override {}
    bool Update(const float&) override { return true; }

    // The only effect of drawing is one increment of the shared counter.
    void Render() override { ++*m_renders; }
    int GetLayer() const override { return 0; }
    const CRect* GetRect() override { return &m_rect; }
    THolder<IScene> GetScene() override { return {}; }
    bool IsShown() override { return true; }
    void SetScene(THolder<IScene>) override {}
    void SetShown(bool) override {}

private:
    int* m_renders;
    std::string m_name = "_arrow";
    CRect m_rect;
    TAnimationPtr m_animation;
};

class CCountingRecord : public IObjectData {
public:
    // The key list is created once and left empty, so each request returns the same empty list.
    explicit CCountingRecord(int* renders) : m_renders(renders), m_keys(new TIDResourceKeys) {}
    // Each object made from this record shares the record's counter, so every instance's draws add
    // to one total.
    TObjectAnimationPtr CreateObject() override {
        return TObjectAnimationPtr::From(static_cast<IObjectAnimation*>(new CCountingDrawable(m_renders)));
    }
    const std::string& GetName() override { return m_name; }
    THolder<TIDResourceKeys> GetIDResourceKeys() override { return m_keys; }

private:
    int* m_renders;
    std::string m_name = "_arrow";
    THolder<TIDResourceKeys> m_keys;
};

// "cursor.custom": two counting drawables on a looped track "all".
class CustomCursorTest : public ::testing::Test {
protected:
    // Registers an animation "custom" with a looped part "all" from 0 to 500 and two counting
    // records, so a full draw counts 2.
    void SetUp() override {
        THolder<CAnimationData> data(new CAnimationData("custom"));
        data->AddNamedPart(THolder<INamedPart>(new CNamedPart("all", 0, 500, 0)));
        data->AddObjectData(THolder<IObjectData>(new CCountingRecord(&renders)));
        data->AddObjectData(THolder<IObjectData>(new CCountingRecord(&renders)));
        // Storing it under "custom" in module "cursor" is what makes the name "cursor.custom"
        // resolve.
        CResource::Instance()->SelectModule("cursor").Get()["custom"] = data;
        properties->m_width = 800;
        properties->m_height = 600;
    }
    void TearDown() override {
        // The cursor is dropped first, so it lets go of its animation before the resources are
        // unloaded.
        cursor.Reset();
        properties->m_width = m_width;
        properties->m_height = m_height;
        GetMouse()->SetPosition(0, 0);
        // Setting the cursor hides the system mouse, so the flag is put back for later tests.
        hge->System_SetStateBool(HGE_HIDEMOUSE, false);
        CResource::Instance()->UnloadAll();
    }

    // Renders at a mouse position; the number of drawables drawn.
    int RendersAt(float x, float y) {
        GetMouse()->SetPosition(x, y);
        // The update is what moves the animation to the new mouse position; rendering without it
        // would use the old one.
        cursor->Update(16);
        // Zeroed after the update, so only the draws made by Render are counted.
        renders = 0;
        cursor->Render();
        return renders;
    }

    CEngineRef hge;
    THolder<CGameProperties> properties = GetGameProperties();
    THolder<CCustomCursor> cursor{new CCustomCursor};
    int renders = 0;

private:
    // Captured while the fixture is built, before SetUp overwrites the size, so TearDown can
    // restore the original.
    int m_width = GetGameProperties()->m_width;
    int m_height = GetGameProperties()->m_height;
};

TEST_F(CustomCursorTest, DrawnOnlyWhileItsPositionIsOnTheScreen) {
    cursor->Set("cursor.custom");
    ASSERT_TRUE(cursor->GetAnimation());
    EXPECT_TRUE(hge->System_GetStateBool(HGE_HIDEMOUSE));
    EXPECT_FALSE(cursor->GetAnimation()->IsStopped()) << "playing its track \"all\"";
    struct {
        float x, y;
        int drawn;
    } cases[] = {
        {0, 0, 2},     {799, 599, 2},  {400.5f, 300.25f, 2}, {800, 300, 0},
        {400, 600, 0}, {-0.5f, 10, 0}, {10, -1, 0},          {799.5f, 10, 0},
    };
    // Inside 800 × 600 both drawables draw, anything else draws none. 799.5 and -0.5 count as off
    // screen even though they lie inside the float bounds, while 400.5 counts as on screen.
    for (const auto& c : cases) {
        EXPECT_EQ(RendersAt(c.x, c.y), c.drawn) << c.x << ", " << c.y;
        // The animation follows the mouse even at positions where nothing is drawn.
        EXPECT_EQ(*cursor->GetAnimation()->GetPosition(), TPoint<float>(c.x, c.y)) << "follows the mouse";
    }
}

TEST_F(CustomCursorTest, AMissingAnimationOrClearShowsTheSystemCursor) {
    cursor->Set("cursor.custom");
    TAnimationPtr first = cursor->GetAnimation();
    cursor->Set("cursor.custom");
    // Setting the same name again builds a new instance rather than reusing the current one.
    EXPECT_NE(cursor->GetAnimation(), first) << "a new instance; the old one was destroyed";
    // The replaced instance has released its drawables.
    EXPECT_EQ(first->GetDrawableCount(), 0u);
    {
        Platform::CLogCapture log;
        // An unknown name logs "not found", drops the current animation and gives control back to
        // the system cursor.
        cursor->Set("cursor.none");
        EXPECT_TRUE(log.Contains("not found"));
    }
    EXPECT_FALSE(cursor->GetAnimation());
    EXPECT_FALSE(hge->System_GetStateBool(HGE_HIDEMOUSE));
    EXPECT_EQ(RendersAt(10, 10), 0);

    cursor->Set("cursor.custom");
    cursor->Clear();
    EXPECT_FALSE(cursor->GetAnimation());
    EXPECT_FALSE(hge->System_GetStateBool(HGE_HIDEMOUSE));
    // Clearing with no animation set is harmless and changes nothing.
    cursor->Clear();  // nothing to clear
    EXPECT_EQ(RendersAt(10, 10), 0);
}

// The sample pack's 4 × 24 "cursor" picture (sprite info 6), drawn 20 px left of the cursor's
// point by an offset key, on a 64 × 64 screen read back after each frame.
class CustomCursorPixelTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    // The colour each frame is cleared to; any pixel of another colour counts as drawn.
    static constexpr uint32_t kClear = 0xFF404040;

    void SetUp() override {
        m_window.Open();
        // Without a window the test is skipped, and SetUp stops before touching packs or
        // resources.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        ASSERT_TRUE(CResource::Instance()->Load());
        THolder<CSpriteObjectData> arrow(new CSpriteObjectData("_arrow"));
        // One held sprite key selects sprite info 6 for the whole 1000 ms part.
        arrow->GetIDResourceKeys()->Get().push_back({6, PARAM_KIND_HOLD, 1000.0f});
        // A held offset key moves the picture 20 px left of the cursor point.
        arrow->GetOffsetKeys()->Get().push_back({TPoint<float>(-20.0f, 0.0f), PARAM_KIND_HOLD, 1000.0f});
        THolder<CAnimationData> data(new CAnimationData("custom"));
        data->AddNamedPart(THolder<INamedPart>(new CNamedPart("all", 0, 1000, 0)));
        data->AddObjectData(arrow);
        CResource::Instance()->SelectModule("cursor").Get()["custom"] = data;
        properties->m_width = kSize;
        properties->m_height = kSize;
    }
    void TearDown() override {
        // TearDown only undoes SetUp when the window opened, matching the early return there.
        if (!m_window.IsOpen()) return;
        cursor.Reset();
        properties->m_width = m_width;
        properties->m_height = m_height;
        GetMouse()->SetPosition(0, 0);
        CResource::Instance()->UnloadAll();
        GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        m_window.Close();
    }

    // True when the frame drawn with the mouse at (x, y) shows anything.
    bool DrawnAt(float x, float y) {
        GetMouse()->SetPosition(x, y);
        cursor->Update(16);
        m_window.Begin(kClear);
        cursor->Render();
        m_window.End();
        // Scans the whole 64 × 64 frame, so any visible part of the picture counts.
        return m_window.AnyBut(kClear, 0, 0, kSize, kSize);
    }

    CEngineRef hge;
    THolder<CGameProperties> properties = GetGameProperties();
    THolder<CCustomCursor> cursor{new CCustomCursor};

private:
    TestSupport::CWindowedEngine m_window{kSize};
    int m_width = GetGameProperties()->m_width;
    int m_height = GetGameProperties()->m_height;
};

TEST_F(CustomCursorPixelTest, PictureShowsOnlyWhileThePointIsOnTheScreen) {
    cursor->Set("cursor.custom");
    ASSERT_TRUE(cursor->GetAnimation());
    EXPECT_TRUE(DrawnAt(32, 20));
    EXPECT_TRUE(DrawnAt(kSize - 1, 20)) << "the last column";
    // At x 64 the shifted picture would start at 44 and still be visible, yet the off-screen point
    // alone suppresses drawing.
    EXPECT_FALSE(DrawnAt(kSize, 20)) << "one pixel right of it, though the picture would still be on screen";
    EXPECT_FALSE(DrawnAt(40, kSize));
    cursor->Clear();
    // After Clear nothing is drawn, even at a point on the screen.
    EXPECT_FALSE(DrawnAt(32, 20));
}

}  // namespace
}  // namespace ZQ::HGENS
