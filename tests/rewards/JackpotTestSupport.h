#pragma once

#include <string>

#include "../support/JackpotFixtures.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/testing/Harness.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"

namespace jackpottest {

inline void post(const char* event, void* data = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

// A win of `gameId`'s jackpot announced under `event`, as the system or the win command posts it.
inline void win(int gameId, const char* event = JackpotWinNotificationData::kJackpotWinEvent) {
    JackpotWinNotificationData data;
    data.amount = 5;
    data.gameId = gameId;
    data.playerName = "Player300000";
    post(event, &data);
}

// The device's network changes and the next connection poll hears it.
inline void goOnline(engine::testing::Harness& harness, bool online) {
    setDeviceOnline(online);
    harness.stepSeconds(JackpotSystemHandler::kConnectionPollInterval);
}

}  // namespace jackpottest
