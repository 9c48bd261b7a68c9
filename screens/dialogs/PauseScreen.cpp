#include "screens/dialogs/PauseScreen.h"

#include "framework/input/Keyset.h"
#include "screens/ScreenHelpers.h"

CPauseScreen::~CPauseScreen() {
    // A screen dropped without OnDestroy must not stay behind in the key set's event.
    Unsubscribe();
}

void CPauseScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    ZQ::GetKeyset()->KeyDown.Subscribe(this, &CPauseScreen::OnKeyDown);
    m_subscribed = true;
}

void CPauseScreen::OnDestroy() {
    Unsubscribe();
    CMenuScreenAbstract::OnDestroy();
}

void CPauseScreen::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    ZQ::GetKeyset()->KeyDown.Remove(this, &CPauseScreen::OnKeyDown);
}

void CPauseScreen::OnKeyDown(int) {
    m_keyPressed = true;
}

bool CPauseScreen::ActiveState(float dt) {
    if (!CMenuScreenAbstract::ActiveState(dt)) return false;
    ZQ::THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
    if (!m_keyPressed || keys->IsSet(ZQ::KEY_MOUSE_LEFT) || keys->IsSet(ZQ::KEY_ESCAPE)) return true;
    keys->Clear(ZQ::KEY_MOUSE_LEFT);
    keys->Clear(ZQ::KEY_ESCAPE);
    // Once: the menu base starts the hide in the next frame and reports the screen running, and
    // a second "back" would reach the flow rules as a second event.
    m_keyPressed = false;
    IssueCommand("back", kCommandFlags);
    return true;
}

ZQ::THolder<ZQ::IScreen> CreatePauseScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CPauseScreen);
}
