#include "screens/menus/PlayerScreens.h"

#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "screens/ScreenHelpers.h"

namespace {

// The list does not show itself again when the screen opened over it closes.
constexpr int kStayFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_HIDE_BEFORE_CLOSE;
constexpr int kMaxNameLength = 8;

}  // namespace

const std::wstring& PlayerNameCharacters() {
    static const std::wstring characters = [] {
        std::wstring set =
            L"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ,.:;~!?@%^&()[]{}_+-=/<>|`'\"";
        // Names are wide text from the keyboard to the save file and every screen that shows
        // them, so letters beyond ASCII are kept as well.
        for (wchar_t c = 0xC0; c <= 0x17F; ++c)
            if (c != 0xD7 && c != 0xF7) set += c;
        return set;
    }();
    return characters;
}

// The player list.

void CChangePlayerScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("new", "new", false, kStayFlags);
    AddButton("ok", "back", false, kCommandFlags);
    AddButton("remove", "remove", false, kStayFlags);
    m_okButton = FindControlOf<ZQ::HGENS::CBaseControl>(*this, "ok");
    m_removeButton = FindControlOf<ZQ::HGENS::CBaseControl>(*this, "remove");
    m_newButton = FindControlOf<ZQ::HGENS::CBaseControl>(*this, "new");
    m_listBox = CreateListBox("listbox", true);
    if (m_listBox) {
        m_listBox->SetEnabled(true);
        m_listBox->ItemsChangedEvent.Subscribe(this, &CChangePlayerScreen::OnItemsChanged);
    }
    UpdateButtons();
}

void CChangePlayerScreen::OnActivate() {
    RefreshList();
    CMenuScreenAbstract::OnActivate();
}

void CChangePlayerScreen::OnCommand(const std::string& command) {
    if (command == "new") {
        if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
            manager->CreateOverlayScreen("NewPlayerScreen", "game_menu._player", m_scene, nullptr);
    } else if (command == "remove") {
        AskRemove();
    } else if (command == "back") {
        SelectChosenPlayer();
    }
}

void CChangePlayerScreen::OnItemsChanged(ZQ::HGENS::TControlPtr) {
    UpdateButtons();
}

void CChangePlayerScreen::RefreshList() {
    if (!m_listBox) return;
    std::vector<std::wstring> names;
    ListProfileNames(names);
    if (static_cast<int>(names.size()) != m_listBox->GetItemCount()) {
        m_listBox->Clear();
        for (const std::wstring& name : names)
            m_listBox->AddItem(name);
        // The names come sorted: the first row is selected, and shown.
        m_listBox->SetSelected(0);
    }
    m_listBox->SetSelected(m_listBox->FindItem(GetCurrentProfile().name));
    UpdateButtons();
}

void CChangePlayerScreen::UpdateButtons() {
    const bool rows = m_listBox && m_listBox->GetItemCount() > 0;
    RemoveTrigger(ZQ::KEY_RETURN);
    RemoveTrigger(ZQ::KEY_ESCAPE);
    // Return and Escape take the highlighted player, as "ok" does.
    if (rows) {
        AddTrigger(ZQ::KEY_RETURN, "back", false, kCommandFlags);
        AddTrigger(ZQ::KEY_ESCAPE, "back", false, kCommandFlags);
    }
    if (m_okButton) m_okButton->SetEnabled(rows);
    if (m_removeButton) m_removeButton->SetEnabled(rows);
}

void CChangePlayerScreen::AskRemove() {
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    const wchar_t* selected = m_listBox ? m_listBox->GetSelectedText() : nullptr;
    if (!manager || !selected) return;
    ZQ::GetGameProperties()->GetValue("ConfirmText") =
        FormatScreenText(ZQ::GetResource()->GetText("Remove_player"), selected);
    ZQ::THolder<ZQ::IScreen> dialog =
        manager->CreateOverlayScreen(kConfirmScreen, "game_menu._confirmation", m_scene, nullptr);
    if (dialog) dialog->GetDeactivatedEvent().Subscribe(this, &CChangePlayerScreen::OnRemoveConfirmed);
}

