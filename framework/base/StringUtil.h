#pragma once

#include <string>

namespace ZQ {

// Narrow text in the system is UTF-8; wide text holds UTF-16 code units (surrogates kept as
// two units, as the data files store them).
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// Formats like printf into a std::string.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ZQ
