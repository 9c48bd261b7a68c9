/*
 * The in-game menu adds "exit", "quit" and the settings controls, and when "DisableFloorPlan" is
 * set it hides "quit" for this menu only. "quit" sends "_menu". Opened from the mini game or over
 * "SellScreen", the menu first asks for confirmation in an overlay dialog. Otherwise it issues
 * "menu" at once. A "yes" only sets m_quitConfirmed. The next active frame then raises
 * "SkipMiniGame" or "LeaveSell" and issues "back", so the round below acts once it is on top
 * again.
 */
#include "screens/menus/InGameMenuScreen.h"

#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "gui/manager/GameManager.h"
#include "screens/ScreenHelpers.h"

namespace {

// No new show when the menu is on top again after the confirmation.
constexpr int kQuitFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_HIDE_BEFORE_CLOSE;

}  // namespace

// With no manager or no top screen, m_screenBelow stays empty, which counts as "not SellScreen"
// further on.
CInGameMenuScreen::CInGameMenuScreen() {
    // While a factory runs the new screen is not on the stack yet: the top is the one below.
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        if (ZQ::THolder<ZQ::IScreen> top = manager->GetTopScreen()) m_screenBelow = top->GetName();
}

void CInGameMenuScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("exit", "back", false, kCommandFlags);
    AddButton("quit", "_menu", false, kQuitFlags);
    m_settings.Create(*this);
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // The flag is read and cleared in one go, so only the next menu made after it was set loses
    // its "quit".
    if (properties->GetInt("DisableFloorPlan") != 0) {
        if (ZQ::THolder<ZQ::HGENS::CBaseControl> quit = FindControlOf<ZQ::HGENS::CBaseControl>(*this, "quit"))
            quit->SetVisible(false);
        properties->SetInt("DisableFloorPlan", 0);
    }
    BindControls();
}

void CInGameMenuScreen::BindControls() {
    m_settings.Bind();
}

void CInGameMenuScreen::OnDestroy() {
    m_settings.SaveIfChanged();
    CMenuScreenAbstract::OnDestroy();
}

bool CInGameMenuScreen::ActiveState(float dt) {
    m_settings.SyncFullScreenCheckBox();
    if (m_quitConfirmed) {
        m_quitConfirmed = false;
        // Example: opened over "SellScreen" this sets "LeaveSell" to 1; over any other screen, the
        // mini game included, it sets "SkipMiniGame", which the mini game turns into a loss.
        ZQ::GetGameProperties()->SetInt(m_screenBelow != "SellScreen" ? "SkipMiniGame" : "LeaveSell", 1);
        IssueCommand("back", kCommandFlags);
    }
    return CMenuScreenAbstract::ActiveState(dt);
}

void CInGameMenuScreen::OnCommand(const std::string& command) {
    if (command != "_menu") return;
    // "WasMiniGameScreen" is checked first, so the mini game's question wins over the yard sale's.
    if (ZQ::GetGameProperties()->GetInt("WasMiniGameScreen") == 1)
        ConfirmQuit("money_lost");
    else if (m_screenBelow != "SellScreen")
        // Issued inside the handling of "_menu": the flow rules see "menu" twice and "_menu" never.
        IssueCommand("menu", kCommandFlags);
    else
        ConfirmQuit("sale_exit_confirm");
}

void CInGameMenuScreen::ConfirmQuit(const std::string& textKey) {
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager) return;
    // "ConfirmText" is a shared property, also written by the player list's removal question; it
    // is set just before this dialog is made.
    ZQ::GetGameProperties()->GetValue("ConfirmText") = ZQ::GetResource()->GetText(textKey);
    ZQ::THolder<ZQ::IScreen> dialog =
        manager->CreateOverlayScreen(kConfirmScreen, "game_menu._confirmation", m_scene, nullptr);
    // If no dialog is made, nothing subscribes and "quit" has no effect.
    if (dialog) dialog->GetDeactivatedEvent().Subscribe(this, &CInGameMenuScreen::OnQuitConfirmed);
}

void CInGameMenuScreen::OnQuitConfirmed(ZQ::THolder<ZQ::IScreen> dialog) {
    // The answer is read before DestroyScreen drops the dialog.
    dialog->GetDeactivatedEvent().Remove(this, &CInGameMenuScreen::OnQuitConfirmed);
    const std::string answer = dialog->GetCommand();
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->DestroyScreen(kConfirmScreen);
    // Any answer but "yes" leaves the menu open and changes nothing.
    if (answer == "yes") m_quitConfirmed = true;
}

ZQ::THolder<ZQ::IScreen> CreateInGameMenuScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CInGameMenuScreen);
}
