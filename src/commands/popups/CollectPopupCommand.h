#pragma once

#include <string>

#include "commands/popups/TemplatePopupCommand.h"
#include "commonui/CollectPopup.h"

class PlayerProgressManager;

// The collect popup of a reward route delivered from outside the game: collecting credits the
// coins or gems, marks the route processed and completes. A command that goes before its popup
// was collected gives the route back (processed false), so that it can be offered again.
class CollectPopupCommand : public TemplatePopupCommand {
public:
    static constexpr const char* kRewardSource = "DeeplinkReward";

    CollectPopupCommand(PlayerProgressManager& playerProgressManager, const std::string& channelName,
                        const std::string& routeId, const CollectPopup::PopupData& popupData);
    ~CollectPopupCommand() override;

    bool isRouteProcessed() const { return m_isRouteProcessed; }

protected:
    void virtualStart() override;

private:
    void onCollect(Currency currency, long long amount);

    PlayerProgressManager& m_playerProgressManager;
    CollectPopup::PopupData m_popupData;
    std::string m_channelName;
    std::string m_routeId;
    bool m_isRouteProcessed = false;
};
