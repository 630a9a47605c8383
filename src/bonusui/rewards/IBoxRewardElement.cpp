/*
 * Loads a reward's scene, writes texts into it and plays its animations. init must succeed first,
 * as it finds the reward node that the text and panel helpers search. A kind then passes a
 * RewardTexts to showRewardTexts, which records widths, writes the name and the amount, and
 * resizes the panels by the difference. The recorded widths are the state shared between the two
 * halves of that adjustment, so the order of these steps matters.
 */
#include "bonusui/rewards/IBoxRewardElement.h"

#include <cmath>

#include "bonusengine/config/BoxRewardElementConfig.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/BitmapText.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

const char* const kRootNodeName = "rootNode";
const char* const kRewardNodeName = "nodeReward";
const char* const kBoundNodeName = "itemBound";
const char* const kAmountLabels[] = {"txtAmount", "txtAmount2", "txtRevealAmount"};
const char* const kAmountIcons[] = {"openGraphic", "revealGraphic"};
// The order counts: without "panelOpen" the adjustment ends before it reaches "panelReveal".
const std::vector<std::string> kPanelNames = {"panelOpen", "panelReveal"};
// Icons stand this many of their own widths left of the amount's box, so that an icon anchored
// at its middle keeps a quarter of its width clear of the text.
constexpr float kIconOffsetInWidths = 0.75f;

}  // namespace

// A failure returns at once, so the nodes after the missing one stay null and neither the
// background nor "Idle" is set up. Kinds must check the result before they write any text.
bool IBoxRewardElement::init(const BoxRewardElementConfig& config) {
    if (!BasicCSBElement::init(config.m_csbFile)) {
        return false;
    }
    auto* rootNode = UIChildCaster::getChildByName<engine::Node>(m_csbNode, kRootNodeName);
    if (rootNode == nullptr) {
        return contentError("'rootNode' is missing from the reward scene");
    }
    m_rewardNode = UIChildCaster::getChildByName<engine::Node>(rootNode, kRewardNodeName);
    if (m_rewardNode == nullptr) {
        return contentError("'nodeReward' is missing from the reward scene's 'rootNode'");
    }
    // Searched for at any depth below the root, so the bound may sit inside the reward node or
    // beside it.
    m_boundNode = UIChildCaster::findChildByNameRecursively<engine::Node>(rootNode, kBoundNodeName);
    if (m_boundNode == nullptr) {
        return contentError("m_boundNode should not be nullptr");
    }
    if (!config.m_background.empty()) {
        // The result is not checked: an image that cannot be found leaves the reward without a
        // background, and init still succeeds.
        initBackground(m_rewardNode, config.m_background);
    }
    playAnimationSafe(kIdleAnimation, nullptr, true);
    AnalyticsHandler::postCrashlyticsCustomLog("BonusGameEngine : Init IBoxRewardElement Done for " + config.m_csbFile);
    return true;
}

// --- Animations ------------------------------------------------------------------------------

void IBoxRewardElement::setRewardVisible() {
    playAnimationSafe(kVisibleAnimation, nullptr, false);
}

// The second argument changes nothing here; it is there for overrides that treat the two ways of
// opening differently.
void IBoxRewardElement::playOpenAnimation(std::function<void()> onFinished, bool /*openedWithoutPick*/) {
    playAnimationSafe(kOpenAnimation, std::move(onFinished), false);
}

void IBoxRewardElement::playRevealAnimation(std::function<void()> onFinished) {
    playAnimationSafe(kRevealAnimation, std::move(onFinished), false);
}

void IBoxRewardElement::playFlashMatchedAnimation(std::function<void()> onFinished) {
    playAnimationSafe(kFlashMatchedAnimation, std::move(onFinished), false);
}

// Needs the timeline only to learn where "Open" ends, so a scene with no timeline at all gives
// false as well.
bool IBoxRewardElement::displayReward() {
    const engine::TimelineAnimation* open = m_timeline ? m_timeline->getAnimation(kOpenAnimation) : nullptr;
    if (open == nullptr) {
        return false;
    }
    m_timeline->pauseAtFrame(open->endFrame);
    return true;
}

// --- Layout ----------------------------------------------------------------------------------

bool IBoxRewardElement::initBackground(engine::Node* parent, const std::string& imageName) {
    if (parent == nullptr) {
        return false;
    }
    // The frame cache is asked first so that a sheet's frame is never mistaken for a lone file.
    engine::Sprite* sprite = engine::SpriteFrameCache::getInstance()->hasSpriteFrame(imageName)
                                 ? engine::Sprite::createFromFrameName(imageName)
                                 : engine::Sprite::createFromFile(imageName);
    if (sprite == nullptr) {
        return false;
    }
    // The anchor is set to the middle and no position is given, so the sprite's centre lies at the
    // origin of the parent's own coordinates.
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    parent->addChild(sprite);
    return true;
}

