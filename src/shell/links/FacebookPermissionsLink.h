#pragma once

#include "shell/PopUpTask.h"

// Asks for the e-mail permission; no popup layer is needed.
class FacebookPermissionsLink : public PopUpTask {
public:
    FacebookPermissionsLink() = default;
    void process() override;

private:
};
