/*
 * Turns a load percentage into a moving or filling bar and a line of text. init runs the base
 * setup first because it searches the loading node found there, then picks the bar style from a
 * property stored on the editor root. The chosen setup method records how far x moves per percent,
 * and setProgress applies that as a linear position, so setup has to come before the first
 * progress call.
 */
#include "shell/LoadingSceneWithEngineUI.h"

#include <new>
#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"

LoadingSceneWithEngineUI* LoadingSceneWithEngineUI::create(engine::Node* levelImageNode,
                                                           std::function<void()> closeCallback) {
    GAME_ASSERT(levelImageNode != nullptr, "displayImagePath cannot be a blank string");
    // The smart pointer holds the scene while init runs, so the early null return needs no
    // explicit release.
    engine::RefPtr<LoadingSceneWithEngineUI> scene =
        NodeCreation::adopt(new (std::nothrow) LoadingSceneWithEngineUI(std::move(closeCallback)));
    if (!scene || !scene->init(levelImageNode)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(scene);
}

LoadingSceneWithEngineUI::LoadingSceneWithEngineUI(std::function<void()> closeCallback)
    : LoadingScene(std::move(closeCallback)) {}

bool LoadingSceneWithEngineUI::init(engine::Node* levelImageNode) {
    if (!LoadingScene::init(levelImageNode)) {
        return false;
    }
    auto* background = UIChildCaster::getChildByName<engine::Sprite>(m_loadingNode, "progressBarBg");
    m_progressText = UIChildCaster::getChildByName<engine::ui::BitmapText>(m_loadingNode, "txtLoadingProgress");
    if (background == nullptr || m_progressText == nullptr) {
        return false;
    }
    const float backgroundWidth = background->getBoundingBox().size.width;

    auto* style = dynamic_cast<engine::ExtensionData*>(m_rootNode->getComponent(engine::ExtensionData::kName));
    if (style == nullptr) {
        engine::log(engine::LogLevel::Error, "LoadingScene", "%s: the root has no %s naming the bar style", kSceneFile,
                    engine::ExtensionData::kName);
        return false;
    }
    // The scene file decides which of the two bars is used; a value that matches neither fails
    // init.
    m_progressBarType = style->getCustomProperty();
    if (CommonModuleUtils::strIcompare(m_progressBarType, kBarMove)) {
        setUpMovingBar(background, backgroundWidth);
    } else if (CommonModuleUtils::strIcompare(m_progressBarType, kBarFill)) {
        setUpFillingBar(background, backgroundWidth);
    } else {
        engine::log(engine::LogLevel::Error, "LoadingScene", "%s: unknown bar style \"%s\"", kSceneFile,
                    m_progressBarType.c_str());
        return false;
    }
    // Puts bar and text at their starting state before the first report. It has to follow the
    // setup above, which supplies the pointers and the step it uses.
    setProgress(0);
    return true;
}

void LoadingSceneWithEngineUI::setUpMovingBar(engine::Sprite* background, float backgroundWidth) {
    // Half the width left of a centre-anchored background is its left edge. With the background at
    // 300 and 400 wide the start is 100; a bar designed at 300 then moves 2 per percent, so 50
    // percent puts it at 200.
    m_barStartX = background->getPositionX() - backgroundWidth * 0.5f;
    m_progressMoveBar = UIChildCaster::getChildByName<engine::Sprite>(m_loadingNode, "progressMoveBar");
    if (m_progressMoveBar == nullptr) {
        return;
    }
    // The bar is designed at its 100 % position and slides in from the background's left edge,
    // seen only where the background is.
    m_barStepPerPercent = (m_progressMoveBar->getPositionX() - m_barStartX) * 0.01f;
    // Keeps the bar alive between leaving its old parent and joining the clipping node, when no
    // parent holds it.
    engine::RefPtr<engine::Sprite> bar(m_progressMoveBar);
    m_progressMoveBar->removeFromParent(false);
    engine::ClippingNode* clip = engine::ClippingNode::create(background);
    clip->setAlphaThreshold(kStencilAlphaThreshold);
    clip->addChild(m_progressMoveBar);
    m_loadingNode->addChild(clip);
}

// With a background 400 wide the marker moves 4 per percent, so 25 percent puts it at x 100. The
// fill bar takes the percentage directly and needs no step.
void LoadingSceneWithEngineUI::setUpFillingBar(engine::Sprite* background, float backgroundWidth) {
    m_progressFillBar = UIChildCaster::getChildByName<engine::ui::LoadingBar>(m_loadingNode, "progressFillBar");
    m_progressMarker = UIChildCaster::getChildByName<engine::Sprite>(background, "progressMarker");
    if (m_progressMarker != nullptr) {
        m_progressMarker->setGlobalZOrder(kMarkerGlobalZOrder);
    }
    // The marker lives in the background's own coordinates, so it starts at 0.
    m_barStepPerPercent = backgroundWidth * 0.01f;
}

void LoadingSceneWithEngineUI::setProgress(float percentage) {
    ENGINE_SOFT_ASSERT(percentage >= 0 && percentage <= 100, "loading progress outside 0..100");
    const float x = m_barStartX + m_barStepPerPercent * percentage;
    // Bar parts are optional here: one that is missing or hidden is skipped, and the text still
    // changes.
    if (m_progressMarker != nullptr && m_progressMarker->isVisible()) {
        m_progressMarker->setPositionX(x);
    }
    if (m_progressFillBar != nullptr && m_progressFillBar->isVisible()) {
        m_progressFillBar->setPercent(percentage);
    }
    if (m_progressMoveBar != nullptr && m_progressMoveBar->isVisible()) {
        m_progressMoveBar->setPositionX(x);
    }
    // Truncation keeps the text from running ahead: 99.9 still reads 99, and 100 appears only when
    // the percentage reaches it. No null check is needed after a successful init, which requires
    // the text node.
    m_progressText->setString("LOADING... " + std::to_string(truncateToInt(percentage)) + "%");
}
