/*
 * Converts a collect route to its stored JSON text and back. toString writes the members that
 * fromString requires, so a member added to one must be added to the other, and routes stored
 * without it will then fail to load. fromString checks only the form; RouteManager::loadRoutes
 * decides whether the type, amount and ID are acceptable.
 */
#include "services/routes/RouteModelPopupCollect.h"

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "services/routes/RouteAmount.h"

RouteModelPopupCollect::RouteModelPopupCollect(Route::Type type, Route::Channel channel, const std::string& routeID,
                                               const CollectPopup::PopupData& popupData)
    : RouteModel(type, channel, routeID), m_popupData(popupData) {}

std::shared_ptr<RouteModelPopupCollect> RouteModelPopupCollect::create(Route::Type type, Route::Channel channel,
                                                                       const std::string& routeID,
                                                                       const CollectPopup::PopupData& popupData) {
    return std::make_shared<RouteModelPopupCollect>(type, channel, routeID, popupData);
}

std::shared_ptr<RouteModelPopupCollect> RouteModelPopupCollect::fromString(const std::string& text,
                                                                           std::string* error) {
    GAME_ASSERT(!text.empty(), "Trying to create RouteModel from empty string");
    // Fills in the reason if the caller wants one and returns the null pointer, so each check can
    // end in a single return.
    auto fail = [error](std::string reason) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::shared_ptr<RouteModelPopupCollect>();
    };
    rapidjson::Document document;
    const std::string jsonError = engine::parseJson(document, text);
    if (!jsonError.empty()) {
        return fail("not JSON: " + jsonError);
    }
    if (!document.IsObject()) {
        return fail("not a JSON object");
    }
    std::string fields[7];
    // The positions matter: fields[i] receives the value of names[i], and the code below picks
    // fields by number, such as 5 for the amount. Members are looked up by name, so their order in
    // the text is free and extra ones are ignored.
    const char* names[7] = {"~id", "~channel", "routeType", "title", "description", "rewardAmount", "currencyType"};
    for (int i = 0; i < 7; ++i) {
        auto member = document.FindMember(names[i]);
        if (member == document.MemberEnd()) {
            return fail(std::string("no \"") + names[i] + "\"");
        }
        if (!member->value.IsString()) {
            return fail(std::string("\"") + names[i] + "\" is not a string");
        }
        fields[i].assign(member->value.GetString(), member->value.GetStringLength());
    }
    // Stricter than for incoming messages, as toString writes plain digits: "12abc" and "+5" fail
    // here. 0 and negative numbers pass and are left to the caller.
    std::optional<long long> amount = parseWholeRouteAmount(fields[5]);
    if (!amount) {
        return fail("\"rewardAmount\" is not a whole number in the 64-bit range");
    }
    // Any text other than "GEMS" is read as coins, without an error.
    Currency currency = fields[6] == "GEMS" ? Currency::GEMS : Currency::COINS;
    // An unknown type or channel text becomes UNDEFINED rather than a failure.
    return create(Route::stringToType(fields[2]), Route::stringToChannel(fields[1]), fields[0],
                  CollectPopup::PopupData(fields[3], fields[4], *amount, currency));
}

std::string RouteModelPopupCollect::toString() const {
    return writeStringMembers({{"~id", m_routeID},
                               {"~channel", Route::channelToString(m_channel)},
                               {"routeType", Route::typeToString(m_type)},
                               {"title", m_popupData.title},
                               {"description", m_popupData.description},
                               {"rewardAmount", std::to_string(m_popupData.rewardAmount)},
                               {"currencyType", m_popupData.currency == Currency::GEMS ? "GEMS" : "COINS"}});
}
