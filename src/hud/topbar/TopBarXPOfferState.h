#pragma once

// The caption that the top bar's XP-offer bar shows; the captions cycle 0, 1, 2, 3, 0 ...
enum class TopBarXPOfferState : int {
    TimeLeft = 0,    // the offer's countdown
    Title = 1,       // "LEVEL BLAST"
    Progress = 2,    // the offer bar's percentage
    Multiplier = 3,  // "XP X<multiplier>"
    None = 4,        // before the first caption; never shown
};
