/*
 * Implements a tagged union whose string and container payloads live on the heap, each owned by
 * one Value. Constructors set the tag and the matching union member together. Copying, moving and
 * destruction rest on copyFrom, moveFrom and clear; the first two overwrite the target without
 * freeing it, so it must own nothing when they run. Whole-number reads pass through a
 * sign-and-magnitude form or a double and saturate at the target's limits instead of wrapping.
 * Equality and the text dump recurse through nested containers.
 */
#include "engine/services/Value.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <utility>

#include "engine/base/Assert.h"

namespace engine {

const Value Value::Null;

namespace {

// The const container getters return references to these when the type differs, so they have to
// outlive the call; a local empty container would leave the caller with a dangling reference.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

// The "C" locale, so that "1.5" parses the same whatever locale the process runs in.
locale_t cLocale() {
    // A function-local static is initialised once, even when several threads arrive together, and
    // this one is kept for the rest of the process.
    static locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A whole number as sign and magnitude; the magnitude saturates at the uint64 maximum,
// which is beyond every target range, so clamping afterwards gives the saturated value.
struct Integral {
    bool negative = false;
    uint64_t magnitude = 0;
};

// Skips blanks, takes one optional sign, then reads digits up to the first other character. "
// -12.9abc" gives negative with magnitude 12, "1e3" gives 1, and text without leading digits gives
// 0.
Integral parseLeadingInteger(const std::string& text) {
    Integral result;
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, since the product could wrap. With magnitude
        // 1844674407370955161 a digit 5 still fits exactly, while a 6 lowers the bound to
        // 1844674407370955160 and saturates. Once at kMax, each further digit fails the test
        // again, so the value stays there.
        if (result.magnitude > (kMax - digit) / 10) {
            result.magnitude = kMax;
        } else {
            result.magnitude = result.magnitude * 10 + digit;
        }
    }
    return result;
}

Integral fromSigned(int64_t v) {
    Integral r;
    r.negative = v < 0;
    // Two's complement negation through unsigned arithmetic handles INT64_MIN.
    r.magnitude = r.negative ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
    return r;
}

Integral fromUnsigned(uint64_t v) {
    Integral r;
    r.magnitude = v;
    return r;
}

// Brings a sign and magnitude into the range of T, comparing magnitudes as uint64_t so that no
// comparison mixes signed and unsigned values.
template <class T>
T clampIntegral(const Integral& v) {
    constexpr T kMin = std::numeric_limits<T>::min();
    constexpr T kMax = std::numeric_limits<T>::max();
    if (v.negative) {
        if (v.magnitude == 0) {
            return 0;
        }
        // An unsigned target has nothing below zero, so a negative input becomes 0 rather than
        // wrapping: -1 read as unsigned is 0, not 4294967295.
        if constexpr (kMin == 0) {
            return 0;
        } else {
            // Negating kMin directly would overflow, so one is added first and put back
            // afterwards: for int, -(-2147483648 + 1) + 1 gives 2147483648. A magnitude below this
            // limit also fits int64_t, so the negation in the last return cannot overflow.
            const uint64_t limit = static_cast<uint64_t>(-(kMin + 1)) + 1;
            if (v.magnitude >= limit) {
                return kMin;
            }
            return static_cast<T>(-static_cast<int64_t>(v.magnitude));
        }
    }
    if (v.magnitude >= static_cast<uint64_t>(kMax)) {
        return kMax;
    }
    return static_cast<T>(v.magnitude);
}

// Truncation toward zero with saturation; NaN gives 0. The comparisons run in double,
// and the bounds are chosen so that every double inside them converts without overflow.
template <class T>
T clampFloating(double d) {
    // NaN fails both range comparisons below and would otherwise reach the cast, where its
    // conversion to an integer is undefined.
    if (std::isnan(d)) {
        return 0;
    }
    constexpr T kMin = std::numeric_limits<T>::min();
    constexpr T kMax = std::numeric_limits<T>::max();
    // kMax + 1 is a power of two and therefore exact in double.
    const double upper = static_cast<double>(kMax / 2 + 1) * 2.0;
    // For unsigned char, upper is (255 / 2 + 1) * 2 = 256, so 255.9 passes and truncates to 255
    // while 256.0 saturates. Comparing with kMax instead would go wrong for int64_t, whose maximum
    // is not exact in double and rounds up to 2^63.
    if (d >= upper) {
        return kMax;
    }
    if (d <= static_cast<double>(kMin)) {
        return kMin;
    }
    return static_cast<T>(d);
}

// NaN fails both comparisons and goes through the plain cast, so it stays NaN; infinities take the
// branch and keep their sign.
float narrowToFloat(double d) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (d > kLargest || d < -kLargest) {
        // Out of float range the conversion itself is undefined, so round as IEEE would:
        // up to half a unit in the last place above the largest float still rounds to it.
        const double halfUnit = std::ldexp(1.0, 103);
        const double magnitude = std::fabs(d);
        // The exact halfway value counts as infinity, hence >=: ties round to even, and the
        // largest float has an odd significand.
        const float rounded = magnitude >= kLargest + halfUnit ? std::numeric_limits<float>::infinity()
                                                               : std::numeric_limits<float>::max();
        return d < 0 ? -rounded : rounded;
    }
    return static_cast<float>(d);
}

// Without a precision argument to_chars writes the fewest digits that read back as the same F,
// whatever the locale. It adds no terminator, so result.ptr marks the end of the text.
template <class F>
std::string shortestText(F v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return std::string(buffer, result.ptr);
}

// Only `text` is folded to lower case, so `word` must already be lower case. Folding covers A to Z
// and does not depend on the locale.
bool equalsIgnoringCase(const std::string& text, const char* word) {
    size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size()) {
            return false;
        }
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    // Reaching the end of `word` is not enough: "falsehood" matches all of "false" but has
    // characters left over.
    return i == text.size();
}

}  // namespace

