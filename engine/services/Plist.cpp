/*
 * Turns plist XML into a tree of Value objects and writes such a tree back as text. Reading goes
 * through parse, which lets pugixml build the document, finds the root container and hands it to a
 * Reader that converts the elements recursively and remembers the first error with its line.
 * Writing starts with a fixed header and descends through writeNode, with each dictionary's keys
 * sorted, so the text does not depend on a map's iteration order. The round trip keeps content but
 * not every type: integer-keyed maps come back with string keys, and dates and data come back as
 * strings.
 */
#include "engine/services/Plist.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "engine/services/Value.h"

namespace engine::plist {

namespace {

// Deep enough for any real configuration, shallow enough that a hostile file cannot
// exhaust the stack through the recursive conversion.
constexpr int kMaxDepth = 256;

// Created on first use and kept for the life of the process. It pins the decimal point to '.', so
// "1.5" reads the same whatever locale the process has set.
locale_t cLocale() {
    static locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// A fixed list instead of isspace, whose answer depends on the locale and which must not be given
// a negative char.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's characters, so the string behind it must outlive it.
// All-blank input gives an empty view.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool isBlankText(const char* s) {
    for (; *s != '\0'; ++s) {
        if (!isBlank(*s)) {
            return false;
        }
    }
    return true;
}

// Converts pugixml nodes for one parse call. It keeps only a view of the source text, used to turn
// byte offsets into line numbers, so that text must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view xml) : m_xml(xml) {}

    // Always false, so that a caller can report and leave in one statement.
    bool fail(const pugi::xml_node& node, const std::string& reason) {
        return failAt(node.offset_debug(), reason);
    }

    // Only the first message is kept; a later failure cannot replace it.
    bool failAt(ptrdiff_t offset, const std::string& reason) {
        if (m_error.empty()) {
            m_error = "line " + std::to_string(lineOf(offset)) + ": " + reason;
        }
        return false;
    }

    const std::string& error() const { return m_error; }

    // The root has depth 0 and each container passes depth + 1 to its children. The test runs
    // before the element kind is looked at, so at depth 257 even a scalar is refused. On failure,
    // out is left as it was.
    bool convert(const pugi::xml_node& node, Value& out, int depth) {
        if (depth > kMaxDepth) {
            return fail(node, "containers nested too deeply");
        }
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            return readDict(node, out, depth);
        }
        if (std::strcmp(name, "array") == 0) {
            return readArray(node, out, depth);
        }
        // All three are kept as plain text, untrimmed; base64 in <data> is not decoded. Their
        // element name is lost, so writing them again produces <string>.
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
            std::string text;
            if (!textOf(node, text)) {
                return false;
            }
            out = Value(std::move(text));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            return readInteger(node, out);
        }
        if (std::strcmp(name, "real") == 0) {
            return readReal(node, out);
        }
        if (std::strcmp(name, "true") == 0) {
            out = Value(true);
            return true;
        }
        if (std::strcmp(name, "false") == 0) {
            out = Value(false);
            return true;
        }
        return fail(node, std::string("unknown element <") + name + ">");
    }

