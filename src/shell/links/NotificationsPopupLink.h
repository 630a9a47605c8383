#pragma once

#include "shell/PopUpTask.h"

// Asks the player to allow notifications; Yes opens the system settings of the
// app.
class NotificationsPopupLink : public PopUpTask {
public:
    static constexpr const char* kOpenSettingsMethod = "openSettingsApp";

    NotificationsPopupLink() = default;
    void process() override;
};
