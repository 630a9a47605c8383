#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;  // iteration order is not defined
using ValueMapIntKey = std::unordered_map<int, Value>;

// A tagged value: the common currency of plists, configuration trees and the key-value store.
// Reads of another type convert and never assert: a missing value reads as false, 0 or "".
class Value {
public:
    enum class Type { None, Byte, Integer, Unsigned, Int64, Float, Double, Boolean, String, Vector, Map, IntKeyMap };

    Value();
    explicit Value(unsigned char v);
    Value(int v);
    Value(unsigned v);
    Value(int64_t v);
    Value(float v);
    Value(double v);
    Value(bool v);
    Value(const char* v);  // nullptr gives None
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(ValueMapIntKey v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    Value& operator=(unsigned char v);
    Value& operator=(int v);
    Value& operator=(unsigned v);
    Value& operator=(int64_t v);
    Value& operator=(float v);
    Value& operator=(double v);
    Value& operator=(bool v);
    Value& operator=(const char* v);
    Value& operator=(std::string v);
    Value& operator=(ValueVector v);
    Value& operator=(ValueMap v);
    Value& operator=(ValueMapIntKey v);

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::None; }
    bool isNumber() const;  // Byte, Integer, Unsigned, Int64, Float, Double
    bool isString() const { return m_type == Type::String; }
    bool isVector() const { return m_type == Type::Vector; }
    bool isMap() const { return m_type == Type::Map; }  // string keys only; IntKeyMap is its own kind

    unsigned char asByte() const;
    int asInt() const;
    unsigned asUnsignedInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Const accessors give a shared empty container when the type differs; the mutable
    // ones require the type, since handing out a writable dummy would silently drop writes.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    // Deep; numbers are equal only when both type and value are.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    std::string getDescription() const;  // readable dump for logs

    static const Value Null;

private:
    void clear();
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;
    void describe(std::string& out, int depth) const;

    Type m_type = Type::None;
    union {
        unsigned char byteValue;
        int intValue;
        unsigned unsignedValue;
        int64_t int64Value;
        float floatValue;
        double doubleValue;
        bool boolValue;
        std::string* stringValue;
        ValueVector* vectorValue;
        ValueMap* mapValue;
        ValueMapIntKey* intKeyMapValue;
    } m_field{};
};

}  // namespace engine