private:
    int lineOf(ptrdiff_t offset) const {
        if (offset < 0) {
            return 1;
        }
        size_t end = std::min(static_cast<size_t>(offset), m_xml.size());
        return 1 + static_cast<int>(std::count(m_xml.begin(), m_xml.begin() + static_cast<ptrdiff_t>(end), '\n'));
    }

    // Text and CDATA children joined; an element inside a scalar is a structural error.
    bool textOf(const pugi::xml_node& node, std::string& out) {
        // Text is appended to out, so callers must pass an empty string. A comment in the middle
        // of the text can split it into several nodes, which is why they are joined.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                out += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(child, std::string("unexpected element <") + child.name() + "> inside <" + node.name() + ">");
            }
        }
        return true;
    }

    // Stray text between container entries is an error; indentation is not.
    bool checkStrayText(const pugi::xml_node& child) {
        // Blank text does reach this test: the parse options keep whitespace that is an element's
        // only child, as in a <dict> holding nothing but a line break.
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && !isBlankText(child.value())) {
            return fail(child, std::string("unexpected text inside <") + child.parent().name() + ">");
        }
        return true;
    }

    // Children must alternate between <key> and a value, and haveKey tells which of the two is
    // due. The map is handed to out only after the last child, so a failure leaves no partial
    // dictionary there.
    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap map;
        std::string key;
        bool haveKey = false;
        pugi::xml_node keyNode;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (!checkStrayText(child)) {
                    return false;
                }
                continue;
            }
            if (!haveKey) {
                if (std::strcmp(child.name(), "key") != 0) {
                    return fail(child, std::string("expected <key> in <dict>, found <") + child.name() + ">");
                }
                // textOf appends, so without this the second key would start with the first one's
                // text.
                key.clear();
                if (!textOf(child, key)) {
                    return false;
                }
                haveKey = true;
                keyNode = child;
                continue;
            }
            // Two keys in a row: the message names the earlier one, which is still held in key,
            // while the line is that of the second.
            if (std::strcmp(child.name(), "key") == 0) {
                return fail(child, "key \"" + key + "\" has no value");
            }
            Value value;
            if (!convert(child, value, depth + 1)) {
                return false;
            }
            // A repeated key keeps the last value, as later entries override earlier ones.
            map[key] = std::move(value);
            haveKey = false;
        }
        // The dictionary ended while a value was still due. The saved node makes the error point
        // at the key's own line.
        if (haveKey) {
            return fail(keyNode, "key \"" + key + "\" has no value");
        }
        out = Value(std::move(map));
        return true;
    }

    // Keeps document order. A <key> in an array gets no special handling and fails in convert as
    // an unknown element.
    bool readArray(const pugi::xml_node& node, Value& out, int depth) {
        ValueVector vec;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (!checkStrayText(child)) {
                    return false;
                }
                continue;
            }
            Value value;
            if (!convert(child, value, depth + 1)) {
                return false;
            }
            vec.push_back(std::move(value));
        }
        out = Value(std::move(vec));
        return true;
    }

    // Accepts decimal digits with an optional sign and surrounding blanks; the whole remaining
    // text has to be consumed.
    bool readInteger(const pugi::xml_node& node, Value& out) {
        std::string raw;
        if (!textOf(node, raw)) {
            return false;
        }
        std::string_view text = trimmed(raw);
        std::string_view digits = text;
        // from_chars takes a leading '-' but not '+', so the plus is removed here. The second test
        // is needed because "+-5" would otherwise be read as -5.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
            if (!digits.empty() && digits.front() == '-') {
                return fail(node, "not an integer: \"" + raw + "\"");
            }
        }
        int64_t value = 0;
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Syntax is checked before range. On overflow from_chars still moves ptr past all the
        // digits, so twenty nines are reported as out of range, but twenty nines followed by "x"
        // as not an integer.
        if (digits.empty() || result.ec == std::errc::invalid_argument || result.ptr != digits.data() + digits.size()) {
            return fail(node, "not an integer: \"" + raw + "\"");
        }
        if (result.ec == std::errc::result_out_of_range) {
            return fail(node, "integer out of range: \"" + raw + "\"");
        }
        // The stored type follows the size of the number: 2147483647 becomes an int, 2147483648 an
        // int64_t.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            out = Value(static_cast<int>(value));
        } else {
            out = Value(value);
        }
        return true;
    }

    bool readReal(const pugi::xml_node& node, Value& out) {
        std::string raw;
        if (!textOf(node, raw)) {
            return false;
        }
        // Copied into a string because strtod_l needs a terminating NUL, which a view does not
        // promise.
        std::string text(trimmed(raw));
        char* end = nullptr;
        double value = strtod_l(text.c_str(), &end, cLocale());
        // end marks where the number stopped, so "3.5x" is refused, as is "1,5", where reading
        // stops at the comma.
        if (text.empty() || end != text.c_str() + text.size()) {
            return fail(node, "not a number: \"" + raw + "\"");
        }
        out = Value(value);
        return true;
    }

    std::string_view m_xml;
    std::string m_error;
};