// Handles each label in turn, so a label that fails leaves the ones before it already written. A
// label that is missing, or is not a BitmapText, is passed over and does not count as a failure.
bool IBoxRewardElement::fillRewardAmount(engine::Node* parentNode, const std::string& text) {
    GAME_ASSERT(parentNode != nullptr, "'parentNode' cannot be null here");
    for (const char* labelName : kAmountLabels) {
        auto* label =
            dynamic_cast<engine::ui::BitmapText*>(UIChildCaster::_findChildByNameRecursively(parentNode, labelName));
        if (label == nullptr) {
            continue;
        }
        if (CommonModuleUtils::getBoundsNode(label) == nullptr) {
            return contentError(std::string("'") + labelName +
                                "': text should have a sibling with the name that ends with Bounds");
        }
        CommonModuleUtils::setCaptionAndFitBounds(label, text, false);
        // Measured after the fitting, because the icons must stand beside the text as it is
        // finally shown, not as the scene had it.
        const engine::Rect box = label->getBoundingBox();
        for (const char* iconName : kAmountIcons) {
            engine::Node* icon = label->getParent()->getChildByName(iconName);
            if (icon != nullptr) {
                // Only x changes; the height set in the scene is kept. With the text starting at
                // 100 and an icon 40 wide, x is 100 - 0.75 * 40 = 70. An icon anchored at its
                // middle then spans 50 to 90, which leaves 10 clear.
                const float x = box.getMinX() - kIconOffsetInWidths * icon->getBoundingBox().size.width;
                icon->setPosition(engine::Vec2(x, icon->getPosition().y));
            }
        }
    }
    return true;
}

// Names need no bounds sibling, unlike amounts, so a name longer than its place is not shrunk
// here. Labels that are missing or of another type are skipped.
void IBoxRewardElement::fillRewardName(engine::Node* parentNode, const std::vector<std::string>& labelNames,
                                       const std::string& text) {
    GAME_ASSERT(parentNode != nullptr, "'parentNode' cannot be null here");
    for (const std::string& labelName : labelNames) {
        if (auto* label = dynamic_cast<engine::ui::BitmapText*>(
                UIChildCaster::_findChildByNameRecursively(parentNode, labelName))) {
            label->setString(text);
        }
    }
}

void IBoxRewardElement::preparePanelAdjustment(const std::vector<std::string>& names) {
    // Cleared first because emplace never replaces an entry: a width left from an earlier call
    // would otherwise win over the one measured now.
    m_recordedWidths.clear();
    for (const std::string& name : names) {
        if (const engine::Node* node = UIChildCaster::_findChildByNameRecursively(m_rewardNode, name)) {
            m_recordedWidths.emplace(name, node->getBoundingBox().size.width);  // the first width stays
        }
    }
}

// Adds to each panel's current width, so it must run once after each preparePanelAdjustment; a
// second run would apply the same change again.
void IBoxRewardElement::finalizePanelAdjustment(const std::vector<std::string>& panelNames) {
    for (const std::string& panelName : panelNames) {
        engine::Node* panel = UIChildCaster::_findChildByNameRecursively(m_rewardNode, panelName);
        if (panel == nullptr) {
            return;
        }
        AnalyticsHandler::postCrashlyticsCustomLog("BonusGameEngine : Inside IBoxRewardElement adjustPanel");
        float change = 0;
        for (const auto& [name, recordedWidth] : m_recordedWidths) {
            // Searched inside this panel only, so a text in one panel does not resize the other.
            const engine::Node* node = UIChildCaster::_findChildByNameRecursively(panel, name);
            if (node == nullptr) {
                continue;
            }
            // A text anchored left of its middle grows to the right, away from the panel's
            // centre; the panel then gives up the room the text took on the other side.
            const float difference = std::fabs(recordedWidth - node->getBoundingBox().size.width);
            // For example, a middle-anchored text that went from 80 to 110 adds 30, and a
            // left-anchored one that went from 50 to 60 takes off 10. A panel 200 wide becomes
            // 220.
            change += node->getAnchorPoint().x < 0.5f ? -difference : difference;
        }
        const engine::Size size = panel->getContentSize();
        panel->setContentSize(engine::Size(size.width + change, size.height));
    }
}

// --- Queries and helpers of the kinds --------------------------------------------------------

std::string IBoxRewardElement::getNodeRewardUserData() const {
    return engine::editorUserData(m_rewardNode);
}

// The widths have to be recorded before either text is written, and the panels resized after both.
// When the amount fails, the name is already written but the panels keep their size.
bool IBoxRewardElement::showRewardTexts(const RewardTexts& texts) {
    // The user data is read only for WhenAsked; Always and None are settled without it.
    const bool adjust = texts.panels == PanelAdjustment::Always ||
                        (texts.panels == PanelAdjustment::WhenAsked &&
                         CommonModuleUtils::strIcompare(getNodeRewardUserData(), kAdjustPanelUserData));
    if (adjust) {
        preparePanelAdjustment(texts.recordedNames);
    }
    if (!texts.nameLabels.empty()) {
        // A nameKey takes precedence over name. If the key has no translation, the labels are set
        // to an empty text and the reward still goes on to its amount.
        fillRewardName(m_rewardNode, texts.nameLabels,
                       texts.nameKey.empty() ? texts.name : localizedText(texts.nameKey));
    }
    if (!fillRewardAmount(m_rewardNode, texts.amount)) {
        return false;
    }
    if (adjust) {
        finalizePanelAdjustment(kPanelNames);
    }
    return true;
}

std::string IBoxRewardElement::localizedText(const std::string& key) const {
    if (!LocalizationHandler::hasLocalizedValue(key)) {
        // The result of contentError is dropped on purpose of the return type: callers get an
        // empty string and cannot tell the error from it.
        contentError("Localised string not found for key " + key);
        return std::string();
    }
    return LocalizationHandler::getLocalizedValue(key, 0);
}

// Zero and negative counts take the plural too. The pointer returned is one of the two passed in,
// so it lives as long as the caller's string.
const char* IBoxRewardElement::countKey(int32_t count, const char* singular, const char* plural) {
    return count == 1 ? singular : plural;
}
