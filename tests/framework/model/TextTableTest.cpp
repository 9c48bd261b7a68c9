/*
 * Tests that CTextTable, loaded from UTF-16LE bytes in memory, reads alternating key and value
 * lines. Keys are narrowed to single bytes, the first eight characters of each value line are
 * dropped, and lookups of absent keys or positions give empty text rather than null. A
 * parameterised suite feeds byte files built by Utf16 and checks the value count and key lookups.
 * Two further tests check positional lookups and that returned pointers survive later loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/model/TextTable.h"

namespace ZQ::HGENS {
namespace {

// UTF-16LE bytes of text, with the BOM when asked.
std::string Utf16(const std::u16string& text, bool bom = true) {
    // The BOM is FF FE, low byte first; without it the table reads nothing (see no_bom_ignored).
    std::string bytes = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char16_t u : text) {
        // Each UTF-16 unit is written low byte then high: u'a' (0x0061) gives 0x61 then 0x00.
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

struct CTextCase {
    const char* name;
    std::string bytes;
    // An expected empty value also checks that a key is absent, since GetText gives empty text for
    // unknown keys.
    std::vector<std::pair<std::string, std::wstring>> expected;  // key -> value lookups
    // Counts every value read, duplicates included (first_duplicate_wins expects 3), but no
    // dangling key.
    size_t count;                                                // number of values
};

class TextTableCases : public ::testing::TestWithParam<CTextCase> {};

TEST_P(TextTableCases, ReadsPairsByTheFileRules) {
    const CTextCase& c = GetParam();
    CTextTable table;
    // No result is checked; the count shows whether the bytes were accepted.
    table.LoadFromMemory(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(table.GetCount(), c.count);
    for (const auto& [key, value] : c.expected)
        EXPECT_EQ(std::wstring(table.GetText(key)), value) << key;
}

// In key_narrowed_to_low_byte, U+0141 keeps only its low byte 0x41, so only the narrowed key finds
// the value.
const CTextCase kCases[] = {
    {"lf", Utf16(u"a\n12345678one\nb\n12345678two\n"), {{"a", L"one"}, {"b", L"two"}}, 2},
    {"crlf", Utf16(u"a\r\n12345678one\r\nb\r\n12345678two\r\n"), {{"a", L"one"}, {"b", L"two"}}, 2},
    {"last_value_without_lf", Utf16(u"a\n12345678one"), {{"a", L"one"}}, 1},
    {"dangling_key_dropped", Utf16(u"a\n12345678one\nb\n"), {{"a", L"one"}, {"b", L""}}, 1},
    {"dangling_key_no_lf", Utf16(u"a\n12345678one\nb"), {{"b", L""}}, 1},
    {"blank_line_is_a_key", Utf16(u"\n12345678x\na\n12345678y\n"), {{"", L"x"}, {"a", L"y"}}, 2},
    {"first_duplicate_wins",
     Utf16(u"k\n12345678first\nk\n12345678second\nz\n12345678z\n"),
     {{"k", L"first"}, {"z", L"z"}},
     3},
    {"key_narrowed_to_low_byte", Utf16(u"\u0141x\n12345678v\n"), {{"\x41x", L"v"}, {"\u0141x", L""}}, 1},
    {"prefix_only_is_empty", Utf16(u"a\n12345678\n"), {{"a", L""}}, 1},
    {"short_value_line_is_empty", Utf16(u"a\n123\nb\n12345678ok\n"), {{"a", L""}, {"b", L"ok"}}, 2},
    {"value_keeps_backslash_n", Utf16(u"a\n12345678x\\ny\n"), {{"a", L"x\\ny"}}, 1},
    {"big_endian_ignored", std::string("\xFE\xFF\0a\0\n", 6), {{"a", L""}}, 0},
    {"no_bom_ignored", Utf16(u"a\n12345678one\n", false), {{"a", L""}}, 0},
    {"one_byte_file", std::string("\xFF", 1), {}, 0},
    {"empty_file", std::string(), {}, 0},
    {"odd_final_byte_ignored", Utf16(u"a\n12345678one") + "\x41", {{"a", L"one"}}, 1},
};

// Each case is named after its name field, so names must stay valid test identifiers (letters,
// digits, underscores).
INSTANTIATE_TEST_SUITE_P(Files, TextTableCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextTable, LookupsNeverReturnNullAndPositionsAreChecked) {
    CTextTable table;
    std::string bytes = Utf16(u"a\n12345678one\n");
    table.LoadFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(table.GetText("missing"), nullptr);
    EXPECT_EQ(std::wstring(table.GetTextAt(0)), L"one");
    // Positions outside 0 to count-1 give empty text, on either side.
    EXPECT_EQ(std::wstring(table.GetTextAt(-1)), L"");
    EXPECT_EQ(std::wstring(table.GetTextAt(1)), L"");
}

TEST(TextTable, PointersStayValidWhenMoreTextsArrive) {
    CTextTable table;
    std::string first = Utf16(u"a\n12345678x\n");
    table.LoadFromMemory(first.data(), first.size());
    const wchar_t* a = table.GetText("a");
    std::u16string many;
    // Two hundred more values with keys k0 to k9 repeating, enough for the table's storage to grow
    // after the first pointer is taken.
    for (int i = 0; i < 200; ++i)
        many += u"k" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\n12345678v\n";
    std::string more = Utf16(many);
    table.LoadFromMemory(more.data(), more.size());
    // The second load adds to the table: "a" is still found, at the same address.
    EXPECT_EQ(a, table.GetText("a"));
    EXPECT_EQ(std::wstring(a), L"x");
}

}  // namespace
}  // namespace ZQ::HGENS
