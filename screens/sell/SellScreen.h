#pragma once

#include <string>

#include "rounds/sell/SellGameField.h"
#include "screens/sort/ScreenWithPause.h"

// The host of one yard sale: builds the sale of the player's stage and level, runs it every
// frame and turns its end into "score" (won), "exit" (lost after leaving through the in-game menu)
// or "fail_score" (lost). It leaves "ReplaySellEnabled" for the result screen and reads
// "LeaveSell" from the in-game menu.
class CSellScreen : public CScreenWithPause {
public:
    CSellScreen();
    ~CSellScreen() override;

    void OnActivate() override;
    void OnCreate() override;
    void OnDestroy() override;
    void Show() override;
    bool ActiveState(float dt) override;
    void OnCommand(const std::string& command) override;
    void BindButtons() override;

    void OnHintReminder();
    // "Stage" + stage + "_" + level of the player, as a text stream writes the two numbers.
    static std::string CurrentLevelName();

    const ZQ::THolder<CSellGameField>& GetField() const { return m_field; }

private:
    void UpdateHint(float dt);

    ZQ::THolder<CSellGameField> m_field;
    bool m_skipNextFrame = false;
    bool m_firstShowDone = false;
};

ZQ::THolder<ZQ::IScreen> CreateSellScreen();