Value::Value() = default;
Value::Value(unsigned char v) : m_type(Type::Byte) { m_field.byteValue = v; }
Value::Value(int v) : m_type(Type::Integer) { m_field.intValue = v; }
Value::Value(unsigned v) : m_type(Type::Unsigned) { m_field.unsignedValue = v; }
Value::Value(int64_t v) : m_type(Type::Int64) { m_field.int64Value = v; }
Value::Value(float v) : m_type(Type::Float) { m_field.floatValue = v; }
Value::Value(double v) : m_type(Type::Double) { m_field.doubleValue = v; }
Value::Value(bool v) : m_type(Type::Boolean) { m_field.boolValue = v; }
// Without this overload a string literal would choose the bool constructor, because pointer to
// bool is a built-in conversion and beats the user-defined one to std::string. For nullptr the
// member initialisers stand, which leaves the value None.
Value::Value(const char* v) {
    if (v != nullptr) {
        m_type = Type::String;
        m_field.stringValue = new std::string(v);
    }
}
// This and the container constructors take their argument by value and move it into the heap
// object, so passing a temporary or a moved object avoids a deep copy.
Value::Value(std::string v) : m_type(Type::String) { m_field.stringValue = new std::string(std::move(v)); }
Value::Value(ValueVector v) : m_type(Type::Vector) { m_field.vectorValue = new ValueVector(std::move(v)); }
Value::Value(ValueMap v) : m_type(Type::Map) { m_field.mapValue = new ValueMap(std::move(v)); }
Value::Value(ValueMapIntKey v) : m_type(Type::IntKeyMap) { m_field.intKeyMapValue = new ValueMapIntKey(std::move(v)); }

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(other); }
Value::~Value() { clear(); }

// The copy is complete before anything is freed, so if an allocation throws, this value keeps its
// old contents.
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own container.
        Value copy(other);
        clear();
        // moveFrom overwrites the pointer without freeing it, so clear has to run first or the old
        // payload would leak. It leaves `copy` as None, whose destructor then frees nothing.
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Detach `other` before clearing, for the same reason as above.
        Value taken;
        // In v = std::move(v.asValueVector()[0]), clear destroys the vector that holds `other`; by
        // then its payload already belongs to `taken`.
        taken.moveFrom(other);
        clear();
        moveFrom(taken);
    }
    return *this;
}

// These overloads build a temporary and move-assign it, so the old payload is freed in one place
// whatever type is assigned.
Value& Value::operator=(unsigned char v) { return *this = Value(v); }
Value& Value::operator=(int v) { return *this = Value(v); }
Value& Value::operator=(unsigned v) { return *this = Value(v); }
Value& Value::operator=(int64_t v) { return *this = Value(v); }
Value& Value::operator=(float v) { return *this = Value(v); }
Value& Value::operator=(double v) { return *this = Value(v); }
Value& Value::operator=(bool v) { return *this = Value(v); }
Value& Value::operator=(const char* v) { return *this = Value(v); }
Value& Value::operator=(std::string v) { return *this = Value(std::move(v)); }
Value& Value::operator=(ValueVector v) { return *this = Value(std::move(v)); }
Value& Value::operator=(ValueMap v) { return *this = Value(std::move(v)); }
Value& Value::operator=(ValueMapIntKey v) { return *this = Value(std::move(v)); }

