/*
 * Implements the name entry screen. OnCreate adds "ok" and "cancel" buttons and an edit field that
 * keeps focus, and each text change enables "ok" and a Return trigger only while the name holds a
 * non-space character. On hide, a cancel is rewritten to the same command as ok with the field
 * emptied, and the field's text is saved as "NewPlayerName".
 */
#include "gui/screens/NewPlayerScreen.h"

#include <algorithm>
#include <string>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "gui/controls/EditControl.h"

namespace ZQ::HGENS {

namespace {

const char* const kOkCommand = "back";
const char* const kCancelCommand = "back2";

}  // namespace

THolder<IScreen> CreateNewPlayerMenuScreen() {
    return THolder<IScreen>(new CNewPlayerMenuScreen);
}

CNewPlayerMenuScreen::CNewPlayerMenuScreen() = default;

CNewPlayerMenuScreen::~CNewPlayerMenuScreen() {
    m_edit.Reset();
    m_okButton.Reset();
}

void CNewPlayerMenuScreen::OnCreate() {
    CScreenAbstract::OnCreate();
    AddButton("ok", kOkCommand, false, 50);
    AddButton("cancel", kCancelCommand, false, 50);
    m_okButton = FindControl("ok");
    if (m_okButton) {
        m_okButton->ClickEvent.Subscribe(this, &CNewPlayerMenuScreen::OnOkClickSound);
        m_okButton->MouseEnterEvent.Subscribe(this, &CNewPlayerMenuScreen::OnOkEnterSound);
    }
    m_edit = CreateEdit("edit", -1);
    m_edit->KeepFocus = true;
    m_edit->TextChangedEvent.Subscribe(this, &CNewPlayerMenuScreen::OnTextChanged);
    // Called once directly, so the empty starting field disables "ok" before any key is typed.
    OnTextChanged(TControlPtr(m_edit.Get()));
}

void CNewPlayerMenuScreen::OnTextChanged(TControlPtr) {
    const std::wstring text = m_edit ? m_edit->GetText() : L"";
    // Example: L"  " has no non-space character and disables ok; L" a" enables it.
    const bool named = text.find_first_not_of(L' ') != std::wstring::npos;
    if (m_okButton) m_okButton->SetEnabled(named);
    if (!named) {
        // Removes every Return trigger, so Return does nothing while the field is blank.
        RemoveTrigger(KEY_RETURN);
        return;
    }
    // One entry, however many keystrokes follow.
    const bool present = std::any_of(m_triggers.begin(), m_triggers.end(), [](const TriggerEntry& entry) {
        return entry.keyIndex == KEY_RETURN && entry.command == kOkCommand;
    });
    if (!present) AddTrigger(KEY_RETURN, kOkCommand, false, 50);
}

void CNewPlayerMenuScreen::Hide() {
    // A cancel clears the field before it is saved and becomes "back", so the caller sees one
    // command for both ways out.
    if (m_command == kCancelCommand) {
        if (m_edit) m_edit->SetText(L"");
        m_result = kOkCommand;
        m_command = m_result;
    }
    // Every command closes the screen: one that left it open would be issued again and again.
    CScreenAbstract::Hide();
    // Stored after the rewrite above, so a cancelled entry saves an empty name.
    GetGameProperties()->GetValue("NewPlayerName") = m_edit ? m_edit->GetText() : L"";
}

void CNewPlayerMenuScreen::OnOkClickSound(TControlPtr, const TPoint<int>&, int) {
    CGameSound::Instance()->Play("click_menu", 1, 0.0f, 0.0f, 0.0f, -1);
}

void CNewPlayerMenuScreen::OnOkEnterSound(TControlPtr) {
    CGameSound::Instance()->Play("mouse_over", 1, 0.0f, 0.0f, 0.0f, -1);
}

}  // namespace ZQ::HGENS
