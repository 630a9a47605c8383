#pragma once

#include <cstdarg>
#include <map>
#include <string>

#include "engine/app/Application.h"

// The player's texts by key. Every module loads its own language file into one shared map at
// start-up; screens look texts up by key and may fill numbered placeholders ("__val1",
// "__val2", ...) with run-time values. Static only; main thread only.
class LocalizationHandler {
public:
    static void setDefaultLanguage(const std::string& code);
    static const std::string& getDefaultLanguage() { return m_defaultLanguageCode; }
    // A change of language empties the map: modules load their files again afterwards.
    static void setCurrentLanguage(engine::LanguageType language);
    static engine::LanguageType getCurrentLanguage() { return m_currentLanguage; }
    static void setVariableToken(const char* token);
    static const std::string& getVariableToken() { return m_variableToken; }

    // Adds the texts of folder + baseName + "_" + <device language> + ".json", or of the
    // default language's file when that one is missing or empty; nothing when both are. A key
    // that is already in the map is a content error.
    static void loadCurrentLanguageFile(const std::string& folder, const std::string& baseName);

    // The text of `key` with the first occurrence of each of the first `count` tokens replaced
    // by the following zero-terminated arguments, in order; the fill stops at a null argument.
    // An empty argument leaves its token.
    static std::string getLocalizedValue(const std::string& key, int count, ...);
    static std::string& getLocalizedValue(const std::string& key, std::string& out, int count, ...);
    // The bare lookup; an empty map or an unknown key is a content error.
    static std::string _getLocalizedValue(const std::string& key);

    static bool hasLocalizedValue(const std::string& key);
    static size_t getLocalizedStringsCount() { return m_localizedStrings.size(); }

    // Back to the start state: no texts, no default language, English, no token (tests).
    static void reset();

private:
    static std::string fill(std::string text, int count, va_list arguments);

    static std::map<std::string, std::string> m_localizedStrings;
    static std::string m_defaultLanguageCode;
    static engine::LanguageType m_currentLanguage;
    static std::string m_variableToken;
};