// Deleting a container runs the destructor of each Value in it, so a nested tree is freed
// recursively. Resetting the tag to None makes a second call harmless; a stale tag would lead to a
// double delete.
void Value::clear() {
    switch (m_type) {
        case Type::String: delete m_field.stringValue; break;
        case Type::Vector: delete m_field.vectorValue; break;
        case Type::Map: delete m_field.mapValue; break;
        case Type::IntKeyMap: delete m_field.intKeyMapValue; break;
        default: break;
    }
    m_type = Type::None;
    m_field.int64Value = 0;
}

// Deep copy: copying a container copies its elements through the copy constructor, which comes
// back here for each one.
void Value::copyFrom(const Value& other) {
    // The tag is set before the allocation, which relies on the copy constructor being the caller:
    // if new throws there, the destructor does not run and the unset pointer is not deleted. On an
    // already constructed value it would be.
    m_type = other.m_type;
    switch (other.m_type) {
        case Type::String: m_field.stringValue = new std::string(*other.m_field.stringValue); break;
        case Type::Vector: m_field.vectorValue = new ValueVector(*other.m_field.vectorValue); break;
        case Type::Map: m_field.mapValue = new ValueMap(*other.m_field.mapValue); break;
        case Type::IntKeyMap: m_field.intKeyMapValue = new ValueMapIntKey(*other.m_field.intKeyMapValue); break;
        default: m_field = other.m_field; break;
    }
}

// Hands over the pointer without allocating, which is why it can be noexcept; that in turn lets
// std::vector move its Values when it grows instead of copying them. `other` must become None, or
// both values would delete the same payload.
void Value::moveFrom(Value& other) noexcept {
    m_type = other.m_type;
    m_field = other.m_field;
    other.m_type = Type::None;
    other.m_field.int64Value = 0;
}

// Booleans and numeric strings do not count, although the numeric getters convert them.
bool Value::isNumber() const {
    switch (m_type) {
        case Type::Byte:
        case Type::Integer:
        case Type::Unsigned:
        case Type::Int64:
        case Type::Float:
        case Type::Double: return true;
        default: return false;
    }
}

// Out-of-range input saturates and fractions are dropped: Integer 300 gives 255, Integer -5 gives
// 0, Double 3.9 gives 3 and String "12px" gives 12. None and the containers give 0.
unsigned char Value::asByte() const {
    switch (m_type) {
        case Type::Byte: return m_field.byteValue;
        case Type::Integer: return clampIntegral<unsigned char>(fromSigned(m_field.intValue));
        case Type::Unsigned: return clampIntegral<unsigned char>(fromUnsigned(m_field.unsignedValue));
        case Type::Int64: return clampIntegral<unsigned char>(fromSigned(m_field.int64Value));
        case Type::Float: return clampFloating<unsigned char>(m_field.floatValue);
        case Type::Double: return clampFloating<unsigned char>(m_field.doubleValue);
        case Type::Boolean: return m_field.boolValue ? 1 : 0;
        case Type::String: return clampIntegral<unsigned char>(parseLeadingInteger(*m_field.stringValue));
        default: return 0;
    }
}

// Unsigned 4000000000 gives 2147483647. Strings are read digit by digit, so "1e3" gives 1 here
// while asDouble gives 1000.
int Value::asInt() const {
    switch (m_type) {
        case Type::Byte: return m_field.byteValue;
        case Type::Integer: return m_field.intValue;
        case Type::Unsigned: return clampIntegral<int>(fromUnsigned(m_field.unsignedValue));
        case Type::Int64: return clampIntegral<int>(fromSigned(m_field.int64Value));
        case Type::Float: return clampFloating<int>(m_field.floatValue);
        case Type::Double: return clampFloating<int>(m_field.doubleValue);
        case Type::Boolean: return m_field.boolValue ? 1 : 0;
        case Type::String: return clampIntegral<int>(parseLeadingInteger(*m_field.stringValue));
        default: return 0;
    }
}

