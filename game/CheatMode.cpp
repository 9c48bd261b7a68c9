/*
 * Matches typed characters against the cheat phrase, toggling the mode on a full match and taking
 * digits as commands while active.
 */
#include "game/CheatMode.h"

#include <cwchar>

#include "platform/Log.h"

void CCheatClass::OnChar(wchar_t c) {
    if (matched >= phrase.size()) return;
    if (c == phrase[matched]) {
        ZQ::Platform::Log("%lc", static_cast<wint_t>(c));
        if (++matched == phrase.size()) {
            active = !active;
            matched = 0;
        }
    } else if (active && c >= L'0' && c <= L'9') {
        command = static_cast<int16_t>(c - L'0');
    } else {
        // The breaking character is not tried again as the phrase's first one.
        matched = 0;
    }
}

CCheatClass& CheatState() {
    static CCheatClass state;
    return state;
}

ZQ::THolder<TCharDelegate> CreateCheatDelegate(CCheatClass* cheat) {
    return ZQ::MakeDelegate<TCharDelegate>(cheat, &CCheatClass::OnChar);
}
