/*
 * Compares the lower-cased text before the first colon with a short list of schemes and hands an
 * address to the engine only when it matches.
 */
#include "ads/ExternalUrl.h"

#include <cctype>

#include "engine/app/Application.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kLogTag = "ExternalUrl";
constexpr const char* kOpenableSchemes[] = {"https", "http", "market"};
}  // namespace

bool ExternalUrl::isOpenable(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        // std::tolower is undefined for negative char values, hence the step through unsigned
        // char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* openable : kOpenableSchemes) {
        if (scheme == openable) {
            // A bare scheme is refused: "https:" has its colon at 5 and a size of 6, which is not
            // above 6.
            return url.size() > colon + 1;
        }
    }
    return false;
}

bool ExternalUrl::open(const std::string& url, const char* caller) {
    if (!isOpenable(url)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "%s: address %s, not opened", caller,
                    url.empty() ? "missing" : "of a refused kind");
        return false;
    }
    engine::Application* application = engine::Application::getInstance();
    return application != nullptr && application->openURL(url);
}
