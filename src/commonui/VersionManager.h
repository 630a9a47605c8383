#pragma once

#include <optional>
#include <string>
#include <vector>

// One version of the form major.minor.patch (three runs of decimal digits separated by single
// dots) and the question whether another version is not newer. The app keeps one built from its
// own version, which must have the form (a contract check); a version from outside (a level's
// minimum version, a catalogue row) that breaks it is logged with the broken rule and counts as
// newer, so nothing outside can stop the program.
class VersionManager {
public:
    static constexpr const char* kEmptyMessage = "The string to compare is empty";
    static constexpr const char* kPatternMessage = "Version pattern does not match";
    static constexpr const char* kFormatMessage = "Wrong version format";

    explicit VersionManager(const std::string& version);

    // The three numbers; a text that breaks a rule is a contract violation with that rule.
    static std::vector<int> parseVersionToVector(const std::string& version);
    // The three numbers, or nothing with the broken rule in `error`.
    static std::optional<std::vector<int>> tryParseVersion(const std::string& version, std::string& error);

    // True when `other` is not newer than the stored version; equal versions are compatible.
    bool isCompatible(const std::string& other) const;

    const std::string& getVersion() const { return m_version; }

private:
    std::string m_version;
    std::vector<int> m_numbers;
};
