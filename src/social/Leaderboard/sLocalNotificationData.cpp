/*
 * Draws a random reminder text; the empty check prevents a modulo by zero.
 */
#include "social/Leaderboard/sLocalNotificationData.h"

#include <cstdlib>

std::string sLocalNotificationData::getRandomText() const {
    if (texts.empty()) {
        return kNoText;
    }
    return texts[static_cast<size_t>(lrand48()) % texts.size()];
}
