/*
 * Writes the threshold into the scene's label and lines up one light per pick in a counter
 * background, widening that background to fit. init looks for the background in the description's
 * own scene first and then in the HUD. The lights are kept in m_counterButtons, in the order they
 * stand, and setCompletesRoundThreshold switches them by that position. When no background was
 * found the list stays empty and later reports change nothing.
 */
#include "bonusui/description/PlayerPicksUntilRoundOverDescriptionElement.h"

#include "bonusui/description/CompletesRoundCounterButton.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"

PlayerPicksUntilRoundOverDescriptionElement* PlayerPicksUntilRoundOverDescriptionElement::create(
    const BonusGameDescriptionAssetsConfig& description, const BonusGameHUD* hud, int threshold) {
    return createElement<PlayerPicksUntilRoundOverDescriptionElement>(description, threshold, hud);
}

bool PlayerPicksUntilRoundOverDescriptionElement::init(const BonusGameDescriptionAssetsConfig& description,
                                                       int threshold, const BonusGameHUD* hud) {
    if (!IGameDescriptionElement::init(description)) {
        return false;
    }
    auto* label = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_csbNode, kThresholdLabel);
    if (label != nullptr) {
        label->setString(TextUtils::formatWithCommas(threshold, -1) + "x");
        // One pick needs no count.
        if (threshold <= 1) label->setVisible(false);
    }
    engine::Node* background = findCounterBackground(hud);
    // Without a background the description shows the number alone, and init still succeeds.
    return background == nullptr || addCounterButtons(background, threshold);
}

engine::Node* PlayerPicksUntilRoundOverDescriptionElement::findCounterBackground(const BonusGameHUD* hud) const {
    // Quiet lookups: a scene that leaves the background to the HUD is no fault.
    engine::Node* background = UIChildCaster::_findChildByNameRecursively(m_csbNode, kCounterBackground);
    if (background == nullptr && hud != nullptr) {
        background = UIChildCaster::_findChildByNameRecursively(hud, kCounterBackground);
    }
    return background;
}

bool PlayerPicksUntilRoundOverDescriptionElement::addCounterButtons(engine::Node* background, int threshold) {
    // Every light is built before the background changes, so a light that cannot be built
    // leaves the background (perhaps the HUD's) as it was.
    std::vector<engine::RefPtr<CompletesRoundCounterButton>> buttons;
    for (int i = 0; i < threshold; ++i) {
        CompletesRoundCounterButton* button = CompletesRoundCounterButton::create();
        if (button == nullptr) {
            return false;  // the light's scene has reported why
        }
        buttons.emplace_back(button);
    }
    if (buttons.empty()) {
        return true;
    }
    const engine::Size before = background->getContentSize();
    for (const auto& button : buttons) {
        // Scaling goes by height: a light 40 high in a background 60 high gets the scale 1.5. The
        // light's own init has ruled out a zero height.
        button->setScale(before.height / button->getContentSize().height);
    }
    // All lights come from the same scene, so the first one's scaled width serves as the slot
    // width for the whole row.
    const float width = buttons.front()->getContentSize().width * buttons.front()->getScale();
    const float total = static_cast<float>(buttons.size()) * width;
    background->setContentSize(engine::Size(total, before.height));
    if (engine::Node* parent = background->getParent()) {
        const engine::Size outer = parent->getContentSize();
        // The parent grows or shrinks by the same amount as the background: three slots of 50 in a
        // background that was 100 wide add 50 to both.
        parent->setContentSize(engine::Size(outer.width + total - before.width, outer.height));
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        CompletesRoundCounterButton* button = buttons[i].get();
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Each light is centred in its slot, so slots 50 wide put the centres at 25, 75 and 125.
        button->setPosition(engine::Vec2((static_cast<float>(i) + 0.5f) * width, 0.5f * before.height));
        background->addChild(button);
    }
    m_counterButtons = std::move(buttons);
    return true;
}

void PlayerPicksUntilRoundOverDescriptionElement::setCompletesRoundThreshold(int left) {
    const int count = static_cast<int>(m_counterButtons.size());
    for (int i = 0; i < count; ++i) {
        // With 3 lights and 2 left, the test is i >= 1: light 0 goes dark, lights 1 and 2 stay
        // lit. A value above the count lights them all, zero or less none.
        m_counterButtons[static_cast<size_t>(i)]->setActive(i >= count - left);
    }
}
