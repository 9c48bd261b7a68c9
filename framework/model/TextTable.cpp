#include "framework/model/TextTable.h"

#include <cstdint>

#include "framework/base/EngineRef.h"

namespace ZQ::HGENS {

namespace {

CTextTable g_textTable;

// Reads units up to the next LF (consumed) or the end; drops one CR before the LF.
std::wstring ReadLine(const uint8_t* units, size_t count, size_t& pos) {
    std::wstring line;
    while (pos < count) {
        wchar_t unit = static_cast<wchar_t>(units[pos * 2] | (units[pos * 2 + 1] << 8));
        ++pos;
        if (unit == L'\n') break;
        line.push_back(unit);
    }
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    return line;
}

}  // namespace

CTextTable& GetTextTable() {
    return g_textTable;
}

void CTextTable::Load() {
    const CResourceBytes data(kFileName);
    if (data) LoadFromMemory(data.Data(), data.Size());
}

void CTextTable::LoadFromMemory(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // A file shorter than the BOM has nothing to read (and no BOM to test).
    if (!bytes || size < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return;
    const uint8_t* units = bytes + 2;
    const size_t count = size / 2 - 1;
    size_t pos = 0;
    while (pos < count) {
        std::wstring key = ReadLine(units, count, pos);
        if (pos >= count) break;  // a key line without its value line
        std::wstring line = ReadLine(units, count, pos);
        std::wstring value = line.size() > kValuePrefix ? line.substr(kValuePrefix) : std::wstring();
        std::string narrow;
        narrow.reserve(key.size());
        for (wchar_t unit : key)
            narrow.push_back(static_cast<char>(unit & 0xFF));
        m_keys.emplace(std::move(narrow), static_cast<int>(m_values.size()));
        m_values.push_back(std::move(value));
    }
}

void CTextTable::Clear() {
    m_values.clear();
    m_keys.clear();
}

const wchar_t* CTextTable::GetText(const std::string& key) const {
    auto it = m_keys.find(key);
    if (it == m_keys.end()) return L"";
    return m_values[static_cast<size_t>(it->second)].c_str();
}

const wchar_t* CTextTable::GetTextAt(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= m_values.size()) return L"";
    return m_values[static_cast<size_t>(position)].c_str();
}

}  // namespace ZQ::HGENS
