#pragma once

#include <cstdint>
#include <string>

#include "framework/base/Delegate.h"

// The developer cheat mode, switched on and off by typing a phrase anywhere in the game. While
// it is on, the arrow keys change the game speed and a typed digit becomes a one-shot command
// for the rounds and house-plan screens.
class CCheatClass {
public:
    // Every typed character, from the screen manager's character event.
    void OnChar(wchar_t c);

    bool active = false;
    std::wstring phrase = L"zorbaquintexmoldvey";
    uint32_t matched = 0;  // leading phrase characters typed so far
    int16_t command = -1;  // last digit typed while active; -1 for none, reset by its reader
};

using TCharDelegate = ZQ::IDelegate1<void, wchar_t>;

// The one listener of the process, made on first use.
CCheatClass& CheatState();
ZQ::THolder<TCharDelegate> CreateCheatDelegate(CCheatClass* cheat);