unsigned Value::asUnsignedInt() const {
    switch (m_type) {
        case Type::Byte: return m_field.byteValue;
        case Type::Integer: return clampIntegral<unsigned>(fromSigned(m_field.intValue));
        case Type::Unsigned: return m_field.unsignedValue;
        case Type::Int64: return clampIntegral<unsigned>(fromSigned(m_field.int64Value));
        case Type::Float: return clampFloating<unsigned>(m_field.floatValue);
        case Type::Double: return clampFloating<unsigned>(m_field.doubleValue);
        case Type::Boolean: return m_field.boolValue ? 1 : 0;
        case Type::String: return clampIntegral<unsigned>(parseLeadingInteger(*m_field.stringValue));
        default: return 0;
    }
}

// The other integer types widen exactly, so only floating values and strings can saturate. Strings
// do not pass through double, which keeps "9007199254740993" exact although it lies above 2^53.
int64_t Value::asInt64() const {
    switch (m_type) {
        case Type::Byte: return m_field.byteValue;
        case Type::Integer: return m_field.intValue;
        case Type::Unsigned: return m_field.unsignedValue;
        case Type::Int64: return m_field.int64Value;
        case Type::Float: return clampFloating<int64_t>(m_field.floatValue);
        case Type::Double: return clampFloating<int64_t>(m_field.doubleValue);
        case Type::Boolean: return m_field.boolValue ? 1 : 0;
        case Type::String: return clampIntegral<int64_t>(parseLeadingInteger(*m_field.stringValue));
        default: return 0;
    }
}

float Value::asFloat() const {
    switch (m_type) {
        case Type::Float: return m_field.floatValue;
        case Type::String: return strtof_l(m_field.stringValue->c_str(), nullptr, cLocale());
        // Going through double would round twice. 2^60 + 2^36 + 1 loses its last 1 in double,
        // becomes a tie and rounds down to 2^60, where the direct cast correctly gives 2^60 +
        // 2^37.
        case Type::Int64: return static_cast<float>(m_field.int64Value);
        // Byte, Integer, Unsigned and Boolean are exact in double, so here only the narrowing
        // rounds.
        default: return narrowToFloat(asDouble());
    }
}

// Int64 values beyond 2^53 may round to a neighbouring double. Text that does not start with a
// number gives 0.
double Value::asDouble() const {
    switch (m_type) {
        case Type::Byte: return m_field.byteValue;
        case Type::Integer: return m_field.intValue;
        case Type::Unsigned: return m_field.unsignedValue;
        case Type::Int64: return static_cast<double>(m_field.int64Value);
        case Type::Float: return m_field.floatValue;
        case Type::Double: return m_field.doubleValue;
        case Type::Boolean: return m_field.boolValue ? 1.0 : 0.0;
        case Type::String: return strtod_l(m_field.stringValue->c_str(), nullptr, cLocale());
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Byte: return m_field.byteValue != 0;
        case Type::Integer: return m_field.intValue != 0;
        case Type::Unsigned: return m_field.unsignedValue != 0;
        case Type::Int64: return m_field.int64Value != 0;
        case Type::Float: return m_field.floatValue != 0;
        case Type::Double: return m_field.doubleValue != 0;
        case Type::Boolean: return m_field.boolValue;
        case Type::String: {
            const std::string& s = *m_field.stringValue;
            // Any other text is true, including "no", "0.0" and a single space.
            return !(s.empty() || s == "0" || equalsIgnoringCase(s, "false"));
        }
        default: return false;
    }
}

