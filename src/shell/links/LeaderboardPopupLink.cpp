/*
 * Passes the row count and two callbacks to the leaderboard handler, or completes at once when
 * none is bound.
 */
#include "shell/links/LeaderboardPopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"

LeaderboardPopupLink::LeaderboardPopupLink(unsigned int count, const LeaderboardDataLoadedCallback& onDataLoaded)
    : m_count(count), m_onDataLoaded(onDataLoaded) {}

void LeaderboardPopupLink::process() {
    const auto& handler = PopupLinkHandlers::current().showLeaderboardPopup;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    // The data callback does not end the link by itself; the last callback does.
    handler(ViewManager::getPopupLayer(), m_count, m_onDataLoaded, guardCallback([this] { notifyCompletionOnce(); }));
}
