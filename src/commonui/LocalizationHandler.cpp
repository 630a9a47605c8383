/*
 * Keeps one static table of texts that module files fill and screens read. Loading tries the
 * device language first, then the default one, and merges the result into the table under the rule
 * that keys are unique across all files. Lookups fetch the raw text and pass it through a shared
 * placeholder step. The default language has to be set before the first load that may need the
 * fallback.
 */
#include "commonui/LocalizationHandler.h"

#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"

std::map<std::string, std::string> LocalizationHandler::m_localizedStrings;
std::string LocalizationHandler::m_defaultLanguageCode;
engine::LanguageType LocalizationHandler::m_currentLanguage = engine::LanguageType::English;
std::string LocalizationHandler::m_variableToken;

namespace {

// The device language as the engine reports it; without an application the engine's own
// default, English.
std::string deviceLanguageCode() {
    const engine::Application* application = engine::Application::getInstance();
    return application != nullptr ? application->getCurrentLanguageCode() : std::string("en");
}

// Most devices have no file of their own language: a missing file is the normal case of the
// fallback and reads as empty text without a warning.
std::string readIfPresent(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->fullPathFor(path).empty() ? std::string() : files->readText(path);
}

}  // namespace

void LocalizationHandler::setDefaultLanguage(const std::string& code) { m_defaultLanguageCode = code; }

void LocalizationHandler::setCurrentLanguage(engine::LanguageType language) {
    // Old texts must go before the files are loaded again, or their keys would trip the duplicate
    // check. Setting the same language keeps the table.
    if (language != m_currentLanguage && !m_localizedStrings.empty()) {
        m_localizedStrings.clear();
    }
    m_currentLanguage = language;
}

// Null counts as an empty token; placeholders would then be bare numbers.
void LocalizationHandler::setVariableToken(const char* token) { m_variableToken = token != nullptr ? token : ""; }

void LocalizationHandler::loadCurrentLanguageFile(const std::string& folder, const std::string& baseName) {
    // Each load sets the token again, so a custom token has to be set after the last load.
    setVariableToken("__val");
    // Folder "ui/", base name "texts" and device code "de" give "ui/texts_de.json".
    std::string path = folder + baseName + "_" + deviceLanguageCode() + ".json";
    std::string text = readIfPresent(path);
    if (text.empty()) {
        path = folder + baseName + "_" + m_defaultLanguageCode + ".json";
        text = readIfPresent(path);
    }
    if (text.empty()) {
        return;
    }
    const engine::Value document = CommonModuleUtils::convertDocumentToCObject(text.c_str());
    if (!document.isMap()) {
        engine::log(engine::LogLevel::Error, "LocalizationHandler",
                    "%s: not a JSON object of texts; no texts added", path.c_str());
        return;
    }
    const engine::ValueMap& members = document.asValueMap();
    // Every key is checked before any is added, so a file with a clash adds nothing at all.
    for (const auto& member : members) {
        GAME_ASSERT(m_localizedStrings.find(member.first) == m_localizedStrings.end(),
                    "Localized string with this key already exists");
    }
    for (const auto& member : members) {
        m_localizedStrings.emplace(member.first, member.second.asString());
    }
}

std::string LocalizationHandler::_getLocalizedValue(const std::string& key) {
    // Checked apart from the unknown key, so that a lookup made before any file was loaded gets
    // its own message.
    GAME_ASSERT(!m_localizedStrings.empty(), "Localizations map is empty");
    const auto found = m_localizedStrings.find(key);
    GAME_ASSERT(found != m_localizedStrings.end(), "Localised string not found for key");
    return found->second;
}

// Makes no assertion, also on an empty table, so callers can probe for optional keys with it.
bool LocalizationHandler::hasLocalizedValue(const std::string& key) {
    return m_localizedStrings.find(key) != m_localizedStrings.end();
}

std::string LocalizationHandler::fill(std::string text, int count, va_list arguments) {
    for (int i = 1; i <= count; ++i) {
        // Arguments must be C strings: va_arg cannot check types, so a number or a std::string
        // here is undefined behaviour. With "__val1 of __val2" and the arguments "3" and "5" the
        // text becomes "3 of 5".
        const char* argument = va_arg(arguments, const char*);
        if (argument == nullptr) {
            break;
        }
        CommonModuleUtils::replace(text, m_variableToken + CommonModuleUtils::getStringFromInt(i), argument);
    }
    return text;
}

std::string LocalizationHandler::getLocalizedValue(const std::string& key, int count, ...) {
    std::string text = _getLocalizedValue(key);
    va_list arguments;
    va_start(arguments, count);
    text = fill(std::move(text), count, arguments);
    // After fill has read from the list, its state here is indeterminate; ending it is the only
    // step left.
    va_end(arguments);
    return text;
}

std::string& LocalizationHandler::getLocalizedValue(const std::string& key, std::string& out, int count, ...) {
    std::string text = _getLocalizedValue(key);
    va_list arguments;
    va_start(arguments, count);
    // The output is written only after the lookup and the fill, so it may be the same string as
    // the key.
    out = fill(std::move(text), count, arguments);
    va_end(arguments);
    return out;
}

void LocalizationHandler::reset() {
    m_localizedStrings.clear();
    m_defaultLanguageCode.clear();
    m_currentLanguage = engine::LanguageType::English;
    m_variableToken.clear();
}
