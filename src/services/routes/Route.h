#pragma once

#include <cstdint>
#include <string>

// The vocabulary of reward routes: what kind of route it is and which channel delivered it.
class Route {
public:
    enum class Type : int8_t { UNDEFINED = 0, REWARD = 1, INVALID = 2 };
    enum class Channel : int8_t { UNDEFINED = 0, MESSENGER = 1, COMPENSATIONS = 2 };

    // Any value other than 1 and 2 gives "UNDEFINED".
    static std::string typeToString(Type type);
    static std::string channelToString(Channel channel);
    // Exact, case-sensitive; any other text gives UNDEFINED.
    static Type stringToType(const std::string& text);
    static Channel stringToChannel(const std::string& text);
};
