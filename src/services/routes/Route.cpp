/*
 * Translates route types and channels to text and back. RouteManager builds its queue names and
 * store keys from these texts and stored routes contain them, so a changed text no longer matches
 * what an installed app has saved.
 */
#include "services/routes/Route.h"

std::string Route::typeToString(Type type) {
    switch (type) {
        case Type::REWARD:
            return "REWARD";
        case Type::INVALID:
            return "INVALID";
        default:
            return "UNDEFINED";
    }
}

// Each text here must equal the one stringToChannel compares with, or a stored route comes back as
// UNDEFINED.
std::string Route::channelToString(Channel channel) {
    switch (channel) {
        case Channel::MESSENGER:
            return "Messenger";
        case Channel::COMPENSATIONS:
            return "Compensations";
        default:
            return "UNDEFINED";
    }
}

Route::Type Route::stringToType(const std::string& text) {
    if (text == "REWARD") return Type::REWARD;
    if (text == "INVALID") return Type::INVALID;
    return Type::UNDEFINED;
}

Route::Channel Route::stringToChannel(const std::string& text) {
    if (text == "Messenger") return Channel::MESSENGER;
    if (text == "Compensations") return Channel::COMPENSATIONS;
    return Channel::UNDEFINED;
}
