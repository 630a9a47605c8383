#pragma once

#include <string>

#include "commonui/Currency.h"

// The collect popup. For now only the record it shows, which reward routes build and keep.
class CollectPopup {
public:
    struct PopupData {
        PopupData(const std::string& title, const std::string& description, long long rewardAmount,
                  Currency currency)
            : title(title), description(description), rewardAmount(rewardAmount), currency(currency) {}

        bool operator==(const PopupData& other) const = default;

        std::string title;        // already localized
        std::string description;  // already localized
        long long rewardAmount;   // the popup requires more than 0
        Currency currency;
    };
};
