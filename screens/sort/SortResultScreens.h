#pragma once

#include <string>

#include "gui/counters/BaseStatistic.h"

// The two screens that close a hidden-object level: the room's title and three counters (items
// found, money earned, the stage's time), left through "continue". The congratulation screen
// issues "ok" and adds a message; the fail screen issues "replay" and counts the time one second
// further, to the whole second the clock ran out in.
class CSortResultScreen : public CBaseStatistic {
public:
    void OnDeactivate() override {}
    void OnCreate() override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;
    ZQ::TAnimationPtr GetCounterAnimation() override;
    void CreateCounters() override;

    // The first level of the stage the level belongs to: the number after the last "_" becomes 1.
    static std::string StageFirstLevelName(const std::string& levelName);

protected:
    explicit CSortResultScreen(bool won) : m_won(won) {}

private:
    void ShowMessage(int itemsFound, int itemsRequired);

    bool m_won;
};

class CSortCongratulationScreen : public CSortResultScreen {
public:
    CSortCongratulationScreen() : CSortResultScreen(true) {}
};

class CSortFailScreen : public CSortResultScreen {
public:
    CSortFailScreen() : CSortResultScreen(false) {}
};

ZQ::THolder<ZQ::IScreen> CreateSortCongratulationScreen();
ZQ::THolder<ZQ::IScreen> CreateSortFailScreen();
