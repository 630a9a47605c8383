#pragma once

#include <string>

#include "shell/PopUpTask.h"

// Tells the player that the leaderboard could not be loaded, with the given
// text.
class LeaderboardLoadFailPopupLink : public PopUpTask {
public:
    explicit LeaderboardLoadFailPopupLink(const std::string& errorMessage);
    void process() override;
    // Completes the link, as any answer of its popup does.
    void onClose();

private:
    std::string m_errorMessage;  // shown as it stands
};
