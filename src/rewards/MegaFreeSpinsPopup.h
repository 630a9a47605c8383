#pragma once

// The popup of the free-spins gift. So far only its record exists: what the external-trigger
// command and the free-spins handler hand to the popup (the popup comes with the gift).
class MegaFreeSpinsPopup {
public:
    struct PopupData {
        int freeSpins = 0;
        int level = 0;
        // The popup asks for a video first when one is ready; the free-spins handler decides.
        bool incentivised = false;
    };
};
