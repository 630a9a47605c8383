/*
 * Loads a design's meter scene, moves its bar and label on a repeating tick, and plays the scene's
 * opening once before its loop. Progress events change only the two figures; the next tick puts
 * them on screen. A missing scene leaves the meter empty and without a tick, while a missing
 * timeline costs just the animation.
 */
#include "lobby/tiles/LevelDownloadProgressMeter.h"

#include <algorithm>

#include "commonui/CommonModuleUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LoadingBar.h"

LevelDownloadProgressMeter::LevelDownloadProgressMeter(int designId) : m_designId(designId) {}

void LevelDownloadProgressMeter::initializeUI() {
    const std::string scene = CommonModuleUtils::getStdStringWithFormat("LevelDownloadProgress_%d.csb", m_designId);
    m_meterNode = engine::SceneLoader::createNode(scene);
    if (m_meterNode == nullptr) {
        return;
    }
    engine::ui::applyLayout(m_meterNode);
    addChild(m_meterNode);
    engine::Node* bar = UIChildCaster::getChildByName<engine::Node>(m_meterNode, "Progress_Bar");
    m_loadingBar = UIChildCaster::getChildByName<engine::ui::LoadingBar>(bar, "LoadingBar_1");
    if (bar != nullptr) {
        m_percentageLabel = dynamic_cast<engine::ui::BitmapText*>(bar->getChildByName("Progress_Percentage"));
    }
    if (m_loadingBar != nullptr) {
        m_loadingBar->setPercent(m_shownPercentage);
    }
    schedule([this](float dt) { updateProgress(dt); }, kTickSeconds, "updateProgress");

    engine::Timeline* timeline = engine::SceneLoader::createTimeline(scene);
    if (timeline == nullptr) {
        return;
    }
    m_timeline = timeline;
    runAction(timeline);
    timeline->playRange(0, kOpeningLastFrame, false);
    // The callback takes itself off first, so the switch from frames 0-10 to the loop 11-230
    // happens once.
    timeline->setLastFrameCallback([timeline] {
        timeline->clearLastFrameCallback();
        timeline->playRange(kLoopFirstFrame, kLoopLastFrame, true);
    });
}

// With 3 of 4 parts remaining, step is 25, shown becomes 25 and target 50; with 1 remaining they
// are 75 and 100. total must not be 0, as it is the divisor.
void LevelDownloadProgressMeter::updateProgressMeter(int remaining, int total) {
    const float step = 100.0f / static_cast<float>(total);
    m_shownPercentage = step * static_cast<float>(total - remaining);
    m_targetPercentage = std::min(m_shownPercentage + step, 100.0f);
}

void LevelDownloadProgressMeter::updateProgress(float) {
    // Before the first progress event the target is 0, so the bar stays at 0.
    m_shownPercentage = std::min(m_shownPercentage + 1.0f, m_targetPercentage);
    if (m_loadingBar != nullptr) {
        m_loadingBar->setPercent(m_shownPercentage);
    }
    if (m_percentageLabel != nullptr) {
        m_percentageLabel->setString(
            CommonModuleUtils::getStdStringWithFormat("%d%%", static_cast<int>(m_shownPercentage)));
    }
}
