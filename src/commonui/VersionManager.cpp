/*
 * Turns a version text into three numbers and compares versions by those numbers.
 * tryParseVersion() does the work and reports a broken rule as text; parseVersionToVector() turns
 * that report into an assertion, while isCompatible() logs it and answers false.
 */
#include "commonui/VersionManager.h"

#include <charconv>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

VersionManager::VersionManager(const std::string& version)
    : m_version(version), m_numbers(parseVersionToVector(version)) {}

std::optional<std::vector<int>> VersionManager::tryParseVersion(const std::string& version, std::string& error) {
    if (version.empty()) {
        error = kEmptyMessage;
        return std::nullopt;
    }
    // Three runs of decimal digits separated by single dots, nothing else.
    int dots = 0;
    // True while the current run has at least one digit. It rejects a leading dot and, being
    // cleared at each dot, a double one such as "1..2".
    bool digitsBefore = false;
    for (char c : version) {
        if (c >= '0' && c <= '9') {
            digitsBefore = true;
        } else if (c == '.' && digitsBefore) {
            ++dots;
            digitsBefore = false;
        } else {
            error = kPatternMessage;
            return std::nullopt;
        }
    }
    // The loop cannot see a wrong number of dots or a missing last run: "1.2" has one dot, and
    // "1.2." ends with digitsBefore false.
    if (dots != 2 || !digitsBefore) {
        error = kPatternMessage;
        return std::nullopt;
    }
    std::vector<int> numbers;
    const char* at = version.data();
    const char* end = version.data() + version.size();
    while (at < end) {
        int number = 0;
        const auto [next, status] = std::from_chars(at, end, number);
        if (status != std::errc()) {
            // Only a number too long for 32 bits gets here.
            error = kFormatMessage;
            return std::nullopt;
        }
        numbers.push_back(number);
        // Parsing stops at the dot, which is stepped over; the last number ends the loop.
        at = next == end ? end : next + 1;
    }
    if (numbers.size() != 3) {
        error = kFormatMessage;
        return std::nullopt;
    }
    return numbers;
}

std::vector<int> VersionManager::parseVersionToVector(const std::string& version) {
    std::string error;
    std::optional<std::vector<int>> numbers = tryParseVersion(version, error);
    GAME_ASSERT(numbers.has_value(), error.c_str());
    return *numbers;
}

// Numbers are compared, not text: with 1.10.0 stored, 1.9.9 is compatible because 9 is below 10.
bool VersionManager::isCompatible(const std::string& other) const {
    std::string error;
    const std::optional<std::vector<int>> numbers = tryParseVersion(other, error);
    if (!numbers) {
        engine::log(engine::LogLevel::Warn, "VersionManager", "version \"%s\" counts as incompatible: %s",
                    other.c_str(), error.c_str());
        return false;
    }
    // Vectors compare from the first number on, so the first difference decides.
    return *numbers <= m_numbers;
}
