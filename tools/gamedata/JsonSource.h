#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/base/Geometry.h"

// Reading helpers over the JSON sources. Errors are collected rather than thrown: each names the
// file and the place, the compiler goes on to report as many as it can and then fails.
class CJsonSource {
public:
    using json = nlohmann::json;

    // Loads a file; a parse error is reported and gives a null value.
    json Load(const std::string& path);
    // folder/<stem>.json, then every folder/<stem>.<part>.json in name order: one table kept in
    // a file per part of the game.
    static std::vector<std::string> PartFiles(const std::string& folder, const std::string& stem);

    void Fail(const std::string& where, const std::string& message);
    bool Ok() const { return m_errors == 0; }

    // Reports every key of an object that is not in the list (typos would otherwise be ignored).
    // "comment" is always allowed.
    void CheckKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& where);

    std::string String(const json& object, const char* key, const std::string& where,
                       const std::string& fallback = "");
    std::wstring WideString(const json& object, const char* key, const std::string& where);
    int32_t Int(const json& object, const char* key, const std::string& where, int32_t fallback = 0);
    float Float(const json& object, const char* key, const std::string& where, float fallback = 0.0f);
    bool Bool(const json& object, const char* key, const std::string& where, bool fallback = false);
    std::vector<std::string> StringList(const json& object, const char* key, const std::string& where);
    std::vector<int32_t> IntList(const json& object, const char* key, const std::string& where);
    // [[x, y], ...]
    std::vector<ZQ::TPoint<float>> PointList(const json& object, const char* key, const std::string& where);
    // A number, or one of the names of the table.
    int32_t Enum(const json& object, const char* key, const std::map<std::string, int32_t>& names,
                 const std::string& where, int32_t fallback = 0);

    // The value under key, or null when absent or when object is not an object.
    static const json& Member(const json& object, const char* key);

    // The array under key, or an empty array when absent; reports a non-array.
    const json& Array(const json& object, const char* key, const std::string& where);

    int32_t ToInt(const json& value, const std::string& where);
    float ToFloat(const json& value, const std::string& where);

    // Profile variable names ("NUMVAR_MONEY", "STRVAR_LEVEL" and those of variables.json).
    void AddVariable(const std::string& name, int32_t key);
    // Finds a variable; isNumber tells the kind by its prefix.
    bool FindVariable(const std::string& name, int32_t& key, bool& isNumber, const std::string& where);

private:
    int m_errors = 0;
    std::map<std::string, int32_t> m_variables;
};
