#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LanguageType { English = 0, German, French, Italian, Spanish, Portuguese, Russian, Other };

// The game's entry points as the platform calls them. One instance per process.
class Application {
public:
    static Application* getInstance();  // the one instance (set by the constructor); null when none
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void initContextAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    LanguageType getCurrentLanguage() const;
    std::string getCurrentLanguageCode() const { return m_languageCode; }  // two letters, default "en"
    void setCurrentLanguageCode(const std::string& code);                   // host and tests

    // Through the opener seam; the default logs and returns true. Every URL asked for is recorded.
    bool openURL(const std::string& url);
    void setUrlOpener(std::function<bool(const std::string&)> opener);
    const std::vector<std::string>& getOpenedUrls() const { return m_openedUrls; }

protected:
    Application();

private:
    std::string m_languageCode = "en";
    std::function<bool(const std::string&)> m_urlOpener;
    std::vector<std::string> m_openedUrls;
};

}  // namespace engine
