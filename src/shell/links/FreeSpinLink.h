#pragma once

#include "shell/PopUpTask.h"

// Offers the day's free-spins gift; the handler answers at once when there is
// none.
class FreeSpinLink : public PopUpTask {
public:
    FreeSpinLink() = default;
    void process() override;

private:
};
