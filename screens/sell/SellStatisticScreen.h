#pragma once

#include <string>

#include "framework/motion/FlyObject.h"
#include "gui/counters/BaseStatistic.h"

// The result of a yard sale: the win cue, coins falling to the counters, six figures of the sale
// counted up and a message. "continue" adds the sale's money to the player's and leads on; when
// the Sell screen offered a replay, a question comes first and "yes" replays the sale without
// the money.
class CSellStatisticScreen : public CBaseStatistic, public CFlyObjectWorker {
public:
    static constexpr int kCoins = 30;

    CSellStatisticScreen();
    ~CSellStatisticScreen() override;

    void OnCreate() override;
    bool ShowingState(float dt) override;
    bool ActiveState(float dt) override;
    bool ClosingState(float dt) override;
    void OnCommand(const std::string& command) override;
    ZQ::TAnimationPtr GetCounterAnimation() override;
    void CreateCounters() override;

    void LaunchMoneyFlight();
    void AskReplay();
    void OnReplayAnswer(ZQ::THolder<ZQ::IScreen> screen);
    void OnCoinLanded(ZQ::THolder<CFlyObject> fly);

private:
    // The sale's money goes to the player's, once, on the way out.
    void LeaveWithMoney();

    bool m_answered = false;
    bool m_replayChosen = false;
    bool m_moneyAdded = false;
};

ZQ::THolder<ZQ::IScreen> CreateSellStatisticScreen();
