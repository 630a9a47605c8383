#pragma once

#include <string>

// Keeps the crash reports useful by writing, as crash-report custom keys, what the app was doing
// last. So far only the backend calls of the remote configuration client are written.
// Holds no data; main thread only.
class ContextLogManager {
public:
    static ContextLogManager* getInstance();
    static void destroyInstance() {}  // nothing to free

    // Sets the key "ParseServiceContext" to `text`.
    void postParseServiceCalls(std::string text);
};
