/*
 * Reads the text form of a bitmap font into lookup tables and answers glyph, kerning and advance
 * queries from them. parse() walks the text line by line, splits each into a tag and key/value
 * fields, and dispatches on the tag; unknown tags are ignored and unusable entries are skipped
 * without failing the whole font. The size is settled only after the last line, because it may
 * fall back to the line height. The result is handed out as a pointer to const, so one font can be
 * shared by many users.
 */
#include "engine/text/BitmapFont.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// One split line. The views point into the text given to parse() and own nothing, so whatever
// outlives parsing must be copied, as the page names are.
struct FntLine {
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    std::optional<std::string_view> text(std::string_view key) const {
        for (const auto& [k, v] : fields) {
            // The first of several equal keys wins.
            if (k == key) return v;
        }
        return std::nullopt;
    }
    std::optional<long long> number(std::string_view key) const {
        auto value = text(key);
        if (!value) return std::nullopt;
        std::string_view v = *value;
        // std::from_chars accepts a minus sign but no plus, so "+5" has to lose its sign first.
        if (!v.empty() && v.front() == '+') v.remove_prefix(1);
        // Reading stops at the first character that is not a digit, so "12,5" yields 12. A number
        // too large for long long counts as no value.
        long long result = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), result);
        // Values such as "padding=0,0,0,0" are not single numbers; only the leading number counts
        // for the keys we read, and text that does not start with a number is no value at all.
        if (ec != std::errc() || end == v.data()) return std::nullopt;
        return result;
    }
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits `tag key=value key="quoted value" ...`. A quoted value may contain blanks.
FntLine splitLine(std::string_view line) {
    FntLine out;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i])) ++i;
    };
    skipBlanks();
    size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // A blank line leaves the tag empty, which matches no branch in parse().
    out.tag = line.substr(tagStart, i - tagStart);
    // Each round consumes at least one character, either of the key or the '=', so the loop ends
    // on malformed input too. A key without '=' is stored with an empty value.
    while (true) {
        skipBlanks();
        if (i >= line.size()) break;
        size_t keyStart = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != '=') ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        std::string_view value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                size_t valueStart = ++i;
                while (i < line.size() && line[i] != '"') ++i;
                // There are no escapes inside quotes, and a value with no closing quote runs to
                // the end of the line.
                value = line.substr(valueStart, i - valueStart);
                if (i < line.size()) ++i;  // closing quote
            } else {
                size_t valueStart = i;
                while (i < line.size() && !isBlank(line[i])) ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        out.fields.emplace_back(key, value);
    }
    return out;
}

// Numbers are parsed as long long and checked here before they are narrowed to int, so an
// oversized value is rejected instead of wrapped.
bool fitsInt(long long v) { return v >= -(1LL << 31) && v < (1LL << 31); }

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::parse(std::string_view text, std::string* error) {
    auto font = std::make_shared<BitmapFont>();
    bool haveCommon = false;
    std::optional<long long> infoSize;
    size_t start = 0;
    // At start == size there is one last empty line, which does nothing. It lets text with or
    // without a final newline take the same path.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        FntLine line = splitLine(text.substr(start, end - start));
        // Advanced before the tag is handled, because the branches below use continue and would
        // otherwise repeat the same line forever.
        start = end + 1;

        if (line.tag == "info") {
            infoSize = line.number("size");
        } else if (line.tag == "common") {
            haveCommon = true;
            font->m_lineHeight = static_cast<float>(line.number("lineHeight").value_or(0));
            font->m_base = static_cast<float>(line.number("base").value_or(0));
        } else if (line.tag == "page") {
            // A page without an id takes the next free index.
            auto id = line.number("id").value_or(static_cast<long long>(font->m_pages.size()));
            auto file = line.text("file");
            // Page ids index a small table; refuse absurd ids rather than allocate for them.
            if (file && id >= 0 && id < 256) {
                // Grows to reach the id: if the first page has id 3, the table gets four entries
                // and 0 to 2 stay empty.
                if (font->m_pages.size() <= static_cast<size_t>(id)) font->m_pages.resize(static_cast<size_t>(id) + 1);
                font->m_pages[static_cast<size_t>(id)] = std::string(*file);
            }
        } else if (line.tag == "char") {
            auto id = line.number("id");
            if (!id || *id < 0 || *id > 0x10FFFF) continue;  // a char line without a valid id names nothing
            BitmapGlyph glyph;
            long long xadvance = line.number("xadvance").value_or(0);
            long long xoffset = line.number("xoffset").value_or(0);
            long long width = line.number("width").value_or(0);
            if (!fitsInt(xadvance) || !fitsInt(xoffset) || !fitsInt(width)) continue;
            glyph.xadvance = static_cast<int>(xadvance);
            glyph.xoffset = static_cast<int>(xoffset);
            glyph.width = static_cast<int>(width);
            // A repeated id overwrites the earlier glyph.
            font->m_glyphs[static_cast<char32_t>(*id)] = glyph;
        } else if (line.tag == "kerning") {
            auto first = line.number("first");
            auto second = line.number("second");
            auto amount = line.number("amount");
            if (!first || !second || !amount || *first < 0 || *first > 0x10FFFF || *second < 0 ||
                *second > 0x10FFFF || !fitsInt(*amount)) {
                continue;
            }
            // The key is ordered: 'A' then 'V' is 0x4100000056, which differs from 'V' then 'A'.
            font->m_kernings[pairKey(static_cast<char32_t>(*first), static_cast<char32_t>(*second))] =
                static_cast<int>(*amount);
        }
    }

    if (!haveCommon) {
        if (error) *error = "no 'common' line";
        return nullptr;
    }
    if (font->m_glyphs.empty()) {
        if (error) *error = "no 'char' line";
        return nullptr;
    }
    // BMFont writes a negative size when the font was sized by cell height; the magnitude is the
    // size. A missing or zero size would make every scale undefined, so the line height stands in.
    float size = infoSize ? std::fabs(static_cast<float>(*infoSize)) : 0.0f;
    font->m_size = size > 0 ? size : font->m_lineHeight;
    return font;
}

// The pointer refers into the font's own table, so it is valid only while the font lives.
const BitmapGlyph* BitmapFont::findGlyph(char32_t codePoint) const {
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::getKerning(char32_t first, char32_t second) const {
    if (m_kernings.empty()) return 0;
    auto it = m_kernings.find(pairKey(first, second));
    return it == m_kernings.end() ? 0 : it->second;
}

// Kerning is not included; FontMetrics adds it. With size 32 and neither the glyph nor '?', the
// result is 16.
float BitmapFont::getAdvance(char32_t codePoint) const {
    if (const BitmapGlyph* glyph = findGlyph(codePoint)) return static_cast<float>(glyph->xadvance);
    if (const BitmapGlyph* question = findGlyph(U'?')) return static_cast<float>(question->xadvance);
    return 0.5f * m_size;
}

}  // namespace engine
