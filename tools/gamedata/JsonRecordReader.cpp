/*
 * Implements CJsonFieldReader's typed visitors: each operator() reads one key into its field only
 * when Wants allows it. Every key read, whether by a hook through Take or by the field list, lands
 * in m_read, so CheckKeys can report the rest. Values come from the source's typed getters, with
 * the field's current value passed as the default. Cells and Keyed add forms of their own.
 */
#include "tools/gamedata/JsonRecordReader.h"

#include "framework/base/StringUtil.h"

// Marks key as read before returning it, so a later Wants for the same key is false and the field
// list leaves the value to the hook.
const CJsonFieldReader::json& CJsonFieldReader::Take(const char* key) {
    m_read.insert(key);
    return CJsonSource::Member(m_object, key);
}

// insert(...).second is false for a key already read, so each key is read at most once, by
// whichever comes first.
bool CJsonFieldReader::Wants(const char* key) {
    if (!m_object.contains(key)) return false;
    return m_read.insert(key).second;
}

// Meant to run after the hooks and the field list; any key outside m_read other than "comment" is
// reported.
void CJsonFieldReader::CheckKeys() {
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        if (it.key() != "comment" && !m_read.count(it.key())) Fail("unknown key \"" + it.key() + "\"");
}

// An int field with names given through Names reads a name from that map, otherwise a number;
// either way the current value is the default.
void CJsonFieldReader::operator()(const char* key, int32_t& value) {
    if (!Wants(key)) return;
    auto names = m_names.find(key);
    value = names != m_names.end() ? m_source.Enum(m_object, key, *names->second, m_where, value)
                                   : m_source.Int(m_object, key, m_where, value);
}

void CJsonFieldReader::operator()(const char* key, float& value) {
    if (Wants(key)) value = m_source.Float(m_object, key, m_where, value);
}

void CJsonFieldReader::operator()(const char* key, bool& value) {
    if (Wants(key)) value = m_source.Bool(m_object, key, m_where, value);
}

void CJsonFieldReader::operator()(const char* key, std::string& text) {
    if (Wants(key)) text = m_source.String(m_object, key, m_where, text);
}

// The current text goes to UTF-8 to serve as the default, and the result comes back as a wide
// string.
void CJsonFieldReader::operator()(const char* key, std::wstring& text) {
    if (Wants(key)) text = ZQ::Utf8ToWide(m_source.String(m_object, key, m_where, ZQ::WideToUtf8(text)));
}

void CJsonFieldReader::operator()(const char* key, std::vector<int32_t>& list) {
    if (Wants(key)) list = m_source.IntList(m_object, key, m_where);
}

void CJsonFieldReader::operator()(const char* key, std::vector<std::string>& list) {
    if (Wants(key)) list = m_source.StringList(m_object, key, m_where);
}

// Each element must fit in a byte, e.g. [0, 255] passes while 256 or -1 is reported.
void CJsonFieldReader::operator()(const char* key, std::vector<uint8_t>& bytes) {
    if (!Wants(key)) return;
    bytes.clear();
    for (int32_t value : m_source.IntList(m_object, key, m_where)) {
        if (value < 0 || value > 255) Fail(std::string(key) + ": a value is one byte");
        bytes.push_back(static_cast<uint8_t>(value));
    }
}

void CJsonFieldReader::operator()(const char* key, std::vector<ZQ::TPoint<float>>& points) {
    if (Wants(key)) points = m_source.PointList(m_object, key, m_where);
}

// Each inner list is wrapped under "points" so PointList can read it, with a path such as
// shapes[1].
void CJsonFieldReader::operator()(const char* key, std::vector<std::vector<ZQ::TPoint<float>>>& lists) {
    if (!Wants(key)) return;
    const json& array = m_source.Array(m_object, key, m_where);
    lists.clear();
    for (size_t i = 0; i < array.size(); ++i)
        lists.push_back(m_source.PointList(json{{"points", array[i]}}, "points",
                                           At(key) + "[" + std::to_string(i) + "]"));
}

// e.g. {"rows": ["012", "340"]} gives 0,1,2,3,4,0; every row must have the first row's length.
void CJsonFieldReader::Cells(const char* key, std::vector<int32_t>& cells) {
    if (!Wants(key)) return;
    const json& value = m_object[key];
    if (value.is_array()) {
        cells = m_source.IntList(m_object, key, m_where);
        return;
    }
    const std::string at = At(key);
    m_source.CheckKeys(value, {"rows"}, at);
    cells.clear();
    std::vector<std::string> rows = m_source.StringList(value, "rows", at);
    for (const std::string& row : rows) {
        if (row.size() != rows.front().size()) m_source.Fail(at, "rows of different lengths");
        for (char c : row) {
            if (c < '0' || c > '9') m_source.Fail(at, std::string("not a digit: '") + c + "'");
            cells.push_back(c - '0');
        }
    }
}

namespace {

// Variables of one kind (number or text) under their names.
template <class TValue>
void ReadVariables(CJsonSource& source, const nlohmann::json& object, const std::string& at,
                   std::map<int32_t, TValue>& variables) {
    // numbers is true for the float map. A variable of the other kind is reported, and names
    // FindVariable does not find are skipped.
    constexpr bool numbers = std::is_same_v<TValue, float>;
    if (!object.is_object()) {
        source.Fail(at, "expected an object");
        return;
    }
    for (const auto& [name, value] : object.items()) {
        int32_t key = 0;
        bool isNumber = false;
        if (!source.FindVariable(name, key, isNumber, at)) continue;
        if (isNumber != numbers) {
            source.Fail(at + "." + name, "variable of the other kind");
        } else if constexpr (numbers) {
            variables[key] = source.ToFloat(value, at + "." + name);
        } else if (value.is_string()) {
            variables[key] = value.template get<std::string>();
        } else {
            source.Fail(at + "." + name, "expected a string");
        }
    }
}

}  // namespace

void CJsonFieldReader::Keyed(const char* key, std::map<int32_t, std::string>& variables, int) {
    if (Wants(key)) ReadVariables(m_source, m_object[key], At(key), variables);
}

void CJsonFieldReader::Keyed(const char* key, std::map<int32_t, float>& variables, int) {
    if (Wants(key)) ReadVariables(m_source, m_object[key], At(key), variables);
}
