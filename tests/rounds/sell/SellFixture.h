#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/sound/GameSound.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/sell/SellCodes.h"
#include "rounds/sell/SellGameField.h"
#include "tests/rounds/sort/SortFixture.h"

namespace SellTest {

// The sample pack's yard sale: its levels and items, a player on stage 1 who found the garage's
// six things (the bicycle and the radio repaired), a save folder of its own and an 800 × 600
// screen. Fields are made as the Sell screen makes them, over the pack's "sell.main" at the screen
// centre; frames are 50 ms, the scene first, then the field. Tutorials are off.
class CSellPackTest : public SortTest::CSortPackTest {
protected:
    static constexpr float kFrameMs = 50.0f;

    void SetUp() override {
        CSortPackTest::SetUp();
        sound = ZQ::HGENS::CGameSound::Instance();
        sound->StopAll();
        Vars()[NUMVAR_TUTORIALS] = 0.0f;
        Vars()[NUMVAR_STAGE] = 1.0f;
        Vars()[NUMVAR_LEVEL] = 2.0f;
        Vars()[NUMVAR_STAGE_LEVEL_COUNT] = 2.0f;
        Vars()[NUMVAR_HINTS] = 5.0f;
        CLevelProgressRecord& garage = Progress("Stage1_1");
        garage.objectStates = {{true, 9, "Stage1_1.bicycle"},  {true, 10, "Stage1_1.radio"},
                               {false, 1, "Stage1_1.wrench"},  {false, 2, "Stage1_1.hammer"},
                               {false, 6, "Stage1_1.toolbox"}, {false, 3, "Stage1_1.tyre"}};
        garage.moneyEarned = 130.0f;
    }
    void TearDown() override {
        sale.Reset();
        if (screenAnimation) screenAnimation->Destroy();
        screenAnimation.Reset();
        ClearTutorialPageQueue();
        if (sound) sound->StopAll();
        sound.Reset();
        CSortPackTest::TearDown();
    }

    std::map<int32_t, float>& Vars() { return GetCurrentProfile().numberVars; }

    // The field over the screen's animation, the level loaded.
    void Load(const std::string& level = "Stage1_2") {
        sale.Reset();
        if (!screenAnimation) {
            screenAnimation = scene->CreateAnimation("sell.main");
            ASSERT_TRUE(screenAnimation);
            screenAnimation->SetXY(400.0f, 300.0f);
            screenAnimation->Refresh();
        }
        sale = new CSellGameField;
        sale->SetScene(scene);
        sale->Prepare();
        sale->CreatePanel(screenAnimation.Get());
        sale->LoadLevel(level);
    }
    // A copy of the yard of stage 1 under another name, to change at will.
    CLevelData& CopyOfYard(const std::string& name) {
        CLevelData& level = LevelTable[name];
        level = LevelTable.at("Stage1_2");
        level.name = name;
        return level;
    }

    void Frame(float dt = kFrameMs) {
        scene->Update(dt);
        sale->Update(&dt);
    }
    // Frames until the condition holds; the number of frames run, or -1 when it never did.
    template <class F>
    int FramesUntil(int limit, F done) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }
    // Past the opening pause: the cards are on the panel.
    void PastOpening() {
        ASSERT_GT(FramesUntil(100, [&] { return bool(sale->m_cardsList); }), 0);
    }

    ZQ::THolder<CPers> Customer(const std::string& name) const {
        return CSellGameField::LookUpShopper(sale->m_customers, name);
    }
    ZQ::THolder<CPers> Companion(const std::string& name) const {
        return CSellGameField::LookUpShopper(sale->m_companions, name);
    }
    ZQ::THolder<CSellStuff> Good(const std::string& name) const {
        return CSellGameField::LookUpItem(sale->m_items, name);
    }
    size_t Played(const std::string& cue) const {
        const auto* instances = sound->FindInstances(cue);
        return instances ? instances->size() : 0u;
    }

    ZQ::THolder<ZQ::HGENS::CGameSound> sound;
    ZQ::TAnimationPtr screenAnimation;
    ZQ::THolder<CSellGameField> sale;
};

}  // namespace SellTest
