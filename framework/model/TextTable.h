#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

namespace ZQ::HGENS {

// Every on-screen text, from "Binary\textdata.txt": UTF-16LE with a BOM, key lines and value
// lines in pairs. Each wchar_t holds one UTF-16 unit.
class CTextTable {
public:
    static constexpr const char* kFileName = "Binary\\textdata.txt";
    // Units at the start of every value line that are not part of the value.
    static constexpr size_t kValuePrefix = 8;

    // Appends the pairs of the pack's text file; a missing file or one without BOM adds nothing.
    void Load();
    // The same rules over bytes in memory.
    void LoadFromMemory(const void* data, size_t size);
    void Clear();

    // The value of key, or an empty text; never null.
    const wchar_t* GetText(const std::string& key) const;
    // The value at a position of the values list; an empty text when the position is outside it.
    const wchar_t* GetTextAt(int position) const;
    size_t GetCount() const { return m_values.size(); }

private:
    // A deque, so appending never moves a stored text and handed-out pointers stay valid.
    std::deque<std::wstring> m_values;
    std::unordered_map<std::string, int> m_keys;
};

// The global table, constructed before main and emptied at exit.
CTextTable& GetTextTable();

}  // namespace ZQ::HGENS
