/*
 * Shows a jackpot by name. init loads the scene, turns the index into a name from a fixed table,
 * and passes that name to showRewardTexts as the amount.
 */
#include "bonusui/rewards/JackpotBoxRewardElement.h"

#include <cstdint>
#include <utility>

namespace {

// The jackpots a box can name, by index; both go by the same name.
const std::pair<int32_t, const char*> kJackpotNames[] = {{1, "JACKPOT"}, {2, "JACKPOT"}};

}  // namespace

JackpotBoxRewardElement* JackpotBoxRewardElement::create(const BoxRewardElementConfig& config, int32_t jackpotIndex) {
    return createElement<JackpotBoxRewardElement>(config, jackpotIndex);
}

bool JackpotBoxRewardElement::init(const BoxRewardElementConfig& config, int32_t jackpotIndex) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    const char* jackpotName = nullptr;
    for (const auto& [index, name] : kJackpotNames) {
        if (index == jackpotIndex) jackpotName = name;
    }
    // Indexes 1 and 2 give "JACKPOT"; 0 or 3 finds nothing and stops here, before any text is
    // written.
    if (jackpotName == nullptr) {
        return contentError("jackpot name not found for index");
    }
    // panels keeps its default of None, so no widths are recorded and the panels stay as the scene
    // has them.
    RewardTexts texts;
    texts.nameLabels = {"txtJackpot", "txtJackpotReveal"};
    texts.nameKey = "JACKPOT_LABEL";
    texts.amount = jackpotName;
    return showRewardTexts(texts);
}