// None and the containers give an empty string; getDescription is the one that spells them out.
std::string Value::asString() const {
    switch (m_type) {
        case Type::Byte: return std::to_string(static_cast<unsigned>(m_field.byteValue));
        case Type::Integer: return std::to_string(m_field.intValue);
        case Type::Unsigned: return std::to_string(m_field.unsignedValue);
        case Type::Int64: return std::to_string(m_field.int64Value);
        // Formatted as a float on purpose: 0.1f gives "0.1", while widening it to double first
        // would give "0.10000000149011612".
        case Type::Float: return shortestText(m_field.floatValue);
        case Type::Double: return shortestText(m_field.doubleValue);
        case Type::Boolean: return m_field.boolValue ? "true" : "false";
        case Type::String: return *m_field.stringValue;
        default: return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return m_type == Type::Vector ? *m_field.vectorValue : kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
    return m_type == Type::Map ? *m_field.mapValue : kEmptyMap;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    return m_type == Type::IntKeyMap ? *m_field.intKeyMapValue : kEmptyIntKeyMap;
}

// A non-const Value picks this overload even when the caller only reads, so the type has to be
// checked first, or the value reached through a const reference to get the empty fallback.
ValueVector& Value::asValueVector() {
    GAME_ASSERT(m_type == Type::Vector, "Value: not a vector");
    return *m_field.vectorValue;
}

ValueMap& Value::asValueMap() {
    GAME_ASSERT(m_type == Type::Map, "Value: not a map");
    return *m_field.mapValue;
}

ValueMapIntKey& Value::asIntKeyMap() {
    GAME_ASSERT(m_type == Type::IntKeyMap, "Value: not an int-key map");
    return *m_field.intKeyMapValue;
}

// Integer 1 and Int64 1 differ because the tags are compared first. Containers compare their
// elements through this operator, and maps do so regardless of iteration order. A value holding
// NaN is unequal even to its own copy.
bool Value::operator==(const Value& other) const {
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
        case Type::None: return true;
        case Type::Byte: return m_field.byteValue == other.m_field.byteValue;
        case Type::Integer: return m_field.intValue == other.m_field.intValue;
        case Type::Unsigned: return m_field.unsignedValue == other.m_field.unsignedValue;
        case Type::Int64: return m_field.int64Value == other.m_field.int64Value;
        case Type::Float: return m_field.floatValue == other.m_field.floatValue;
        case Type::Double: return m_field.doubleValue == other.m_field.doubleValue;
        case Type::Boolean: return m_field.boolValue == other.m_field.boolValue;
        case Type::String: return *m_field.stringValue == *other.m_field.stringValue;
        case Type::Vector: return *m_field.vectorValue == *other.m_field.vectorValue;
        case Type::Map: return *m_field.mapValue == *other.m_field.mapValue;
        case Type::IntKeyMap: return *m_field.intKeyMapValue == *other.m_field.intKeyMapValue;
    }
    return false;
}

std::string Value::getDescription() const {
    std::string out;
    describe(out, 0);
    return out;
}

// Appends to `out` and expects the caller to have indented the first line already. `indent` is for
// the children and `closing` for this value's own bracket: at depth 1 that is four spaces and two.
void Value::describe(std::string& out, int depth) const {
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<size_t>(depth) * 2, ' ');
    switch (m_type) {
        case Type::String:
            out += '"';
            out += *m_field.stringValue;
            out += '"';
            break;
        case Type::Vector: {
            const ValueVector& vec = *m_field.vectorValue;
            if (vec.empty()) {
                out += "[]";
                break;
            }
            out += "[\n";
            for (size_t i = 0; i < vec.size(); ++i) {
                out += indent;
                vec[i].describe(out, depth + 1);
                out += i + 1 < vec.size() ? ",\n" : "\n";
            }
            out += closing + "]";
            break;
        }
        case Type::Map:
        case Type::IntKeyMap: {
            // Sorted keys keep dumps comparable between runs.
            std::vector<std::pair<std::string, const Value*>> entries;
            if (m_type == Type::Map) {
                for (const auto& [key, value] : *m_field.mapValue) {
                    // Storing pointers avoids deep copies of the values; they stay valid because
                    // the map is not changed while the dump runs.
                    entries.emplace_back('"' + key + '"', &value);
                }
            } else {
                for (const auto& [key, value] : *m_field.intKeyMapValue) {
                    entries.emplace_back(std::to_string(key), &value);
                }
            }
            // Keys are compared as text, so integer keys 2, 10 and -1 come out as -1, 10, 2. Keys
            // within a map are unique, so the order never falls back to comparing the pointers.
            std::sort(entries.begin(), entries.end());
            if (entries.empty()) {
                out += "{}";
                break;
            }
            out += "{\n";
            for (size_t i = 0; i < entries.size(); ++i) {
                out += indent + entries[i].first + ": ";
                entries[i].second->describe(out, depth + 1);
                out += i + 1 < entries.size() ? ",\n" : "\n";
            }
            out += closing + "}";
            break;
        }
        case Type::None: out += "null"; break;
        // Numbers and booleans share the text of asString; the types for which that gives an empty
        // string are handled above.
        default: out += asString(); break;
    }
}

}  // namespace engine
