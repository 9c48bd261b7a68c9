/*
 * Storage for the host's shared globals, the key map filling, and ownership of the single
 * application object, which lives in a function-local static.
 */
#include <memory>

#include "framework/input/Keyset.h"
#include "host/Host.h"
#include "platform/hge/Hge.h"

namespace ZQ {

int KeyMap[256] = {};
std::bitset<256> KeyStates;
float WindowScaleX = 1.0f;
float WindowScaleY = 1.0f;
CHostState HostState;

void FillKeyMap() {
    // Every code first becomes KEY_NONE, so only the keys listed below reach the framework.
    for (int& code : KeyMap)
        code = KEY_NONE;
    KeyMap[HGEK_LBUTTON] = KEY_MOUSE_LEFT;
    KeyMap[HGEK_RBUTTON] = KEY_MOUSE_RIGHT;
    KeyMap[HGEK_ENTER] = KEY_RETURN;
    KeyMap[HGEK_ESCAPE] = KEY_ESCAPE;
    KeyMap[HGEK_SPACE] = KEY_SPACE;
    KeyMap[HGEK_LEFT] = KEY_LEFT;
    KeyMap[HGEK_UP] = KEY_UP;
    KeyMap[HGEK_RIGHT] = KEY_RIGHT;
    KeyMap[HGEK_DOWN] = KEY_DOWN;
    for (int digit = 0; digit <= 9; ++digit)
        KeyMap[HGEK_0 + digit] = KEY_0 + digit;
}

void ResetKeyStates() {
    KeyStates.reset();
}

namespace {

// Made on the first SetApplication, after the services the application uses, so that it is
// destroyed before them at exit.
std::unique_ptr<HGENS::CApplication>& ApplicationOwner() {
    static std::unique_ptr<HGENS::CApplication> owner;
    return owner;
}

}  // namespace

void SetApplication(HGENS::CApplication* application) {
    std::unique_ptr<HGENS::CApplication>& owner = ApplicationOwner();
    // Passing the current pointer again would otherwise delete the live application.
    if (owner.get() == application) return;
    owner.reset(application);
}

HGENS::CApplication* GetApplication() {
    return ApplicationOwner().get();
}

}  // namespace ZQ
