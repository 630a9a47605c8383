/*
 * Builds the popups announcing game mode changes and gives them a shared start, end and way of
 * filling captions. A creator hands its texts and end callback to the concrete popup's own create.
 * Initialisation runs in a fixed order: initTemplate loads the scene and yields the node to
 * search, the caption setters fill texts below it, and finishTemplate sets up the appear
 * animation. Once showing has finished, onShowFinished reports to the opener and takes the popup
 * down.
 */
#include "commonui/TemplatePopup.h"

#include <utility>

#include "commonui/BonusStartPopup.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/FreeSpinStartPopup.h"
#include "commonui/GameModeEndPopup.h"
#include "commonui/RequiredNode.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

BonusStartPopup* TemplatePopup::createGameModeBonusStartPopup(PopupEndCB callback) {
    return BonusStartPopup::create(std::move(callback));
}

FreeSpinStartPopup* TemplatePopup::createGameModeFreeSpinStartPopup(const std::string& freeSpinsText,
                                                                     PopupEndCB callback) {
    return FreeSpinStartPopup::create(freeSpinsText, std::move(callback));
}

GameModeEndPopup* TemplatePopup::createGameModeEndPopup(const std::string& creditsString,
                                                         const std::string& gemsString,
                                                         const std::string& diamondsString, PopupEndCB callback) {
    return GameModeEndPopup::create(creditsString, gemsString, diamondsString, std::move(callback));
}

// The callback stays stored after it has run, so whatever it captures lives until the popup drops
// it or is destroyed.
TemplatePopup::TemplatePopup(PopupEndCB callback) : m_popupEndCallback(std::move(callback)) {}

void TemplatePopup::onShowFinished() {
    // The callback may release the opener's reference, or remove the popup itself.
    engine::RefPtr<TemplatePopup> keep(this);
    // Calling an empty std::function throws, so a popup without a callback goes straight to its
    // removal.
    if (m_popupEndCallback) {
        m_popupEndCallback();
    }
    // Comes after the callback, which therefore runs while the popup is still attached unless it
    // detaches it itself.
    removeFromParent(true);
}

engine::Node* TemplatePopup::initTemplate(const std::string& csbFile) {
    // Leaves before the layer and timeline are touched; callers must check for null before looking
    // up texts.
    if (!BasicPopup::init(csbFile)) {
        return nullptr;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    return RequiredNode::child<engine::Node>(container, "popup");
}

void TemplatePopup::finishTemplate(const std::string& appearAnimation) {
    initDefaultAnimations(appearAnimation, "", "");
}

namespace {

// Looked up before any caption is, so that a broken scene is reported by the node it lacks even
// when the caption's key is missing too.
engine::ui::BitmapText* heldText(const engine::Node* parent, const std::string& holder, const std::string& text) {
    auto* holderNode = RequiredNode::child<engine::Node>(parent, holder);
    return RequiredNode::child<engine::ui::BitmapText>(holderNode, text);
}

}  // namespace

engine::ui::BitmapText* TemplatePopup::setLocalizedText(const engine::Node* parent, const std::string& holder,
                                                        const std::string& text, const std::string& key) {
    engine::ui::BitmapText* label = heldText(parent, holder, text);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(label, key, false);
    return label;
}

// Unlike setLocalizedText, shows the string as given, which suits amounts already formatted by the
// caller.
engine::ui::BitmapText* TemplatePopup::setValueText(const engine::Node* parent, const std::string& holder,
                                                    const std::string& text, const std::string& value) {
    engine::ui::BitmapText* label = heldText(parent, holder, text);
    CommonModuleUtils::setCaptionAndFitBounds(label, value, false);
    return label;
}
