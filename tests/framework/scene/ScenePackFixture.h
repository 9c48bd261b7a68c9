#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"
#include "framework/scene/LiveObjectCounter.h"
#include "framework/scene/Scene.h"
#include "platform/hge/Hge.h"
#include "tests/support/Colors.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::SceneTest {

// The sample pack with the scene-test animations of content/Animation/scene_tests.as in the
// module "scene_tests", and a scene to play them in. No window: nothing is drawn.
class CPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveBefore = CLiveObjectCounter::Count();
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        resource = HGENS::CResource::Instance();
        ASSERT_TRUE(resource->Load());
        ASSERT_NE(resource->FindModule("scene_tests"), nullptr);
        THolder<CGameProperties> properties = GetGameProperties();
        m_oldWidth = properties->m_width;
        m_oldHeight = properties->m_height;
        properties->m_width = 256;
        properties->m_height = 256;
        scene = new HGENS::CScene;
    }

    void TearDown() override {
        if (scene) scene->Clear();
        scene.Reset();
        if (resource) resource->UnloadAll();
        resource.Reset();
        HGENS::GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        THolder<CGameProperties> properties = GetGameProperties();
        properties->m_width = m_oldWidth;
        properties->m_height = m_oldHeight;
        // Clear breaks the cycles between animations, objects and substituted animations.
        EXPECT_EQ(CLiveObjectCounter::Count(), m_liveBefore) << "scene objects left alive";
    }

    // An animation of the module placed at (x, y) and playing "all".
    TAnimationPtr Play(const std::string& name, float x = 128.0f, float y = 128.0f) {
        TAnimationPtr animation = scene->CreateAnimation("scene_tests." + name);
        EXPECT_TRUE(animation) << name;
        if (!animation) return animation;
        animation->SetXY(x, y);
        animation->Play("all", 0, false);
        return animation;
    }

    HGENS::CEngineRef hge;
    THolder<HGENS::CResource> resource;
    THolder<HGENS::CScene> scene;

private:
    int m_liveBefore = 0;
    int m_oldWidth = 0;
    int m_oldHeight = 0;
};

// The same with a 256 × 256 window and render target; skipped where no display exists.
class CPackPixelTest : public CPackTest {
protected:
    static constexpr int kSize = 256;
    static constexpr uint32_t kClear = 0xFF282828;  // ARGB(255, 40, 40, 40)

    void SetUp() override {
        m_window.Open();
        if (IsSkipped() || HasFatalFailure()) return;
        m_target = m_window.Target();
        CPackTest::SetUp();
    }

    void TearDown() override {
        if (!m_window.IsOpen()) return;
        CPackTest::TearDown();
        m_window.Close();
    }

    // One scene update of dt ms, then the scene drawn into the target and read back.
    void Frame(float dt = 16.0f) {
        scene->Update(dt);
        Draw();
    }

    void Draw() {
        m_window.Begin(kClear);
        scene->Render();
        m_window.End();
    }

    uint32_t Pixel(int x, int y) const { return m_window.Pixel(x, y); }

    // True when any pixel of the rectangle differs from the clear colour.
    bool Inked(int left, int top, int right, int bottom) const {
        return m_window.AnyBut(kClear, left, top, right, bottom);
    }

    TestSupport::CWindowedEngine m_window{kSize};
    HTARGET m_target = 0;
};

using TestSupport::ColorNear;
using TestSupport::EAlpha;

}  // namespace ZQ::SceneTest
