/*
 * A process-wide store of wide-text values in which integers are kept as decimal text and read
 * back through ParseDecimalInt.
 */
#include "framework/properties/GameProperties.h"

#include <climits>
#include <cstdint>

namespace ZQ {

int ParseDecimalInt(const std::wstring& text) {
    size_t i = 0;
    // White space here is the space and the characters from tab through carriage return.
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Capping the magnitude at INT_MAX + 1 keeps the int64 from overflowing and still lets
        // -2147483648 come out exact; larger positives saturate to INT_MAX below.
        if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

THolder<CGameProperties> CGameProperties::Instance() {
    // Created on the first call; every later call shares the same instance.
    static THolder<CGameProperties> instance(new CGameProperties);
    return instance;
}

THolder<CGameProperties> GetGameProperties() {
    return CGameProperties::Instance();
}

int CGameProperties::GetInt(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? 0 : ParseDecimalInt(it->second);
}

std::wstring CGameProperties::GetString(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::wstring() : it->second;
}

void CGameProperties::SetInt(const std::string& key, int value) {
    m_values[key] = std::to_wstring(value);
}

std::wstring& CGameProperties::GetValue(const std::string& key) {
    return m_values[key];
}

}  // namespace ZQ
