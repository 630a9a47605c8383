#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "tools/contentgen/Canvas.h"

namespace contentgen {

// A description that cannot be built; the message names the description, the entry and the key.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reads of one JSON object of a description. Every key must be one that is read: a misspelt
// key ("sampelRate") is refused rather than silently left at its default.
class Fields {
public:
    Fields(const rapidjson::Value& object, std::string where);

    const std::string& where() const { return m_where; }
    bool has(const char* key) const;
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

    std::string text(const char* key) const;
    std::string text(const char* key, const std::string& fallback) const;
    double number(const char* key) const;
    double number(const char* key, double fallback) const;
    int integer(const char* key, int low, int high) const;
    int integer(const char* key, int low, int high, int fallback) const;
    bool flag(const char* key, bool fallback) const;
    std::vector<int> integers(const char* key, size_t count, int low, int high) const;  // an array of `count`
    Color color(const char* key, const Color& fallback) const;                            // [r, g, b] or [r, g, b, a]
    const rapidjson::Value& object(const char* key) const;
    const rapidjson::Value& array(const char* key) const;
    const rapidjson::Value* optional(const char* key) const;  // marks the key as known

    // Refuses keys that nothing read.
    void finish() const;

private:
    const rapidjson::Value& member(const char* key) const;

    const rapidjson::Value& m_object;
    std::string m_where;
    mutable std::set<std::string> m_read;
};

}  // namespace contentgen