// Text escaped for element content. Carriage returns and other control characters are
// written as character references, so that line-end normalisation on reading keeps them.
// The bytes a text may not carry as they are: the markup's five and the control characters other
// than tab and newline.
constexpr std::array<bool, 256> kEscaped = [] {
    // Filled at compile time. Entries from 0x80 up stay false, so multi-byte UTF-8 sequences pass
    // through unchanged.
    std::array<bool, 256> escaped{};
    for (int c = 0; c < 0x20; ++c) {
        escaped[static_cast<size_t>(c)] = c != '\t' && c != '\n';
    }
    for (const unsigned char c : {'&', '<', '>', '"', '\''}) {
        escaped[c] = true;
    }
    return escaped;
}();

// For "a<b" the loop stops at index 1, copies "a", adds the reference for '<' and sets runStart to
// 2; the append after the loop then copies "b".
void appendEscaped(std::string& out, const std::string& text) {
    // Runs of ordinary characters are copied whole; the store writes its every key and value
    // each spin.
    size_t runStart = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        // The cast matters where char is signed: a UTF-8 byte would be negative and index outside
        // the table.
        if (!kEscaped[static_cast<unsigned char>(c)]) {
            continue;
        }
        out.append(text, runStart, i - runStart);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            // Decimal character reference: a carriage return, byte 13, becomes &#13;.
            default: out += "&#" + std::to_string(static_cast<unsigned>(static_cast<unsigned char>(c))) + ";"; break;
        }
        runStart = i + 1;
    }
    // When the text ends in an escaped character, runStart equals the size, which append accepts
    // and adds nothing for.
    out.append(text, runStart, std::string::npos);
}

void appendIndent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth), '\t');
}

// Declared ahead because containers and their entries call each other recursively.
void writeNode(std::string& out, const Value& value, int depth);
void writeMap(std::string& out, const ValueMap& map, int depth);

// The keys are pointed at, not copied: the store writes its whole dictionary every spin.
void writeEntries(std::string& out, std::vector<std::pair<const std::string*, const Value*>>& entries, int depth) {
    // Sorts the caller's vector in place by the text of the keys, so integer keys are ordered as
    // strings too: "10" comes before "2".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    if (entries.empty()) {
        appendIndent(out, depth);
        out += "<dict/>\n";
        return;
    }
    appendIndent(out, depth);
    out += "<dict>\n";
    for (const auto& [key, value] : entries) {
        appendIndent(out, depth + 1);
        out += "<key>";
        appendEscaped(out, *key);
        out += "</key>\n";
        writeNode(out, *value, depth + 1);
    }
    appendIndent(out, depth);
    out += "</dict>\n";
}

// The entries point into map, which must stay unmodified until writeEntries returns.
void writeMap(std::string& out, const ValueMap& map, int depth) {
    // std::string compares as unsigned bytes, which is the byte-wise order wanted.
    std::vector<std::pair<const std::string*, const Value*>> entries;
    entries.reserve(map.size());
    for (const auto& [key, v] : map) {
        entries.emplace_back(&key, &v);
    }
    writeEntries(out, entries, depth);
}

// Adds no indentation, which the caller has already written. The tag goes out unescaped, so it
// must be a plain element name.
void writeScalar(std::string& out, const char* tag, const std::string& text) {
    out += '<';
    out += tag;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += tag;
    out += ">\n";
}

