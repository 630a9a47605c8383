#pragma once

// What the external-trigger command and the free-spins handler hand to the free-spins gift's
// popup. The popup itself is shown through the handler's presenter.
class MegaFreeSpinsPopup {
public:
    struct PopupData {
        int freeSpins = 0;
        int level = 0;
        // The popup asks for a video first when one is ready; the free-spins handler decides.
        bool incentivised = false;
    };
};
