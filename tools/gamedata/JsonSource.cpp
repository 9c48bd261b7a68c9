/*
 * Implements the reading helpers: each reader takes an object, a key and a place string, returns
 * the fallback when the key is absent, and reports a wrong type through Fail, which prints the
 * place and counts the error instead of throwing. Places grow by appending ".key" and "[i]", so
 * each message points at the exact value. One instance gathers the errors of every file it reads,
 * and Ok reports whether any occurred. Variables must be registered with AddVariable before
 * FindVariable can resolve them.
 */
#include "tools/gamedata/JsonSource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/base/StringUtil.h"

std::vector<std::string> CJsonSource::PartFiles(const std::string& folder, const std::string& stem) {
    std::vector<std::string> parts;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // A part needs "<stem>." at the start, ".json" at the end and at least one character
        // between; for stem "levels", "levels.json" (11 characters) fails the length test, while
        // "levels.a.json" (13) passes.
        if (name.size() > stem.size() + 6 && name.compare(0, stem.size() + 1, stem + ".") == 0 &&
            name.compare(name.size() - 5, 5, ".json") == 0)
            parts.push_back(folder + "/" + name);
    }
    // Parts are sorted by name, then the main file is put first whether or not it exists; Load
    // reports it if it cannot be opened. A folder that cannot be read gives only the main file.
    std::sort(parts.begin(), parts.end());
    parts.insert(parts.begin(), folder + "/" + stem + ".json");
    return parts;
}

CJsonSource::json CJsonSource::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(path, "cannot open");
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, a parse error yields a discarded value instead of throwing.
    json value = json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) {
        Fail(path, "not valid JSON");
        return nullptr;
    }
    // A non-object is reported but still returned; the helpers below check is_object and fall back
    // on it.
    if (!value.is_object()) Fail(path, "the top level must be an object");
    return value;
}

void CJsonSource::Fail(const std::string& where, const std::string& message) {
    std::fprintf(stderr, "gamedata: %s: %s\n", where.c_str(), message.c_str());
    ++m_errors;
}

void CJsonSource::CheckKeys(const json& object, std::initializer_list<const char*> allowed,
                            const std::string& where) {
    if (!object.is_object()) {
        Fail(where, "expected an object");
        return;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        // "comment" is accepted in every object, whatever the list says.
        bool known = it.key() == "comment";
        for (const char* name : allowed)
            known = known || it.key() == name;
        if (!known) Fail(where, "unknown key \"" + it.key() + "\"");
    }
}

std::string CJsonSource::String(const json& object, const char* key, const std::string& where,
                                const std::string& fallback) {
    // An absent key, or a value that is not an object, gives the fallback without any report.
    if (!object.is_object() || !object.contains(key)) return fallback;
    const json& value = object[key];
    if (!value.is_string()) {
        Fail(where + "." + key, "expected a string");
        return fallback;
    }
    return value.get<std::string>();
}

std::wstring CJsonSource::WideString(const json& object, const char* key, const std::string& where) {
    return ZQ::Utf8ToWide(String(object, key, where));
}

int32_t CJsonSource::ToInt(const json& value, const std::string& where) {
    // Unsigned is tested first because an unsigned value also counts as an integer; 3000000000
    // fails the range test, -5 takes the signed branch, and 2.5 matches neither and is reported.
    if (value.is_number_unsigned()) {
        uint64_t v = value.get<uint64_t>();
        if (v <= INT32_MAX) return static_cast<int32_t>(v);
    } else if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
    }
    Fail(where, "expected a 32-bit integer");
    return 0;
}

float CJsonSource::ToFloat(const json& value, const std::string& where) {
    // Any JSON number is accepted, integers included.
    if (value.is_number()) return value.get<float>();
    Fail(where, "expected a number");
    return 0.0f;
}

int32_t CJsonSource::Int(const json& object, const char* key, const std::string& where, int32_t fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    return ToInt(object[key], where + "." + key);
}

