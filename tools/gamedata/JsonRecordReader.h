#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "tools/gamedata/JsonSource.h"

// Reads a record from its JSON object through the record's own field list (game/RecordFields.h):
// a key that is absent leaves its field as it was, so a record's defaults are set first; a key
// that neither the list nor the record's hooks read is reported.
class CJsonFieldReader {
public:
    using json = nlohmann::json;

    CJsonFieldReader(CJsonSource& source, const json& object, std::string where)
        : m_source(source), m_object(object), m_where(std::move(where)) {}

    CJsonSource& Source() { return m_source; }
    const std::string& Where() const { return m_where; }
    void Fail(const std::string& message) { m_source.Fail(m_where, message); }
    bool Has(const char* key) const { return m_object.contains(key); }
    // The value under key (null when absent), now the caller's: the field list leaves it alone.
    const json& Take(const char* key);
    // Names the numbers of an int field may be given by ("kind": "LEVEL_OBJECT_ITEM").
    void Names(const char* key, const std::map<std::string, int32_t>& names) { m_names[key] = &names; }
    // Reports every key that nothing read ("comment" is always allowed).
    void CheckKeys();

    void operator()(const char* key, int32_t& value);
    void operator()(const char* key, float& value);
    void operator()(const char* key, bool& value);
    void operator()(const char* key, std::string& text);
    void operator()(const char* key, std::wstring& text);
    void operator()(const char* key, std::vector<int32_t>& list);
    void operator()(const char* key, std::vector<std::string>& list);
    void operator()(const char* key, std::vector<uint8_t>& bytes);
    void operator()(const char* key, std::vector<ZQ::TPoint<float>>& points);
    void operator()(const char* key, std::vector<std::vector<ZQ::TPoint<float>>>& lists);
    template <class R>
    void operator()(const char* key, R& record);
    template <class R>
    void operator()(const char* key, std::vector<R>& list, int minBytes);
    void Tag() {}
    template <size_t N>
    void FloatBlocks(const char* key, std::array<float, N>& floats, size_t first);
    // A list of numbers, or {"rows": ["0123", ...]} with one digit per cell.
    void Cells(const char* key, std::vector<int32_t>& cells);
    // An object of records under their keys.
    template <class R>
    void Keyed(const char* key, std::unordered_map<std::string, R>& map, int minBytes);
    // Variables under their names: {"STRVAR_LEVEL": "Stage1_1"}, {"NUMVAR_MONEY": 100}.
    void Keyed(const char* key, std::map<int32_t, std::string>& variables, int minBytes);
    void Keyed(const char* key, std::map<int32_t, float>& variables, int minBytes);
    // An array of records, each kept under its name.
    template <class TTable>
    void Table(const char* key, TTable& table, int minBytes);

private:
    // True when the field list should read key: it is there and no hook took it.
    bool Wants(const char* key);
    std::string At(const char* key) const { return m_where + "." + key; }

    CJsonSource& m_source;
    const json& m_object;
    std::string m_where;
    std::set<std::string> m_read;
    std::map<std::string, const std::map<std::string, int32_t>*> m_names;
};

// What a record's source needs beyond its field list, before the fields (defaults, names of
// numbers, forms of its own) and after them (required fields). The default is nothing.
template <class R>
void BeforeFields(CJsonFieldReader&, R&) {}
template <class R>
void AfterFields(CJsonFieldReader&, R&) {}
void BeforeFields(CJsonFieldReader& reader, CItemFootprintData& footprint);
void BeforeFields(CJsonFieldReader& reader, CItemData& item);
void AfterFields(CJsonFieldReader& reader, CItemData& item);
void BeforeFields(CJsonFieldReader& reader, CLevelObjectData& object);
void AfterFields(CJsonFieldReader& reader, CLevelObjectData& object);
void AfterFields(CJsonFieldReader& reader, CLevelData& level);
void BeforeFields(CJsonFieldReader& reader, CLevelKindData& kind);
void AfterFields(CJsonFieldReader& reader, CNamedExpressionData& record);
void BeforeFields(CJsonFieldReader& reader, CPlayersRecord& players);

// Expressions have a JSON form of their own (tools/gamedata/GameDataSource.cpp).
CExpressionData ParseExpression(CJsonSource& source, const nlohmann::json& j, const std::string& where);

template <class R>
void ReadJsonRecord(CJsonSource& source, const nlohmann::json& value, const std::string& where, R& record) {
    if constexpr (std::is_same_v<R, CExpressionData>) {
        record = ParseExpression(source, value, where);
    } else {
        if (!value.is_object()) {
            source.Fail(where, "expected an object");
            return;
        }
        CJsonFieldReader reader(source, value, where);
        BeforeFields(reader, record);
        VisitFields(reader, record);
        AfterFields(reader, record);
        reader.CheckKeys();
    }
}

template <class R>
void CJsonFieldReader::operator()(const char* key, R& record) {
    // A null nested record reads as absent.
    if (Wants(key) && !m_object[key].is_null()) ReadJsonRecord(m_source, m_object[key], At(key), record);
}

template <class R>
void CJsonFieldReader::operator()(const char* key, std::vector<R>& list, int) {
    if (!Wants(key)) return;
    const json& array = m_source.Array(m_object, key, m_where);
    list.assign(array.size(), R{});
    for (size_t i = 0; i < array.size(); ++i)
        ReadJsonRecord(m_source, array[i], At(key) + "[" + std::to_string(i) + "]", list[i]);
}

template <size_t N>
void CJsonFieldReader::FloatBlocks(const char* key, std::array<float, N>& floats, size_t) {
    if (!Wants(key)) return;
    const json& array = m_source.Array(m_object, key, m_where);
    if (!array.empty() && array.size() != N)
        Fail(std::string(key) + " holds " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < array.size() && i < N; ++i)
        floats[i] = m_source.ToFloat(array[i], At(key));
}

template <class R>
void CJsonFieldReader::Keyed(const char* key, std::unordered_map<std::string, R>& map, int) {
    if (!Wants(key)) return;
    const json& object = m_object[key];
    if (!object.is_object()) {
        m_source.Fail(At(key), "expected an object");
        return;
    }
    for (const auto& [name, value] : object.items())
        ReadJsonRecord(m_source, value, At(key) + "." + name, map[name]);
}

template <class TTable>
void CJsonFieldReader::Table(const char* key, TTable& table, int) {
    if (!Wants(key)) return;
    const json& array = m_source.Array(m_object, key, m_where);
    for (size_t i = 0; i < array.size(); ++i) {
        typename TTable::mapped_type record;
        ReadJsonRecord(m_source, array[i], At(key) + "[" + std::to_string(i) + "]", record);
        if (table.count(record.name)) Fail(std::string("two ") + key + " of the same name");
        auto name = record.name;
        table[name] = std::move(record);
    }
}
