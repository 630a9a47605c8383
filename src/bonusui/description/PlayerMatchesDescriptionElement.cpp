/*
 * Writes the match count into the scene once, at init; a missing label or prompt leaves the
 * scene's own text and still counts as success.
 */
#include "bonusui/description/PlayerMatchesDescriptionElement.h"

#include <string>

#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"

PlayerMatchesDescriptionElement* PlayerMatchesDescriptionElement::create(
    const BonusGameDescriptionAssetsConfig& description, const std::set<int32_t>& matchCounts) {
    return createElement<PlayerMatchesDescriptionElement>(description, matchCounts);
}

bool PlayerMatchesDescriptionElement::init(const BonusGameDescriptionAssetsConfig& description,
                                           const std::set<int32_t>& matchCounts) {
    if (!IGameDescriptionElement::init(description)) {
        return false;
    }
    auto* count = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_csbNode, kCountToMatchLabel);
    // An empty set has no first element to read below, so it ends here.
    if (count == nullptr || matchCounts.empty()) {
        return true;
    }
    // A set such as {3} gives one number to write, while {2, 3} falls through to the blank count.
    if (matchCounts.size() < 2) {
        count->setString(TextUtils::formatWithCommas(*matchCounts.begin(), -1));
        return true;
    }
    count->setString("");
    auto* prompt = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_csbNode, kPromptLabel);
    if (prompt != nullptr) {
        std::string text = prompt->getString();
        const std::string gap = kPromptCountGap;
        const size_t at = text.find(gap);
        // The first gap alone is cut; without this check, erasing at npos would throw.
        if (at != std::string::npos) {
            prompt->setString(text.erase(at, gap.size()));
        }
    }
    return true;
}
