#pragma once

#include <string>
#include <vector>

#include "framework/base/Geometry.h"
#include "gui/screen/ScreenAbstract.h"

namespace ZQ::HGENS {

// The base of every concrete screen: push buttons bound to parts of the screen's animation,
// each with a command, command flags, an optional confirmation and a hint; a command issued
// by a button, a trigger or the screen's own code becomes the result and closes the screen at
// its next active update.
class CMenuScreenAbstract : public CScreenAbstract {
public:
    struct ButtonRecord {
        bool confirm = false;
        std::string command;
        std::string controlName;
        std::wstring hint;
        THolder<CButtonControl> button;
        int commandFlags = 0;
    };

    CMenuScreenAbstract();
    ~CMenuScreenAbstract() override;

    void IssueCommand(const std::string& command, int commandFlags) override;
    void AddButton(const std::string& controlName, const std::string& command, bool confirm,
                   int commandFlags) override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool ActiveState(float dt) override;

    void PressButtonAt(int index);
    void OnButtonClick(THolder<CBaseControl> button, const TPoint<int>& point, int buttons);
    void OnButtonConfirmed(THolder<IScreen> confirmScreen);
    void OnButtonEnter(THolder<CBaseControl> button);
    void OnButtonLeave(THolder<CBaseControl> button);

    const std::vector<ButtonRecord>& GetButtons() const { return m_buttons; }

protected:
    // The record of a button by its tag, or null.
    const ButtonRecord* RecordOf(const THolder<CBaseControl>& button) const;

    std::vector<ButtonRecord> m_buttons;  // a button's tag is its index here
    int PendingButton = -1;               // the button whose confirmation screen is open
    bool ConfirmAccepted = false;
    bool CommandIssued = false;  // since the screen was last activated
    bool HintShown = false;      // a button's hint is on the "_hint" part
};

}  // namespace ZQ::HGENS
