#pragma once

#include <functional>
#include <string>

#include "shell/PopUpTask.h"

// Opens the leaderboard; the caller's data callback goes straight to the
// handler.
class LeaderboardPopupLink : public PopUpTask {
public:
    using LeaderboardDataLoadedCallback = std::function<void(bool, const std::string&)>;
    LeaderboardPopupLink(unsigned int count, const LeaderboardDataLoadedCallback& onDataLoaded);
    void process() override;

private:
    unsigned int m_count;  // rows the dialog shows, handed on unchanged
    LeaderboardDataLoadedCallback m_onDataLoaded;
};
