/*
 * Declares a queued task that holds its place until the login handler answers.
 */
#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;

// Offers the Facebook login.
class FacebookPopupLink : public PopUpTask {
public:
    explicit FacebookPopupLink(PlayerProgressManager& playerProgressManager);
    void process() override;

private:
    // Held by reference, so it must outlive this link.
    PlayerProgressManager& m_playerProgressManager;
};
