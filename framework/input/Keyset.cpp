/*
 * Holds the one key-flag table. The key callbacks set or clear a code's flag and then fire KeyDown
 * or KeyUp, and consumers take presses with Take.
 */
#include "framework/input/Keyset.h"

#include <cstring>

namespace ZQ {

THolder<CKeyset> CKeyset::Instance() {
    static THolder<CKeyset> instance(new CKeyset);
    return instance;
}

THolder<CKeyset> GetKeyset() {
    return CKeyset::Instance();
}

void CKeyset::OnKeyDown(int code, bool repeat) {
    // Out-of-range codes are folded to KEY_NONE, so they still fire the event but touch only flag
    // 0.
    if (code < 0 || code >= kKeyCount) code = KEY_NONE;
    if (!repeat) m_flags[code] = 1;
    FireEventLast(KeyDown, code);
}

void CKeyset::OnKeyUp(int code) {
    if (code < 0 || code >= kKeyCount) code = KEY_NONE;
    m_flags[code] = 0;
    FireEventLast(KeyUp, code);
}

bool CKeyset::Take(int code) {
    if (!IsSet(code)) return false;
    m_flags[code] = 0;
    return true;
}

void CKeyset::ClearAll() {
    std::memset(m_flags, 0, sizeof(m_flags));
}

}  // namespace ZQ
