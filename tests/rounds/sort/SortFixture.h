#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/base/Random.h"
#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "gui/manager/GameManager.h"
#include "rounds/sort/SortGameField.h"
#include "rounds/sort/SortPanel.h"
#include "tests/rounds/base/RoundsFixture.h"

namespace SortTest {

// The sample pack with its levels and items, a player profile of its own, a save folder below
// a fresh temporary folder and a count of the settings file's saves. Fields and panels are made
// on the pack's side panel "interface.sort_panel", placed at the screen centre.
class CSortPackTest : public RoundsTest::CRoundsPackTest {
protected:
    void SetUp() override {
        CRoundsPackTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "quillory-sort-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        const char* old = std::getenv("XDG_DATA_HOME");
        m_hadXdg = old != nullptr;
        if (old) m_oldXdg = old;
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
        const char* title = hge->System_GetStateString(HGE_TITLE);
        m_oldTitle = title ? title : "";
        hge->System_SetStateString(HGE_TITLE, "Quillory");
        ASSERT_TRUE(LoadLevelsDataFile("levelsdata.bin"));
        PlayersRecord = {};
        manager = ZQ::GetGameManager();
        manager->GetSettingsSavingEvent().Subscribe(this, &CSortPackTest::OnSaving);
        ZQ::SRand(1);
    }

    void TearDown() override {
        field.Reset();
        panel.Reset();
        if (manager) manager->GetSettingsSavingEvent().Remove(this, &CSortPackTest::OnSaving);
        manager.Reset();
        LevelTable.clear();
        LevelKindTable.clear();
        PlayersRecord = {};
        hge->System_SetStateString(HGE_TITLE, m_oldTitle.c_str());
        if (m_hadXdg)
            setenv("XDG_DATA_HOME", m_oldXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_folder);
        CRoundsPackTest::TearDown();
    }

    void OnSaving(ZQ::THolder<ZQ::IDataOutputStream>) { ++saves; }

    // The side panel's animation at the screen centre, as the Sort screen shows it.
    ZQ::TAnimationPtr MakePanelAnimation() {
        ZQ::TAnimationPtr animation = scene->CreateAnimation("interface.sort_panel");
        EXPECT_TRUE(animation);
        if (animation) {
            animation->SetXY(400.0f, 300.0f);
            animation->Refresh();
        }
        return animation;
    }

    // A field with its scene, panel and widgets, the level loaded as the Sort screen loads it.
    void LoadField(const std::string& level, bool restore = true) {
        field.Reset();
        ZQ::TAnimationPtr screen = MakePanelAnimation();
        panel = new CSortPanel(scene, screen.Get(), level);
        field = new CSortGameField;
        field->SetScene(scene);
        field->CreateWidgets(screen, panel);
        field->LoadSortLevel(level, restore);
    }

    CLevelProgressRecord& Progress(const std::string& level) {
        return GetCurrentProfile().levelProgress[level];
    }
    bool HasProgress(const std::string& level) const {
        const CPlayerProfile& profile = PlayersRecord.profiles.at(PlayersRecord.currentName);
        return profile.levelProgress.count(level) != 0;
    }

    // The scene object of that item name, or empty.
    ZQ::THolder<CSortClickObject> InRoom(const std::string& itemName) const {
        for (const ZQ::THolder<CSortClickObject>& object : field->m_sceneObjects)
            if (object->m_name == itemName) return object;
        return ZQ::THolder<CSortClickObject>();
    }

    ZQ::THolder<ZQ::IGameManager> manager;
    ZQ::THolder<CSortPanel> panel;
    ZQ::THolder<CSortGameField> field;
    int saves = 0;

private:
    std::string m_folder;
    std::string m_oldXdg;
    bool m_hadXdg = false;
    std::string m_oldTitle;
};

}  // namespace SortTest
