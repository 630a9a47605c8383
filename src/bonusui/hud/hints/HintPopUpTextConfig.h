#pragma once

#include <string>

// The texts of a round's hint popups, filled by the round's strategy: numbers as plain decimals,
// suffixes and descriptions already localized. A strategy that fills nothing leaves them empty.
struct HintPopUpTextConfig {
    std::string picksCounterText;        // "txtPicksCounter" of the start-spin and inter-spin hints
    std::string picksTotalText;          // "txtPicksTotal" of those, "txtPicksAmount" of the round hint
    std::string freeSpinsAmountText;     // "txtFreeSpinsAmount" of the round hint
    std::string picksCounterSuffixText;  // "txtPicksSuffix" of the start-spin and inter-spin hints
    std::string picksSuffixText;         // "txtPicksSuffix" of the round hint
    std::string freeSpinsSuffixText;     // "txtFreeSpinsSuffix" of the round hint
    std::string descriptionText;         // "txtDescription" of the round hint
};
