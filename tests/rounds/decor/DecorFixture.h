#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/base/Random.h"
#include "framework/particles/StandaloneParticle.h"
#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/decor/DecorGameField.h"
#include "tests/rounds/base/RoundsFixture.h"

namespace DecorTest {

// The sample pack with its levels and items, a player of its own (tutorials off unless a test
// turns them on), a save folder below a fresh temporary folder and a count of the settings
// file's saves. Fields are made on the Decor screen's animation "decorate.main" at the screen
// centre, as the Decor screen makes them, in the living room "Stage1_4".
class CDecorPackTest : public RoundsTest::CRoundsPackTest {
protected:
    static constexpr const char* kRoom = "Stage1_4";

    // Where the save folder is made.
    virtual std::filesystem::path SaveRoot() const { return std::filesystem::temp_directory_path(); }

    void SetUp() override {
        CRoundsPackTest::SetUp();
        std::string pattern = (SaveRoot() / "quillory-decor-XXXXXX").string();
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
        GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 0.0f;
        GetCurrentProfile().numberVars[NUMVAR_STAGE] = 1.0f;
        ClearTutorialPageQueue();
        manager = ZQ::GetGameManager();
        manager->GetSettingsSavingEvent().Subscribe(this, &CDecorPackTest::OnSaving);
        ZQ::SRand(1);
    }

    void TearDown() override {
        field.Reset();
        if (screen) screen->Destroy();
        screen.Reset();
        ClearTutorialPageQueue();
        if (manager) manager->GetSettingsSavingEvent().Remove(this, &CDecorPackTest::OnSaving);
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

    // A field of the level as the Decor screen sets it up; the pick area is right of the panel.
    void LoadField(const std::string& level = kRoom) {
        field.Reset();
        if (screen) screen->Destroy();
        screen = scene->CreateAnimation("decorate.main");
        ASSERT_TRUE(screen);
        screen->SetXY(400.0f, 300.0f);
        screen->Update(0.0f);
        field = new CDecorGameField;
        field->SetScene(scene);
        field->LoadDecorLevel(screen, level);
        field->ResetRoom();
        field->m_pickArea = ZQ::CRect{200, 0, 800, 600};
    }

    // A frame of the round with the mouse at (x, y), the left button down or not.
    void Frame(int x, int y, bool leftDown, float ms = 20.0f) {
        ZQ::GetMouse()->SetPosition(static_cast<float>(x), static_cast<float>(y));
        if (leftDown)
            ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT);
        else
            ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
        field->UpdateRound(&ms, false);
        scene->Update(ms);
    }

    // Enough frames for the put-down dust to be done with.
    void Settle(int x, int y) {
        for (int i = 0; i < 3; ++i)
            Frame(x, y, false);
    }

    // The listed item of that level object item name, or empty.
    TDecorItemHolder Listed(const std::string& itemName) const {
        for (const TDecorItemHolder& item : field->m_items)
            if (item->GetItemName() == itemName) return item;
        return TDecorItemHolder();
    }

    const CLevelObjectData& Object(const std::string& itemName) const {
        for (const CLevelObjectData& object : LevelTable.at(kRoom).objects)
            if (object.itemName == itemName) return object;
        ADD_FAILURE() << itemName;
        return LevelTable.at(kRoom).objects.front();
    }

    // The screen point at the centre of grid cell (column, row) of the living room.
    static ZQ::TPoint<int> CellCentre(int column, int row) {
        return ZQ::TPoint<int>((column - row) * 10 + 500, (column + row + 1) * 5 + 40);
    }

    CLevelProgressRecord& Progress() { return GetCurrentProfile().levelProgress[kRoom]; }

    // A saved layout record of an item placed with its anchor at the centre of a cell.
    static CDecorLayoutRecord Placed(const std::string& itemName, int column, int row, int views = 0) {
        const ZQ::TPoint<int> at = CellCentre(column, row);
        return CDecorLayoutRecord{itemName, true, at.x, at.y, false, views};
    }

    ZQ::THolder<ZQ::IGameManager> manager;
    ZQ::TAnimationPtr screen;
    ZQ::THolder<CDecorGameField> field;
    int saves = 0;

private:
    std::string m_folder;
    std::string m_oldXdg;
    bool m_hadXdg = false;
    std::string m_oldTitle;
};

}  // namespace DecorTest
