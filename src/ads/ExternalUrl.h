#pragma once

#include <string>

// Addresses that come from configuration and remote settings and leave the game through the
// engine's URL opener. Only web pages and the store app may be opened from there: a "file:",
// "javascript:" or "intent:" address (or anything else) could reach into the device, so it is
// refused with one log line and the caller treats it as if no address were configured.
class ExternalUrl {
public:
    // "https:", "http:" or the store's "market:", any letter case; empty text is not openable.
    static bool isOpenable(const std::string& url);
    // Opens an openable address and answers true; anything else logs one line (naming the
    // `caller`, never the address) and answers false without opening.
    static bool open(const std::string& url, const char* caller);

    ExternalUrl() = delete;
};
