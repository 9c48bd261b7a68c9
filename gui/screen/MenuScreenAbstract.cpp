/*
 * Builds menu buttons that are tagged with their index in m_buttons, so the click, enter and leave
 * handlers all find their record through RecordOf. A click issues the button's command at once.
 * When the button needs confirmation, the click instead opens an overlay confirm screen and
 * remembers the pending button. That screen's deactivation sets ConfirmAccepted on "yes", and the
 * next ActiveState presses the pending button. IssueCommand stores the command and its flags,
 * clears the hint, runs OnCommand and fires the manager's command event; ActiveState then ends the
 * screen or starts hiding it.
 */
#include "gui/screen/MenuScreenAbstract.h"

#include "framework/resource/Resource.h"
#include "gui/controls/ButtonControl.h"
#include "gui/manager/GameManager.h"

namespace ZQ::HGENS {

CMenuScreenAbstract::CMenuScreenAbstract() = default;

CMenuScreenAbstract::~CMenuScreenAbstract() = default;

void CMenuScreenAbstract::IssueCommand(const std::string& command, int commandFlags) {
    // Keeps the screen alive for the whole call, even if OnCommand or a subscriber of the command
    // event lets go of the other holders.
    THolder<IScreen> keep(this);
    CommandIssued = true;
    ShowOnActivate = (commandFlags & CMD_SHOW_ON_RETURN) != 0;
    m_result = command;
    m_command = m_result;
    HideBeforeClose = (commandFlags & CMD_HIDE_BEFORE_CLOSE) != 0;
    // The screen hides or is covered now, and no leave of the button will come while it is not
    // updated: the hint under a question or after a return would name a button not pointed at.
    if (HintShown && m_animation) m_animation->SetChildText("_hint", L" ");
    HintShown = false;
    // A copy is passed, so OnCommand sees the command even if it changes m_command.
    OnCommand(std::string(m_command));
    if (THolder<IGameManager> manager = GetGameManager()) manager->FireScreenCommand(THolder<IScreen>(this));
}

void CMenuScreenAbstract::AddButton(const std::string& controlName, const std::string& command, bool confirm,
                                    int commandFlags) {
    ButtonRecord record;
    record.confirm = confirm;
    record.command = command;
    record.controlName = controlName;
    record.commandFlags = commandFlags;
    record.hint = GetResource()->GetText("hint_" + controlName);
    record.button = CreateButton(controlName);
    if (record.button) {
        // The tag is the index this record will have after the push_back below.
        record.button->SetTag(static_cast<int>(m_buttons.size()));
        record.button->ClickEvent.Subscribe(this, &CMenuScreenAbstract::OnButtonClick);
        record.button->MouseEnterEvent.Subscribe(this, &CMenuScreenAbstract::OnButtonEnter);
        record.button->MouseLeaveEvent.Subscribe(this, &CMenuScreenAbstract::OnButtonLeave);
    }
    m_buttons.push_back(std::move(record));
}

void CMenuScreenAbstract::OnActivate() {
    CommandIssued = false;
    CScreenAbstract::OnActivate();
}

void CMenuScreenAbstract::OnDeactivate() {
    CScreenAbstract::OnDeactivate();
    ConfirmAccepted = false;
}

bool CMenuScreenAbstract::ActiveState(float dt) {
    // The confirmed button is pressed from the screen's own update, after OnButtonConfirmed has
    // destroyed the confirm screen.
    if (ConfirmAccepted) PressButtonAt(PendingButton);
    if (CommandIssued) {
        // Without CMD_HIDE_BEFORE_CLOSE, returning false closes the screen at once.
        if (!HideBeforeClose) return false;
        Hide();
        // Nothing else may fire in the frame the screen starts hiding: the command is given.
        return true;
    }
    return CScreenAbstract::ActiveState(dt);
}

void CMenuScreenAbstract::PressButtonAt(int index) {
    // An index of -1, which means no confirmation is pending, does nothing.
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
    const ButtonRecord& record = m_buttons[static_cast<size_t>(index)];
    IssueCommand(std::string(record.command), record.commandFlags);
}

const CMenuScreenAbstract::ButtonRecord* CMenuScreenAbstract::RecordOf(
    const THolder<CBaseControl>& button) const {
    if (!button) return nullptr;
    const int index = button->GetTag();
    // A tag outside m_buttons belongs to no record here, and the button is ignored.
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return nullptr;
    return &m_buttons[static_cast<size_t>(index)];
}

void CMenuScreenAbstract::OnButtonClick(THolder<CBaseControl> button, const TPoint<int>& /*point*/,
                                        int /*buttons*/) {
    const ButtonRecord* record = RecordOf(button);
    if (!record) return;
    const int index = button->GetTag();
    if (!record->confirm) {
        PressButtonAt(index);
        return;
    }
    THolder<IGameManager> manager = GetGameManager();
    if (!manager) return;
    const std::string textKey = "confirm_" + record->controlName;
    THolder<IScreen> confirm =
        manager->CreateOverlayScreen("confirm_screen", "main_menu.confirm_screen", m_scene, textKey.c_str());
    // An empty holder, for example when "confirm_screen" is not registered, drops the click.
    if (!confirm) return;
    confirm->GetDeactivatedEvent().Subscribe(this, &CMenuScreenAbstract::OnButtonConfirmed);
    // The button is remembered only once its confirm screen exists.
    PendingButton = index;
}

void CMenuScreenAbstract::OnButtonConfirmed(THolder<IScreen> confirmScreen) {
    // The handler is removed first, so later deactivations of this confirm screen no longer reach
    // this menu.
    confirmScreen->GetDeactivatedEvent().Remove(this, &CMenuScreenAbstract::OnButtonConfirmed);
    if (confirmScreen->GetCommand() == "yes") ConfirmAccepted = true;
    // Any answer other than "yes" only closes the confirm screen and leaves the pending button
    // unpressed.
    if (THolder<IGameManager> manager = GetGameManager()) manager->DestroyScreen("confirm_screen");
}

void CMenuScreenAbstract::OnButtonEnter(THolder<CBaseControl> button) {
    const ButtonRecord* record = RecordOf(button);
    if (record && m_animation) {
        m_animation->SetChildText("_hint", record->hint);
        HintShown = true;
    }
}

void CMenuScreenAbstract::OnButtonLeave(THolder<CBaseControl> button) {
    // A single space, not an empty text.
    if (RecordOf(button) && m_animation) m_animation->SetChildText("_hint", L" ");
    // The flag is cleared even for a button without a record.
    HintShown = false;
}

}  // namespace ZQ::HGENS
