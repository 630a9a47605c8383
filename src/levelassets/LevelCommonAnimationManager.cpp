#include "levelassets/LevelCommonAnimationManager.h"

#include "commonui/HandleParticleSystem.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Node.h"

const std::string LevelCommonAnimationManager::m_openingLevelAnimation = "OpeningLevelAnimation";
const std::string LevelCommonAnimationManager::m_backgroundLoopingAnimation = "BackgroundLoopingAnimation";
const std::string LevelCommonAnimationManager::m_randomAnimation = "RandomAnimation";
const std::string LevelCommonAnimationManager::m_triggerAnimation = "TriggerAnimation";
const std::string LevelCommonAnimationManager::m_transitionInAnimation = "TransitionInAnimation";
const std::string LevelCommonAnimationManager::m_transitionOutAnimation = "TransitionOutAnimation";

LevelCommonAnimationManager::LevelCommonAnimationManager(SoundEngine& soundEngine) : m_soundEngine(soundEngine) {}

void LevelCommonAnimationManager::init(engine::Node* levelAnimationLayer) {
    reset();
    if (levelAnimationLayer == nullptr) {
        return;
    }
    m_levelAnimationLayer.reset(levelAnimationLayer);
    m_openingLevelActionTimeline.reset(getActionTimeline(levelAnimationLayer, m_openingLevelAnimation));
    m_backgroundLoopingActionTimeline.reset(getActionTimeline(levelAnimationLayer, m_backgroundLoopingAnimation));
    m_randomActionTimeline.reset(getActionTimeline(levelAnimationLayer, m_randomAnimation));
    m_triggerActionTimeline.reset(getActionTimeline(levelAnimationLayer, m_triggerAnimation));
    m_transitionInActionTimeline.reset(getActionTimeline(levelAnimationLayer, m_transitionInAnimation));
    m_transitionOutActionTimeline.reset(getActionTimeline(levelAnimationLayer, m_transitionOutAnimation));
}

void LevelCommonAnimationManager::reset() {
    m_levelAnimationLayer.reset();
    m_openingLevelActionTimeline.reset();
    m_backgroundLoopingActionTimeline.reset();
    m_randomActionTimeline.reset();
    m_triggerActionTimeline.reset();
    m_transitionInActionTimeline.reset();
    m_transitionOutActionTimeline.reset();
}

engine::Timeline* LevelCommonAnimationManager::getActionTimeline(engine::Node* node, const std::string& name) const {
    GAME_ASSERT(node != nullptr, "node != nullptr");
    engine::Node* child = node->getChildByName(name);
    if (child == nullptr) {
        return nullptr;
    }
    // The scene loader runs a scene's timeline on its node under the node's tag.
    auto* timeline = dynamic_cast<engine::Timeline*>(child->getActionByTag(child->getTag()));
    GAME_ASSERT(timeline != nullptr, "ActionTimeline not found");
    HandleParticleSystem::setFrameEventCallFunc(timeline);
    return timeline;
}

float LevelCommonAnimationManager::getTransitionOutAnimationDuration() const {
    const engine::Timeline* timeline = m_transitionOutActionTimeline.get();
    if (timeline == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(timeline->getDuration()) / 60.0f;
}

bool LevelCommonAnimationManager::isTransitionInAnimationDefined(const engine::Node* node) {
    return node != nullptr && node->getChildByName(m_transitionInAnimation) != nullptr;
}

bool LevelCommonAnimationManager::isTransitionOutAnimationDefined(const engine::Node* node) {
    return node != nullptr && node->getChildByName(m_transitionOutAnimation) != nullptr;
}
