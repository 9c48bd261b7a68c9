#pragma once

#include <cstdint>

#include "framework/base/Event.h"

namespace ZQ {

enum {
    KEY_NONE = 0,
    KEY_UP = 1,
    KEY_DOWN = 2,
    KEY_LEFT = 3,
    KEY_RIGHT = 4,
    KEY_0 = 5,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9 = 14,
    KEY_ESCAPE = 17,
    KEY_MOUSE_LEFT = 18,
    KEY_RETURN = 24,
    KEY_SPACE = 41,
    KEY_MOUSE_RIGHT = 47,
};

// One press flag per framework key code. A flag is set when its key goes down (not again on
// repeats) and cleared when it goes up or by the consumer that takes the press, so each press
// is taken once.
class CKeyset : public CRefCount {
public:
    static constexpr int kKeyCount = 255;

    static THolder<CKeyset> Instance();

    // The host reports every press (repeats included) and release of a mapped key.
    void OnKeyDown(int code, bool repeat);
    void OnKeyUp(int code);

    bool IsSet(int code) const { return code >= 0 && code < kKeyCount && m_flags[code] != 0; }
    // Takes a press: true when the flag was set, which it no longer is.
    bool Take(int code);
    // Raises a press again without firing KeyDown: a screen hands a key it deferred to itself.
    void Set(int code) {
        if (code >= 0 && code < kKeyCount) m_flags[code] = 1;
    }
    void Clear(int code) {
        if (code >= 0 && code < kKeyCount) m_flags[code] = 0;
    }
    void ClearAll();

    uint8_t m_flags[kKeyCount] = {};
    TEvent<IDelegate1<void, int>> KeyDown;
    TEvent<IDelegate1<void, int>> KeyUp;
};

THolder<CKeyset> GetKeyset();

}  // namespace ZQ
