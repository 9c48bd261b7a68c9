#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

namespace ZQ::Scene2Test {

// The sample pack with the scene-test animations of content/Animation/scene_tests.as in the
// module "scene_tests", and a scene to play them in. No window: nothing is drawn.
class CPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveBefore = CLiveObjectCounter::Count();
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        resource = HGENS::CResource::Instance();
        ASSERT_TRUE(resource->Load());
        if (!resource->FindModule("scene_tests")) LoadSceneTestScript();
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

    // Until the pack's script includes scene_tests.as itself, it runs here through a second
    // reader over the same resource manager, after the declarations of effects.as.
    void LoadSceneTestScript() {
        std::ifstream file(QUILLORY_SOURCE_DIR "/content/Animation/scene_tests.as");
        ASSERT_TRUE(file) << "content/Animation/scene_tests.as missing";
        std::stringstream text;
        text << file.rdbuf() << "\nvoid FillResource(CResourceReader@ r) { SceneTestsModule(r); }\n";
        THolder<HGENS::CResourceReader> reader(new HGENS::CResourceReader(resource.Get()));
        reader->RegisterInterface();
        ASSERT_TRUE(reader->BuildFromSource(text.str()));
        reader->Execute();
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
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        hge->System_SetStateString(HGE_LOGFILE, "");
        hge->System_SetStateInt(HGE_SCREENWIDTH, kSize);
        hge->System_SetStateInt(HGE_SCREENHEIGHT, kSize);
        hge->System_SetStateBool(HGE_WINDOWED, true);
        hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        m_initiated = true;
        m_target = hge->Target_Create(kSize, kSize, false);
        ASSERT_NE(m_target, 0u);
        CPackTest::SetUp();
    }

    void TearDown() override {
        if (!m_initiated) return;
        CPackTest::TearDown();
        if (m_target) hge->Target_Free(m_target);
        hge->System_Shutdown();
    }

    // One scene update of dt ms, then the scene drawn into the target and read back.
    void Frame(float dt = 16.0f) {
        scene->Update(dt);
        Draw();
    }

    void Draw() {
        ASSERT_TRUE(hge->Gfx_BeginScene(m_target));
        hge->Gfx_Clear(kClear);
        scene->Render();
        hge->Gfx_EndScene();
        m_pixels.assign(static_cast<size_t>(kSize) * kSize, 0);
        ASSERT_TRUE(hge->Gfx_ReadPixels(m_target, 0, 0, kSize, kSize, m_pixels.data()));
    }

    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * kSize + x]; }

    // True when any pixel of the rectangle differs from the clear colour.
    bool Inked(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Pixel(x, y) != kClear) return true;
        return false;
    }

    HTARGET m_target = 0;
    std::vector<uint32_t> m_pixels;

private:
    bool m_initiated = false;
};

// The colour channels of two ARGB pixels differ by at most tolerance. The target's own alpha is
// not compared: it is what the blend made of the destination alpha, not what is seen.
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 4) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF),
                  e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "colour 0x%08X is not near 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ZQ::Scene2Test
