#pragma once

#include <cstdint>
#include <set>

#include "bonusui/description/IGameDescriptionElement.h"

// The description of a match round. It writes how many copies make a match; when the round's
// boxes need different numbers of copies there is no one number to write, so the count stays
// empty and the prompt closes the gap it kept for it.
class PlayerMatchesDescriptionElement final : public IGameDescriptionElement {
public:
    static constexpr const char* kCountToMatchLabel = "txtCountToMatch";
    static constexpr const char* kPromptLabel = "txtPrompt";
    // The gap the prompt's text leaves for the count.
    static constexpr const char* kPromptCountGap = "      ";

    // `matchCounts`: the distinct copies to find of the round's boxes. Null when the scene cannot
    // be built.
    static PlayerMatchesDescriptionElement* create(const BonusGameDescriptionAssetsConfig& description,
                                                   const std::set<int32_t>& matchCounts);

    using IGameDescriptionElement::init;
    bool init(const BonusGameDescriptionAssetsConfig& description, const std::set<int32_t>& matchCounts);

private:
    friend class BasicCSBElement;
    PlayerMatchesDescriptionElement() = default;
};
