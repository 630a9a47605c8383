#pragma once

// "ReSpin": the values are stored as written; what they mean at spin time is the spin engine's.
struct ReSpinExtraFlag {
    int max = 0;
    int min = 0;
    bool isRandom = false;
};