void writeNode(std::string& out, const Value& value, int depth) {
    switch (value.getType()) {
        case Value::Type::Map:
            writeMap(out, value.asValueMap(), depth);
            return;
        case Value::Type::IntKeyMap: {
            // Holds the keys as text for as long as entries points at them. Addresses are taken
            // only in the second loop, when the vector has stopped growing.
            std::vector<std::string> keys;
            keys.reserve(value.asIntKeyMap().size());
            std::vector<std::pair<const std::string*, const Value*>> entries;
            entries.reserve(value.asIntKeyMap().size());
            for (const auto& [key, v] : value.asIntKeyMap()) {
                keys.push_back(std::to_string(key));
            }
            // Pairs each text with its value by position, which works because both loops walk the
            // same unmodified map in the same order.
            size_t k = 0;
            for (const auto& entry : value.asIntKeyMap()) {
                entries.emplace_back(&keys[k++], &entry.second);
            }
            writeEntries(out, entries, depth);
            return;
        }
        case Value::Type::Vector: {
            const ValueVector& vec = value.asValueVector();
            appendIndent(out, depth);
            if (vec.empty()) {
                out += "<array/>\n";
                return;
            }
            out += "<array>\n";
            for (const Value& v : vec) {
                writeNode(out, v, depth + 1);
            }
            appendIndent(out, depth);
            out += "</array>\n";
            return;
        }
        default: break;
    }
    // Containers have returned by now, having handled their own indentation; what follows is a
    // scalar on a single line.
    appendIndent(out, depth);
    switch (value.getType()) {
        // An empty value has no plist element of its own, so it reads back as an empty string.
        case Value::Type::None: out += "<string/>\n"; break;
        case Value::Type::Boolean: out += value.asBool() ? "<true/>\n" : "<false/>\n"; break;
        case Value::Type::Byte:
        case Value::Type::Integer:
        case Value::Type::Unsigned:
        // The integer widths share one element. On reading, the number's size alone decides
        // between int and int64_t.
        case Value::Type::Int64: writeScalar(out, "integer", value.asString()); break;
        case Value::Type::Float:
        case Value::Type::Double: writeScalar(out, "real", value.asString()); break;
        default: writeScalar(out, "string", value.asString()); break;
    }
}

}  // namespace

// Resets out before anything else, so every failure leaves it as a default Value; xml must
// therefore not view text held by out. The error string is written only on failure and may be
// null.
bool parse(std::string_view xml, Value& out, std::string* error) {
    out = Value();
    Reader reader(xml);
    auto report = [&]() {
        if (error != nullptr) {
            *error = reader.error();
        }
        return false;
    };

    pugi::xml_document document;
    // By default pugixml drops text made only of whitespace. The extra flag keeps it where it is
    // an element's only child, so a <string> holding one space keeps that space.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), options);
    if (!result) {
        reader.failAt(result.offset, std::string("malformed XML: ") + result.description());
        return report();
    }
    // The nodes belong to document and are valid only while it lives; the Value tree built from
    // them holds its own copies.
    pugi::xml_node root = document.document_element();
    if (!root) {
        reader.failAt(0, "no root element");
        return report();
    }
    // The <plist> wrapper is optional: a bare <dict> or <array> root is accepted as well. Inside
    // the wrapper the first element child is taken.
    if (std::strcmp(root.name(), "plist") == 0) {
        // Kept because root becomes a null node when the search finds nothing, and the error still
        // needs a position.
        pugi::xml_node plistNode = root;
        root = plistNode.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!root) {
            reader.fail(plistNode, "empty <plist>");
            return report();
        }
    }
    if (std::strcmp(root.name(), "dict") != 0 && std::strcmp(root.name(), "array") != 0) {
        reader.fail(root, std::string("root is <") + root.name() + ">, not <dict> or <array>");
        return report();
    }
    // Built apart from out, so that a tree abandoned halfway never reaches the caller.
    Value converted;
    if (!reader.convert(root, converted, 0)) {
        return report();
    }
    out = std::move(converted);
    return true;
}

namespace {

// Leaves <plist> open; each function that starts with it has to append the closing tag.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

}  // namespace

// A scalar root gives an empty string, matching parse, which accepts only a container as root.
std::string write(const Value& root) {
    const Value::Type type = root.getType();
    if (type != Value::Type::Map && type != Value::Type::Vector && type != Value::Type::IntKeyMap) {
        return std::string();
    }
    std::string out = kHead;
    writeNode(out, root, 0);
    out += "</plist>\n";
    return out;
}

// Room for a typical entry (its key line and a scalar), so that a dictionary of scalars is
// written without growing the text step by step; nested containers still grow it as needed.
constexpr size_t kBytesPerEntry = 64;

// Replaces what out held, so a caller can pass the same string again. For 100 entries it reserves
// the header plus 6400 bytes; this is an estimate, not a limit. The string must not be one stored
// inside root, since it is cleared first.
void write(const ValueMap& root, std::string& out) {
    out.clear();
    out.reserve(std::char_traits<char>::length(kHead) + kBytesPerEntry * root.size());
    out += kHead;
    writeMap(out, root, 0);
    out += "</plist>\n";
}

std::string write(const ValueMap& root) {
    std::string out;
    write(root, out);
    return out;
}

}  // namespace engine::plist
