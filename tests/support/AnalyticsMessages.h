#pragma once

#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "platform/RecordingJavaPart.h"

// Reads the analytics messages a recording Java part received, in the order they were sent, as
// the Java side's analytics services would read them. Header only, so that every test
// executable can use it without linking the shared test support.
namespace analyticsmessages {

// "logCustomEvent" (the Facebook app events): "name=value" each.
inline std::vector<std::string> loggedCustomEvents(const platform::RecordingJavaPart& javaPart) {
    std::vector<std::string> events;
    for (const auto& message : javaPart.messagesNamed("logCustomEvent")) {
        const engine::ValueMap& params = message.params.asValueMap();
        events.push_back(params.at("event_name").asString() + "=" + params.at("event_value").asString());
    }
    return events;
}

// "postCustomEvent" (the other analytics services): "name=value" when the event's parameters
// carry a value under its own name, otherwise the name alone.
inline std::vector<std::string> postedCustomEvents(const platform::RecordingJavaPart& javaPart) {
    std::vector<std::string> events;
    for (const auto& message : javaPart.messagesNamed("postCustomEvent")) {
        const engine::ValueMap& event = message.params.asValueMap();
        const std::string name = event.count("eventName") != 0 ? event.at("eventName").asString() : "";
        const engine::ValueMap& params =
            event.count("eventParams") != 0 ? event.at("eventParams").asValueMap() : engine::ValueMap();
        events.push_back(params.count(name) != 0 ? name + "=" + params.at(name).asString() : name);
    }
    return events;
}

// The parameters of every "_postDeltaDNAEvent", or only of those whose "eventName" is given.
inline std::vector<engine::ValueMap> deltaEvents(const platform::RecordingJavaPart& javaPart,
                                                 const std::string& eventName = "") {
    std::vector<engine::ValueMap> events;
    for (const auto& message : javaPart.messagesNamed("_postDeltaDNAEvent")) {
        const engine::ValueMap& event = message.params.asValueMap();
        if (eventName.empty() || event.at("eventName").asString() == eventName) {
            events.push_back(event);
        }
    }
    return events;
}

// The "uiInteraction" events as "name/location/type/action".
inline std::vector<std::string> uiInteractions(const platform::RecordingJavaPart& javaPart) {
    std::vector<std::string> events;
    for (const engine::ValueMap& event : deltaEvents(javaPart, "uiInteraction")) {
        const engine::ValueMap& params = event.at("eventParams").asValueMap();
        events.push_back(params.at("UIName").asString() + "/" + params.at("UILocation").asString() + "/" +
                         params.at("UIType").asString() + "/" + params.at("UIAction").asString());
    }
    return events;
}

// The products of the "bonusCollected" events as "reward amount currency", one per product.
inline std::vector<std::string> collectedRewards(const platform::RecordingJavaPart& javaPart) {
    std::vector<std::string> rewards;
    for (const engine::ValueMap& event : deltaEvents(javaPart, "bonusCollected")) {
        for (const engine::Value& product : event.at("rewardProducts").asValueVector()) {
            const engine::ValueMap& reward = product.asValueMap();
            rewards.push_back(event.at("rewardName").asString() + " " +
                              std::to_string(reward.at("virtualCurrencyAmount").asInt64()) + " " +
                              reward.at("virtualCurrencyName").asString());
        }
    }
    return rewards;
}

}  // namespace analyticsmessages
