#pragma once

#include "framework/base/Geometry.h"
#include "gui/controls/BaseControl.h"
#include "gui/screen/MenuScreenAbstract.h"

namespace ZQ::HGENS {

// The framework's name entry: an edit field "edit", "ok" (or Return while a name is typed) and
// "cancel". It always ends with the command "back" and leaves the typed name, empty when
// cancelled, in the game property "NewPlayerName".
class CNewPlayerMenuScreen : public CMenuScreenAbstract {
public:
    CNewPlayerMenuScreen();
    ~CNewPlayerMenuScreen() override;

    void OnCreate() override;
    void Hide() override;

    const THolder<CEditControl>& GetEdit() const { return m_edit; }

private:
    // "ok" and Return only for a name with something other than spaces.
    void OnTextChanged(TControlPtr edit);
    void OnOkClickSound(TControlPtr button, const TPoint<int>& point, int buttons);
    void OnOkEnterSound(TControlPtr button);

    THolder<CEditControl> m_edit;
    TControlPtr m_okButton;
};

// A new name entry for the screen manager's registry ("new_player_screen").
THolder<IScreen> CreateNewPlayerMenuScreen();

}  // namespace ZQ::HGENS
