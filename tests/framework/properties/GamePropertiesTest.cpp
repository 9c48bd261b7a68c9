/*
 * Tests CGameProperties, a keyed store of wide-string values: GetInt parses the stored text,
 * SetInt writes decimal text, plain reads of a missing key return 0 or empty text without creating
 * it, GetValue creates an empty entry and returns it for assignment, and GetGameProperties and
 * Instance hand out one shared object.
 */
#include <gtest/gtest.h>

#include "framework/properties/GameProperties.h"

namespace ZQ {
namespace {

// Expected parsing: leading whitespace and one sign are skipped, digits are read up to the first
// other character, text with no digits gives 0, and values past the int range saturate at INT_MAX
// or INT_MIN.
TEST(GamePropertiesTest, IntegerParsingRules) {
    const struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"abc", 0},
        {L" 42x", 42},
        {L"-7", -7},
        {L"+5", 5},
        {L"\t\n 8", 8},
        {L"", 0},
        {L"-", 0},
        {L"12 34", 12},
        {L"2147483647", 2147483647},
        {L"99999999999", 2147483647},
        {L"-2147483648", -2147483647 - 1},
        {L"-99999999999", -2147483647 - 1},
    };
    CGameProperties properties;
    for (const auto& c : cases) {
        properties.GetValue("key") = c.text;
        EXPECT_EQ(properties.GetInt("key"), c.value)
            << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"";
    }
}

TEST(GamePropertiesTest, ReadsDoNotInsertButGetValueDoes) {
    CGameProperties properties;
    EXPECT_EQ(properties.GetInt("SoundVolume"), 0);
    EXPECT_EQ(properties.GetString("ConfirmText"), L"");
    EXPECT_FALSE(properties.Has("SoundVolume"));
    EXPECT_FALSE(properties.Has("ConfirmText"));
    EXPECT_EQ(properties.GetValue("WarningText"), L"");
    EXPECT_TRUE(properties.Has("WarningText"));
    properties.GetValue("WarningText") = L"Careful";
    EXPECT_EQ(properties.GetString("WarningText"), L"Careful");
}

TEST(GamePropertiesTest, SetIntStoresDecimalText) {
    CGameProperties properties;
    properties.SetInt("MusicVolume", -3);
    EXPECT_EQ(properties.GetString("MusicVolume"), L"-3");
    properties.SetInt("MusicVolume", 20);
    EXPECT_EQ(properties.GetInt("MusicVolume"), 20);
}

TEST(GamePropertiesTest, SingletonStartsWithTheDefaultLogicalSize) {
    THolder<CGameProperties> a = GetGameProperties();
    THolder<CGameProperties> b = CGameProperties::Instance();
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a->m_width, 640);
    EXPECT_EQ(a->m_height, 480);
    EXPECT_FALSE(a->m_demo);
}

}  // namespace
}  // namespace ZQ
