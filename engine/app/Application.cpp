/*
 * Holds the process's one application object together with its language code and the URLs it was
 * asked to open. The constructor registers the object and the destructor clears the pointer, so
 * getInstance() returns it only in between. The language is stored as a code and mapped to an enum
 * value on each query.
 */
#include "engine/app/Application.h"

#include <cctype>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

Application::Application() {
    GAME_ASSERT(g_application == nullptr, "Application: only one instance may exist");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) {
        g_application = nullptr;
    }
}

LanguageType Application::getCurrentLanguage() const {
    static const struct {
        const char* code;
        LanguageType type;
    } kLanguages[] = {
        {"en", LanguageType::English}, {"de", LanguageType::German},     {"fr", LanguageType::French},
        {"it", LanguageType::Italian}, {"es", LanguageType::Spanish},    {"pt", LanguageType::Portuguese},
        {"ru", LanguageType::Russian},
    };
    for (const auto& language : kLanguages) {
        if (m_languageCode == language.code) {
            return language.type;
        }
    }
    // A well-formed code without a table entry, such as "ja", stays stored unchanged and maps to
    // Other.
    return LanguageType::Other;
}

void Application::setCurrentLanguageCode(const std::string& code) {
    // Hosts may pass a locale ("pt_BR", "DE"); the game reads the two-letter language.
    std::string language;
    for (char c : code) {
        // "Deutsch" stops after two letters and gives "de"; "d-x" stops with one and falls back to
        // "en". The unsigned char cast is needed because isalpha is undefined for negative char
        // values.
        if (!std::isalpha(static_cast<unsigned char>(c)) || language.size() == 2) {
            break;
        }
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    m_languageCode = language.size() == 2 ? language : "en";
}

bool Application::openURL(const std::string& url) {
    // Recorded before the opener runs, so a URL it refuses is listed too.
    m_openedUrls.push_back(url);
    if (m_urlOpener) {
        return m_urlOpener(url);
    }
    log(LogLevel::Info, "engine", "open URL: %s", url.c_str());
    return true;
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) { m_urlOpener = std::move(opener); }

}  // namespace engine
