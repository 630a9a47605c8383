#pragma once

#include <memory>
#include <string>

#include "commonui/CollectPopup.h"
#include "services/routes/RouteModel.h"

// A route that credits a reward through the collect popup.
class RouteModelPopupCollect : public RouteModel {
public:
    RouteModelPopupCollect(Route::Type type, Route::Channel channel, const std::string& routeID,
                           const CollectPopup::PopupData& popupData);

    static std::shared_ptr<RouteModelPopupCollect> create(Route::Type type, Route::Channel channel,
                                                          const std::string& routeID,
                                                          const CollectPopup::PopupData& popupData);

    // Reads the text form written by toString(). Null, with the reason in `error` when given, for
    // text that is not a JSON object of the seven string members or whose "rewardAmount" is not a
    // whole decimal number in the signed 64-bit range. An empty text breaks a precondition.
    static std::shared_ptr<RouteModelPopupCollect> fromString(const std::string& text, std::string* error = nullptr);

    Route::Channel getChannel() const override { return m_channel; }
    std::string getRouteID() const override { return m_routeID; }
    // {"~id", "~channel", "routeType", "title", "description", "rewardAmount", "currencyType"}, in
    // that order, every value a string, compact.
    std::string toString() const override;

    const CollectPopup::PopupData& getPopupData() const { return m_popupData; }

private:
    CollectPopup::PopupData m_popupData;
};
