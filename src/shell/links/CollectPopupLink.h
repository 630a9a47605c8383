#pragma once

#include <string>

#include "commonui/CollectPopup.h"
#include "shell/PopUpTask.h"

class PlayerProgressManager;

// Pays a reward route through the collect popup and marks the route processed.
// A link dropped before its reward was collected marks the route not processed,
// so it is offered again.
class CollectPopupLink : public PopUpTask {
public:
    static constexpr const char* kNoAmountLog = "CollectPopupLink::process--reward amount is not above 0";

    CollectPopupLink(PlayerProgressManager& playerProgressManager, const std::string& channelName,
                     const std::string& routeId, const CollectPopup::PopupData& popupData);
    ~CollectPopupLink() override;
    void process() override;

private:
    void finish(bool processed);

    PlayerProgressManager& m_playerProgressManager;
    std::string m_channelName;
    std::string m_routeId;
    CollectPopup::PopupData m_popupData;
    bool m_isCollected = false;
};
