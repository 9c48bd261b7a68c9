#include "screens/ScreenHelpers.h"

std::wstring FormatScreenText(const std::wstring& format, const std::wstring& argument) {
    std::wstring text;
    bool substituted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = format[i];
        if (c == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L'%') {
                text += L'%';
                ++i;
                continue;
            }
            if (!substituted) {
                size_t length = 0;
                if (format[i + 1] == L's')
                    length = 2;
                else if (format.compare(i + 1, 2, L"ls") == 0)
                    length = 3;
                if (length) {
                    text += argument;
                    substituted = true;
                    i += length - 1;
                    continue;
                }
            }
        }
        text += c;
    }
    if (text.size() > kMaxScreenTextLength) text.resize(kMaxScreenTextLength);
    return text;
}
