#pragma once

#include <string>
#include <unordered_map>

#include "framework/base/RefCount.h"

namespace ZQ {

// Named values that screens, rounds and services share without knowing each other, plus the
// logical screen size. Values are wide text; integers are kept as their decimal text.
class CGameProperties : public CRefCount {
public:
    static THolder<CGameProperties> Instance();

    // The stored text read like the C library's text-to-int conversion; 0 when missing. Does not insert.
    int GetInt(const std::string& key) const;
    // A copy of the stored text, empty when missing. Does not insert.
    std::wstring GetString(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    // The stored text, inserted empty when missing; text values are set by assigning to it.
    std::wstring& GetValue(const std::string& key);
    bool Has(const std::string& key) const { return m_values.count(key) != 0; }

    std::unordered_map<std::string, std::wstring> m_values;
    int m_width = 640;
    int m_height = 480;
    bool m_demo = false;
};

THolder<CGameProperties> GetGameProperties();

// wtoi-style parse: leading white space, optional sign, decimal digits up to the first other
// character; 0 when there are none. Out-of-range values saturate.
int ParseDecimalInt(const std::wstring& text);

}  // namespace ZQ