float CJsonSource::Float(const json& object, const char* key, const std::string& where, float fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    return ToFloat(object[key], where + "." + key);
}

bool CJsonSource::Bool(const json& object, const char* key, const std::string& where, bool fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    const json& value = object[key];
    if (!value.is_boolean()) {
        Fail(where + "." + key, "expected true or false");
        return fallback;
    }
    return value.get<bool>();
}

const CJsonSource::json& CJsonSource::Member(const json& object, const char* key) {
    // Static, so the returned reference stays valid after the call.
    static const json kNull;
    if (!object.is_object() || !object.contains(key)) return kNull;
    return object[key];
}

const CJsonSource::json& CJsonSource::Array(const json& object, const char* key, const std::string& where) {
    // Static for the same reason; an absent or bad array reads as empty.
    static const json kEmpty = json::array();
    if (!object.is_object() || !object.contains(key)) return kEmpty;
    const json& value = object[key];
    if (!value.is_array()) {
        Fail(where + "." + key, "expected an array");
        return kEmpty;
    }
    return value;
}

std::vector<std::string> CJsonSource::StringList(const json& object, const char* key,
                                                 const std::string& where) {
    std::vector<std::string> list;
    const json& array = Array(object, key, where);
    // Non-string elements are reported and left out, so the list can be shorter than the array.
    for (size_t i = 0; i < array.size(); ++i) {
        if (array[i].is_string())
            list.push_back(array[i].get<std::string>());
        else
            Fail(where + "." + key + "[" + std::to_string(i) + "]", "expected a string");
    }
    return list;
}

std::vector<int32_t> CJsonSource::IntList(const json& object, const char* key, const std::string& where) {
    std::vector<int32_t> list;
    const json& array = Array(object, key, where);
    for (size_t i = 0; i < array.size(); ++i)
        list.push_back(ToInt(array[i], where + "." + key + "[" + std::to_string(i) + "]"));
    return list;
}

std::vector<ZQ::TPoint<float>> CJsonSource::PointList(const json& object, const char* key,
                                                      const std::string& where) {
    std::vector<ZQ::TPoint<float>> points;
    const json& array = Array(object, key, where);
    for (size_t i = 0; i < array.size(); ++i) {
        std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        // A malformed entry is dropped, but a point with a non-number coordinate is kept with 0 in
        // its place.
        if (!array[i].is_array() || array[i].size() != 2) {
            Fail(at, "expected [x, y]");
            continue;
        }
        points.push_back({ToFloat(array[i][0], at), ToFloat(array[i][1], at)});
    }
    return points;
}

int32_t CJsonSource::Enum(const json& object, const char* key, const std::map<std::string, int32_t>& names,
                          const std::string& where, int32_t fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    const json& value = object[key];
    // Names are looked up in the table; a number is passed through ToInt and is not checked
    // against the table.
    if (value.is_string()) {
        auto it = names.find(value.get<std::string>());
        if (it != names.end()) return it->second;
        Fail(where + "." + key, "unknown name \"" + value.get<std::string>() + "\"");
        return fallback;
    }
    return ToInt(value, where + "." + key);
}

void CJsonSource::AddVariable(const std::string& name, int32_t key) {
    // Registering a name again replaces its earlier key.
    m_variables[name] = key;
}

bool CJsonSource::FindVariable(const std::string& name, int32_t& key, bool& isNumber,
                               const std::string& where) {
    auto it = m_variables.find(name);
    if (it == m_variables.end()) {
        Fail(where, "unknown variable \"" + name + "\"");
        return false;
    }
    key = it->second;
    // rfind at position 0 tests the prefix: "NUMVAR_MONEY" gives true, "STRVAR_LEVEL" false. On an
    // unknown name, key and isNumber are left unchanged.
    isNumber = name.rfind("NUMVAR_", 0) == 0;
    return true;
}
