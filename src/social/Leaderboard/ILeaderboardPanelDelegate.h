#pragma once

#include <string>

class ILeaderboardPanel;

// What a leaderboard panel reports to the dialog that shows it.
class ILeaderboardPanelDelegate {
public:
    virtual ~ILeaderboardPanelDelegate() = default;
    virtual void onShowDetails(ILeaderboardPanel* panel) = 0;
    virtual void populateViewWithPanelData(ILeaderboardPanel* panel) = 0;
    virtual void onRequestError(ILeaderboardPanel* panel, const std::string& error) = 0;
    virtual void onAllDataLoaded(ILeaderboardPanel* panel) = 0;
};
