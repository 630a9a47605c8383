#include "social/LeaderboardHandler.h"

#include "engine/base/Assert.h"
#include "services/analytics/AnalyticsHandler.h"

void LeaderboardHandler::showLeaderboardPopup(engine::Node* container, unsigned int /*rowCount*/,
                                              const LeaderboardDataLoadedCallback& onDataLoaded,
                                              const LeaderboardPopupCloseCallback& onClose) {
    GAME_ASSERT(container != nullptr, "container!=nullptr");
    AnalyticsHandler::postErrorEvent(
        {{"category", "error"}, {"severity", "warning"}, {"message", kCantLoadErrorKey}}, false);
    if (onDataLoaded) {
        onDataLoaded(false, kCantLoadErrorKey);
    }
    if (onClose) {
        onClose();
    }
}
