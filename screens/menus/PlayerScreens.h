#pragma once

#include <string>

#include "gui/controls/EditControl.h"
#include "gui/controls/ListBoxControl.h"
#include "gui/screen/MenuScreenAbstract.h"

// The player list: picks the highlighted player ("ok", Return, Escape), removes one after a "yes"
// in the confirm dialog, or opens the name entry over itself.
class CChangePlayerScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    void OnActivate() override;
    void OnCommand(const std::string& command) override;

    void RefreshList();
    void UpdateButtons();
    void AskRemove();
    void SelectChosenPlayer();
    void OnItemsChanged(ZQ::HGENS::TControlPtr list);
    void OnRemoveConfirmed(ZQ::THolder<ZQ::IScreen> dialog);

    const ZQ::THolder<ZQ::HGENS::CListBoxControl>& GetListBox() const { return m_listBox; }

private:
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_removeButton;
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_okButton;
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_newButton;
    ZQ::THolder<ZQ::HGENS::CListBoxControl> m_listBox;
};

// The name entry of a new player: up to eight characters; "ok" (or Return) makes the player and
// selects it, or, for an empty or taken name, shows a warning and stays.
class CNewPlayerScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void OnCreate() override;
    void OnCommand(const std::string& command) override;

    void OnNameChanged(ZQ::HGENS::TControlPtr edit);
    void AcceptName();

    const ZQ::THolder<ZQ::HGENS::CEditControl>& GetEdit() const { return m_edit; }

private:
    ZQ::THolder<ZQ::HGENS::CEditControl> m_edit;
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_okButton;
};

// The characters a player name may hold: digits, the ASCII letters, the space, the punctuation
// ",.:;~!?@%^&()[]{}_+-=/<>|`'\"" and the accented letters of the fonts (U+00C0 to U+017F but
// the multiplication and division signs).
const std::wstring& PlayerNameCharacters();

// Registered under "ProfileScreen" and "NewPlayerScreen".
ZQ::THolder<ZQ::IScreen> CreateChangePlayerScreen();
ZQ::THolder<ZQ::IScreen> CreateNewPlayerScreen();
