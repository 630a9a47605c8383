/*
 * Reads one JSON object by key, checking type and range, and turns each mismatch into a thrown
 * DescriptionError prefixed with the object's location. Required reads go through member(), which
 * records the key in m_read before looking it up; reads with a fallback record it too, then
 * delegate to the required form when the key is present. finish() compares the object's keys with
 * that record, so it has to run after the last read.
 */
#include "tools/contentgen/Fields.h"

#include <cmath>

namespace contentgen {

// Keeps a reference to the JSON value, not a copy, so the value must outlive this object.
Fields::Fields(const rapidjson::Value& object, std::string where) : m_object(object), m_where(std::move(where)) {
    if (!m_object.IsObject()) throw DescriptionError(m_where + ": is not an object");
}

// Does not record the key: one that is only tested here is still refused by finish().
bool Fields::has(const char* key) const { return m_object.HasMember(key); }

void Fields::fail(const std::string& key, const std::string& problem) const {
    throw DescriptionError(m_where + ": \"" + key + "\" " + problem);
}

const rapidjson::Value& Fields::member(const char* key) const {
    m_read.insert(key);
    auto it = m_object.FindMember(key);
    if (it == m_object.MemberEnd()) fail(key, "is missing");
    return it->value;
}

const rapidjson::Value* Fields::optional(const char* key) const {
    m_read.insert(key);
    auto it = m_object.FindMember(key);
    return it == m_object.MemberEnd() ? nullptr : &it->value;
}

// Passing the length keeps a string with an embedded NUL whole.
std::string Fields::text(const char* key) const {
    const rapidjson::Value& v = member(key);
    if (!v.IsString()) fail(key, "is not a string");
    return std::string(v.GetString(), v.GetStringLength());
}

// The fallback covers an absent key only; a present key of the wrong type, null included, still
// throws.
std::string Fields::text(const char* key, const std::string& fallback) const {
    m_read.insert(key);
    return has(key) ? text(key) : fallback;
}

double Fields::number(const char* key) const {
    const rapidjson::Value& v = member(key);
    if (!v.IsNumber() || !std::isfinite(v.GetDouble())) fail(key, "is not a number");
    return v.GetDouble();
}

double Fields::number(const char* key, double fallback) const {
    m_read.insert(key);
    return has(key) ? number(key) : fallback;
}

int Fields::integer(const char* key, int low, int high) const {
    const rapidjson::Value& v = member(key);
    // A number written as 5.0 is parsed as a double and refused here.
    if (!v.IsInt64()) fail(key, "is not an integer");
    const int64_t value = v.GetInt64();
    // Compared in 64 bits before narrowing; 4294967297 cast first would pass as 1.
    if (value < low || value > high) {
        fail(key, "is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<int>(value);
}

int Fields::integer(const char* key, int low, int high, int fallback) const {
    m_read.insert(key);
    return has(key) ? integer(key, low, high) : fallback;
}

bool Fields::flag(const char* key, bool fallback) const {
    m_read.insert(key);
    if (!has(key)) return fallback;
    const rapidjson::Value& v = member(key);
    if (!v.IsBool()) fail(key, "is not true or false");
    return v.GetBool();
}

std::vector<int> Fields::integers(const char* key, size_t count, int low, int high) const {
    const rapidjson::Value& v = member(key);
    if (!v.IsArray() || v.Size() != count) fail(key, "is not an array of " + std::to_string(count) + " integers");
    std::vector<int> out;
    for (const auto& item : v.GetArray()) {
        if (!item.IsInt64() || item.GetInt64() < low || item.GetInt64() > high) {
            fail(key, "holds a value that is not an integer from " + std::to_string(low) + " to " +
                          std::to_string(high));
        }
        out.push_back(static_cast<int>(item.GetInt64()));
    }
    return out;
}

Color Fields::color(const char* key, const Color& fallback) const {
    m_read.insert(key);
    if (!has(key)) return fallback;
    const rapidjson::Value& v = member(key);
    // A non-array counts as 0 and so fails the same test as a wrong length.
    const size_t count = v.IsArray() ? v.Size() : 0;
    if (count != 3 && count != 4) fail(key, "is not a colour [r, g, b] or [r, g, b, a]");
    // The 0 to 255 limit makes the casts below lossless; [255, 128, 0] gives alpha 255.
    std::vector<int> channels = integers(key, count, 0, 255);
    return {static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]), static_cast<uint8_t>(channels[2]),
            static_cast<uint8_t>(count == 4 ? channels[3] : 255)};
}

// Marks only this key as read; finish() here does not look at the keys inside the returned object.
const rapidjson::Value& Fields::object(const char* key) const {
    const rapidjson::Value& v = member(key);
    if (!v.IsObject()) fail(key, "is not an object");
    return v;
}

const rapidjson::Value& Fields::array(const char* key) const {
    const rapidjson::Value& v = member(key);
    if (!v.IsArray()) fail(key, "is not an array");
    return v;
}

void Fields::finish() const {
    for (const auto& member : m_object.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (m_read.count(key) == 0) fail(key, "is not a known key here");
    }
}

}  // namespace contentgen
