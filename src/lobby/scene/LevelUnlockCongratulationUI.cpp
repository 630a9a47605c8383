/*
 * Builds and shows the popup for a newly opened game and reports how it was closed. createPopup()
 * checks the scene, constructs the popup, runs init() and only then attaches and shows it. The
 * download button hides the popup just as closing it does, and onHideFinished() hands
 * m_isDownloadPressed to the caller. The popup itself starts neither a download nor a game.
 */
#include "lobby/scene/LevelUnlockCongratulationUI.h"

#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "hud/HudControls.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/scene/LevelUnlockUI.h"

using hudcontrols::below;
using hudcontrols::direct;

// The level id goes in through the constructor because init() already needs it for the button's
// caption and the lobby tile. On failure onClosed is dropped without a call.
LevelUnlockCongratulationUI* LevelUnlockCongratulationUI::createPopup(engine::Node* parent,
                                                                      std::function<void(bool)> onClosed,
                                                                      int levelId) {
    if (parent == nullptr || !LevelUnlockUI::canLoadScene(kSceneFile)) {
        return nullptr;
    }
    engine::RefPtr<LevelUnlockCongratulationUI> popup =
        NodeCreation::adopt(new (std::nothrow) LevelUnlockCongratulationUI(std::move(onClosed), levelId));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    parent->addChild(popup.get());
    popup->show();
    return NodeCreation::autoreleased(popup);
}

LevelUnlockCongratulationUI::LevelUnlockCongratulationUI(std::function<void(bool)> onClosed, int levelId)
    : m_onClosed(std::move(onClosed)), m_levelId(levelId) {}

LevelUnlockCongratulationUI::~LevelUnlockCongratulationUI() = default;

bool LevelUnlockCongratulationUI::init() {
    if (!BasicPopup::init(kSceneFile)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    auto* popup = direct<engine::Node>(direct<engine::Node>(m_popupLayer, "centerContainer"), "popup");
    initCloseButton(popup, "btnClose");
    if (auto* download = direct<engine::ui::Button>(popup, "btnDownloadNow")) {
        // Either condition, a bundle still to fetch or one to update, gives the download caption;
        // only when both are false does the button offer to play. The press is handled the same
        // way in both cases.
        const bool needsBundle = LevelConfigHandler::isLevelBundleDownloadNeeded(m_levelId) ||
                                 LevelConfigHandler::isLevelBundleUpdateNeeded(m_levelId);
        if (auto* label = below<engine::ui::BitmapText>(download, "txtDownload")) {
            CommonModuleUtils::setLocalizedCaptionAndFitBounds(
                label, needsBundle ? "LEVEL_UNLOCKED_UI/DOWNLOAD_NOW" : "LEVEL_UNLOCKED_UI/PLAY_NOW", false);
        }
        download->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
            downloadButtonPressed(sender, phase);
        });
    }
    if (auto* message = direct<engine::ui::BitmapText>(popup, "txtMessageLine1")) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(message, "LEVEL_UNLOCKED_UI/UNLOCKED_TEXT", true);
    }
    LevelUnlockUI::placeLevelButton(popup, m_levelId);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void LevelUnlockCongratulationUI::downloadButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    CommonModuleUtils::applyTouchEventScale(sender, phase, LevelUnlockUI::kPressedScale);
    if (hudcontrols::isEnded(phase)) {
        // Set before hide(), since onHideFinished() reads it; set afterwards, a hide that finished
        // at once would report false.
        m_isDownloadPressed = true;
        hide(nullptr);
    }
}

void LevelUnlockCongratulationUI::onHideFinished() {
    if (m_onClosed) {
        m_onClosed(m_isDownloadPressed);
    }
}
