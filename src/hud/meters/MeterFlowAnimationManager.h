#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "hud/meters/MeterSoundManager.h"
#include "levelassets/MeterTileConfig.h"

namespace engine {
class Action;
class FiniteAction;
class Node;
class QuadParticleSystem;
}  // namespace engine

// Shows the meter tiles of a spin flowing into one meter: from every tile a copy of its kind's
// particle template flies for 1.0 s to that kind's explosion system at the meter, then the
// explosions burst and the caller's callback runs, without waiting for the bursts. Tiles of a kind
// without a config fly as the default kind "Meter". The templates and explosion systems belong to
// the meter's scene; only the flying copies are made per run, and each removes itself on arrival.
class MeterFlowAnimationManager {
public:
    static constexpr float kFlightSeconds = 1.0f;

    using MeterTileConfigs = std::set<MeterTileConfig>;
    using PositionAndName = std::pair<const engine::Vec2, std::string>;

    // flowLayer: the meter's scene node, parent of the templates; explosionLayer: its content
    // node, parent of the explosion systems. The sound manager is copied with its meter's name.
    MeterFlowAnimationManager(const MeterTileConfigs& meterTileConfigs, const MeterSoundManager& meterSoundManager,
                              engine::Node* flowLayer, engine::Node* explosionLayer);
    ~MeterFlowAnimationManager();
    MeterFlowAnimationManager(const MeterFlowAnimationManager&) = delete;
    MeterFlowAnimationManager& operator=(const MeterFlowAnimationManager&) = delete;

    // globalPositionToTileName: world position of each tile → its tile name; never empty.
    void runFlowAnimation(const std::map<engine::Vec2, std::string>& globalPositionToTileName,
                          const engine::Size& cellSize, std::function<void()> onFinished);

private:
    void initializeParticles();
    engine::QuadParticleSystem* getFlowNodeFromLayer(const engine::Node* layer, const std::string& name) const;
    void configureToDefaultIfNeeded();
    void createTileDefaultData(const PositionAndName& positionAndName);
    engine::QuadParticleSystem* createDefaultFlowParticle(const MeterTileConfig& config) const;
    engine::QuadParticleSystem* createDefaultFlowExplosionParticle(const MeterTileConfig& config) const;
    void createFlowActions(const engine::Size& cellSize);
    engine::QuadParticleSystem* createFlowNode(const PositionAndName& positionAndName,
                                               const engine::QuadParticleSystem* flowTemplate,
                                               const engine::Size& cellSize) const;
    engine::Vec2 getFlowAnimationStartPosition(const PositionAndName& positionAndName, const engine::Node* parent,
                                               const engine::Size& cellSize) const;
    engine::Vec2 getMoveToPosition(const engine::Node* flowNode, const std::string& tileName) const;
    engine::FiniteAction* createTargetedMoveToAction(engine::Node* node, const engine::Vec2& target) const;
    engine::QuadParticleSystem* getFlowParticleByName(const std::string& tileName);
    engine::QuadParticleSystem* getFlowExlposionParticleByName(const std::string& tileName) const;
    std::vector<engine::Action*> getAllFlowActions() const;
    std::vector<engine::Action*> createExplosionParticleCallfunctions() const;
    void runFlowActionSequence(std::function<void()> onFinished) const;
    void playFlowSound() const;
    void runAction(engine::FiniteAction* sequence) const;
    void startExplosionParticle(const std::string& tileName) const;

    MeterTileConfigs m_meterTileConfigs;
    MeterSoundManager m_meterSoundManager;
    engine::Node* m_flowLayer;
    engine::Node* m_explosionLayer;
    std::map<std::string, engine::QuadParticleSystem*> m_tileNameToFlowParticle;
    std::map<std::string, engine::QuadParticleSystem*> m_tileNameToFlowExplosionParticle;
    std::map<std::string, std::vector<engine::RefPtr<engine::FiniteAction>>> m_tileNameToFlowActions;
    std::map<engine::Vec2, std::string> m_globalPositionToTileName;
    // The running sequence calls back into this manager; it checks this token first, so a manager
    // that goes before its scene's actions end is never called.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
