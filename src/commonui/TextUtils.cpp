#include "commonui/TextUtils.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace {

// Grouping of its own, so that amounts read the same on every device locale.
class CommaNumpunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

struct ScaleSuffix {
    int exponent;
    const char* suffix;
};

// Searched from the largest threshold down. A 64-bit value never reaches "Z"; it stays for
// completeness of the scale.
constexpr ScaleSuffix kSuffixes[] = {{21, "Z"}, {18, "E"}, {15, "Q"}, {12, "T"}, {9, "B"}, {6, "M"}, {3, "k"}};

// A roll's label shows a new amount every tick: these texts are put together from the digits
// directly instead of through a stream with its own locale, which cost some fifteen times more.
// The digits come from `to_chars`, which no locale changes, and "," goes between groups of three
// in the integer part as the stream's punctuation above puts it.
std::string withGroupedIntegerPart(std::string_view digits) {
    const size_t signLength = !digits.empty() && digits.front() == '-' ? 1 : 0;
    const size_t point = digits.find('.');
    const size_t integerEnd = point == std::string_view::npos ? digits.size() : point;
    const size_t integerLength = integerEnd - signLength;
    std::string text;
    text.reserve(digits.size() + integerLength / 3);
    text.append(digits.substr(0, signLength));
    for (size_t index = 0; index < integerLength; ++index) {
        if (index != 0 && (integerLength - index) % 3 == 0) {
            text.push_back(',');
        }
        text.push_back(digits[signLength + index]);
    }
    text.append(digits.substr(integerEnd));
    return text;
}

template <class T>
std::string streamedWithCommas(const T& value, int precision) {
    std::ostringstream stream;
    // The locale owns the facet and deletes it with its last copy.
    stream.imbue(std::locale(std::locale(), new CommaNumpunct()));
    if (precision >= 0) {
        stream.precision(precision);
    }
    stream.unsetf(std::ios_base::floatfield);
    stream.setf(std::ios_base::fixed, std::ios_base::floatfield);
    stream << value;
    return stream.str();
}

}  // namespace

template <class T>
std::string TextUtils::formatWithCommas(const T& value, int precision) {
    if constexpr (std::is_integral_v<T>) {
        char digits[32];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), value);
        return withGroupedIntegerPart(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    } else if constexpr (std::is_floating_point_v<T>) {
        // A double's fixed text has at most 309 integer digits; non-finite values and
        // precisions beyond the buffer keep the stream's spelling.
        constexpr int kDefaultPrecision = 6;
        constexpr int kMaxPrecision = 64;
        const int decimals = precision >= 0 ? precision : kDefaultPrecision;
        if (std::isfinite(value) && decimals <= kMaxPrecision) {
            char digits[400];
            const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits),
                                                               static_cast<double>(value), std::chars_format::fixed,
                                                               decimals);
            if (written.ec == std::errc()) {
                return withGroupedIntegerPart(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
            }
        }
        return streamedWithCommas(value, precision);
    } else {
        return streamedWithCommas(value, precision);
    }
}

template std::string TextUtils::formatWithCommas<int>(const int&, int);
template std::string TextUtils::formatWithCommas<unsigned>(const unsigned&, int);
template std::string TextUtils::formatWithCommas<long>(const long&, int);
template std::string TextUtils::formatWithCommas<unsigned long>(const unsigned long&, int);
template std::string TextUtils::formatWithCommas<long long>(const long long&, int);
template std::string TextUtils::formatWithCommas<unsigned long long>(const unsigned long long&, int);
template std::string TextUtils::formatWithCommas<float>(const float&, int);
template std::string TextUtils::formatWithCommas<double>(const double&, int);
template std::string TextUtils::formatWithCommas<std::string>(const std::string&, int);

std::string TextUtils::makeShortScaledString(int64_t value, int decimals) {
    // Below one thousand there is no suffix; answering these first also keeps zero and negative
    // values away from the logarithm, which is not finite for them.
    if (value < 1000) {
        return formatWithCommas(value, -1);
    }
    const int exponent = static_cast<int>(std::log10(static_cast<double>(value)));
    const ScaleSuffix* chosen = nullptr;
    for (const ScaleSuffix& entry : kSuffixes) {
        if (entry.exponent <= exponent) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr) {
        return formatWithCommas(value, -1);
    }
    // Single precision on purpose: 9,999,999,999 scales to exactly 10 and reads "10B".
    const float divisor = static_cast<float>(std::pow(10.0, chosen->exponent));
    const double scaled = static_cast<double>(static_cast<float>(value) / divisor);
    if (decimals > 0) {
        // A value whose shown decimals would all be zero is written as a whole number. Kept in
        // double arithmetic so that large decimal counts cannot overflow an integer.
        const double factor = std::pow(10.0, decimals);
        const double shifted = std::trunc(scaled * factor);
        if (std::fmod(shifted, factor) == 0) {
            return formatWithCommas(scaled, 0) + chosen->suffix;
        }
    }
    return formatWithCommas(scaled, decimals) + chosen->suffix;
}

std::string TextUtils::truncateString(const std::string& text, size_t maxLength, const std::string& suffix) {
    if (text.size() <= maxLength) {
        return text;
    }
    size_t cut = maxLength;
    // Back off continuation bytes (10xxxxxx) so that the cut falls before a character's first byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + suffix;
}

std::string TextUtils::makeOrdinalString(int64_t value) {
    const int64_t lastTwo = value % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (value % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return formatWithCommas<int64_t>(value, -1) + suffix;
}
