/*
 * A gtest fixture that gives each round test a loaded resource pack, the item library, an 800 ×
 * 600 logical screen and a fresh scene, with no window. SetUp attaches and loads the pack, checks
 * that the "rounds_base" module exists and loads "libdata.bin". It then saves and overrides the
 * shared screen size, zeroes the mouse, clears the keys and creates the scene. TearDown undoes
 * each step, restores the saved size and compares the live scene object count with the one taken
 * before SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include "framework/base/EngineRef.h"
#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/scene/LiveObjectCounter.h"
#include "framework/scene/Scene.h"
#include "game/ItemLibrary.h"

namespace RoundsTest {

// The sample pack with the round-base animations of content/Animation/rounds_base.as (module
// "rounds_base"), the item library, an 800 × 600 logical screen and a scene. No window.
class CRoundsPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything is created, so every scene object made by this fixture or a test
        // counts toward the check at the end of TearDown.
        m_liveBefore = ZQ::CLiveObjectCounter::Count();
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        resource = ZQ::HGENS::CResource::Instance();
        ASSERT_TRUE(resource->Load());
        ASSERT_NE(resource->FindModule("rounds_base"), nullptr);
        ASSERT_TRUE(LoadLibDataFile("libdata.bin"));
        ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        // The properties are shared, so the old size is kept here and written back in TearDown for
        // whatever runs next.
        m_oldWidth = properties->m_width;
        m_oldHeight = properties->m_height;
        properties->m_width = 800;
        properties->m_height = 600;
        ZQ::GetMouse()->SetPosition(0.0f, 0.0f);
        ZQ::GetKeyset()->ClearAll();
        scene = new ZQ::HGENS::CScene;
    }

    void TearDown() override {
        // Particle systems that still have live particles hold their scene.
        ZQ::ClearStandaloneParticles(ZQ::StandaloneParticleRegistry());
        // gtest still runs TearDown after an ASSERT fails in SetUp, so scene and resource may
        // never have been set; hence the null checks.
        if (scene) scene->Clear();
        scene.Reset();
        ItemLibrary.clear();
        if (resource) resource->UnloadAll();
        resource.Reset();
        ZQ::HGENS::GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        properties->m_width = m_oldWidth;
        properties->m_height = m_oldHeight;
        ZQ::GetMouse()->SetPosition(0.0f, 0.0f);
        ZQ::GetKeyset()->ClearAll();
        // An EXPECT rather than an ASSERT, so the restore steps above have all run before the
        // mismatch is reported.
        EXPECT_EQ(ZQ::CLiveObjectCounter::Count(), m_liveBefore) << "scene objects left alive";
    }

    ZQ::HGENS::CEngineRef hge;
    ZQ::THolder<ZQ::HGENS::CResource> resource;
    ZQ::THolder<ZQ::HGENS::CScene> scene;

private:
    // The live object count read at the start of SetUp.
    int m_liveBefore = 0;
    int m_oldWidth = 0;
    int m_oldHeight = 0;
};

}  // namespace RoundsTest