void CChangePlayerScreen::OnRemoveConfirmed(ZQ::THolder<ZQ::IScreen> dialog) {
    dialog->GetDeactivatedEvent().Remove(this, &CChangePlayerScreen::OnRemoveConfirmed);
    // Only a real "yes" removes a player; a dialog closed any other way keeps them all.
    if (dialog->GetCommand() == "yes" && m_listBox) {
        const int index = m_listBox->GetSelected();
        if (const wchar_t* selected = m_listBox->GetSelectedText()) DeleteProfile(selected);
        if (index >= 0 && index < m_listBox->GetItemCount()) m_listBox->RemoveItem(index);
        m_listBox->SetSelected(m_listBox->FindItem(GetCurrentProfile().name));
    }
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->DestroyScreen(kConfirmScreen);
}

void CChangePlayerScreen::SelectChosenPlayer() {
    const wchar_t* selected = m_listBox ? m_listBox->GetSelectedText() : nullptr;
    if (!selected) return;
    const std::wstring name = selected;
    // The player who leaves keeps the window mode in use.
    ZQ::HGENS::CEngineRef hge;
    GetCurrentProfile().numberVars[NUMVAR_FULL_SCREEN] = hge->System_GetStateBool(HGE_WINDOWED) ? 0.0f : 1.0f;
    SelectProfile(name, true);
}

// The name entry.

void CNewPlayerScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("ok", "ok", false, kCommandFlags);
    AddTrigger(ZQ::KEY_RETURN, "ok", false, kCommandFlags);
    // Without a cancel part the only way out is a valid name.
    if (m_animation) {
        ZQ::TSubstitutedContainerPtr cancel =
            ZQ::TSubstitutedContainerPtr::From(m_animation->FindDrawable("_item_cancel").Get());
        if (cancel && cancel->GetSubstituted(0)) {
            AddButton("cancel", "back", false, kCommandFlags);
            AddTrigger(ZQ::KEY_ESCAPE, "back", false, kCommandFlags);
        }
    }
    m_okButton = FindControlOf<ZQ::HGENS::CBaseControl>(*this, "ok");
    m_edit = CreateEdit("edit", -1);
    if (m_edit) {
        m_edit->MaxLength = kMaxNameLength;
        m_edit->AllowedChars = PlayerNameCharacters();
        m_edit->KeepFocus = true;
        m_edit->TextChangedEvent.Subscribe(this, &CNewPlayerScreen::OnNameChanged);
    }
    OnNameChanged(m_edit);
}

void CNewPlayerScreen::OnCommand(const std::string& command) {
    if (command == "ok") AcceptName();
}

void CNewPlayerScreen::OnNameChanged(ZQ::HGENS::TControlPtr) {
    bool hasName = false;
    if (m_edit) {
        std::wstring text = m_edit->GetText();
        const size_t first = text.find_first_not_of(L' ');
        // Written back only when spaces went: the edit reports its own change again.
        if (!text.empty() && first != 0) {
            text.erase(0, first == std::wstring::npos ? text.size() : first);
            m_edit->SetText(text);
        }
        hasName = !text.empty();
    }
    if (m_okButton) m_okButton->SetEnabled(hasName);
    RemoveTrigger(ZQ::KEY_RETURN);
    if (hasName) AddTrigger(ZQ::KEY_RETURN, "ok", false, kCommandFlags);
}

void CNewPlayerScreen::AcceptName() {
    std::wstring name = m_edit ? m_edit->GetText() : L"";
    TrimBlanks(name);
    if (CreateProfile(name)) {
        // CreateProfile has made the player current already: the selection changes nothing, and
        // the game goes on with the settings in use (the window mode above all).
        SelectProfile(name, true);
        GetCurrentProfile().numberVars[NUMVAR_STAGE] = 0;
    } else {
        ZQ::GetGameProperties()->GetValue("WarningText") = ZQ::GetResource()->GetText("warning");
        if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
            manager->CreateOverlayScreen("WarningScreen", "game_menu.warning", m_scene, nullptr);
    }
    // The flow rules hear "back", never "ok".
    m_result = "back";
    m_command = m_result;
}

ZQ::THolder<ZQ::IScreen> CreateChangePlayerScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CChangePlayerScreen);
}

ZQ::THolder<ZQ::IScreen> CreateNewPlayerScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CNewPlayerScreen);
}
