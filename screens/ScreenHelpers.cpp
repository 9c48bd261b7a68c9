/*
 * Small helpers that the screens share for numbers, screen geometry, drawables and text; each
 * reads only its arguments or the game properties.
 */
#include "screens/ScreenHelpers.h"

#include <cmath>

#include "framework/properties/GameProperties.h"

int Whole(float value) {
    // The negated test also catches NaN, so NaN, 3e9f and -3e9f all give 0, while -3.7f truncates
    // to -3.
    if (!(std::fabs(value) < 2.0e9f)) return 0;
    return static_cast<int>(value);
}

ZQ::TPoint<float> ScreenCentre() {
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    return {static_cast<float>(properties->m_width) * 0.5f, static_cast<float>(properties->m_height) * 0.5f};
}

ZQ::TAnimationPtr FirstSubstituted(const ZQ::TDrawablePtr& drawable) {
    ZQ::TSubstitutedContainerPtr container = ZQ::TSubstitutedContainerPtr::From(drawable.Get());
    return container ? container->GetSubstituted(0) : ZQ::TAnimationPtr();
}

std::wstring FormatScreenText(const std::wstring& format, const std::wstring& argument) {
    std::wstring text;
    bool substituted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = format[i];
        // A lone '%' as the last character fails this test and is copied as it is.
        if (c == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L'%') {
                text += L'%';
                ++i;
                continue;
            }
            // Only the first "%s" or "%ls" takes the argument: format L"%s of %s" with argument
            // L"3" gives L"3 of %s".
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
    // The limit counts wchar_t units after substitution, so a long argument can push the end of
    // the format off.
    if (text.size() > kMaxScreenTextLength) text.resize(kMaxScreenTextLength);
    return text;
}
