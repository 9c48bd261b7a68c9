/*
 * Tests FormatScreenText: the argument replaces only the first %s or %ls, and %% collapses to one
 * percent sign. Other conversions and a lone percent stay as text, and the result is cut to
 * kMaxScreenTextLength units.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/ScreenHelpers.h"

namespace {

TEST(ScreenHelpers, TheArgumentTakesThePlaceOfTheFirstStringConversion) {
    const struct {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"Welcome, %ls!", L"Welcome, Zoë!"},
        {L"Welcome, %s!", L"Welcome, Zoë!"},  // as the texts of the original were written
        {L"Remove %s? %s stays", L"Remove Zoë? %s stays"},
        {L"100%% %d %n %ls", L"100% %d %n Zoë"},  // other conversions are text, never read
        {L"%", L"%"},
        {L"no argument", L"no argument"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatScreenText(c.format, L"Zoë"), c.expected);
}

TEST(ScreenHelpers, AFormattedTextIsHeldTo1023Units) {
    const std::wstring longName(2000, L'a');
    // The result is one bracket plus kMaxScreenTextLength minus one letters, so the cut drops the
    // closing bracket.
    EXPECT_EQ(FormatScreenText(L"[%ls]", longName), L"[" + longName.substr(0, kMaxScreenTextLength - 1));
}

}  // namespace
