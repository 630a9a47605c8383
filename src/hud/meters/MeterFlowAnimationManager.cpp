/*
 * Flies one particle node from each meter tile to the place of its explosion, which bursts on
 * arrival. The constructor looks up the flow and explosion templates of each tile config.
 * runFlowAnimation then gives unknown tile names the default config, builds the flights grouped by
 * tile name, and runs one sequence: sounds, all flights together, the bursts, the caller's
 * callback. The templates stay for later runs, while positions and flights are replaced by each
 * run.
 */
#include "hud/meters/MeterFlowAnimationManager.h"

#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/particles/QuadParticleSystem.h"

MeterFlowAnimationManager::MeterFlowAnimationManager(const MeterTileConfigs& meterTileConfigs,
                                                     const MeterSoundManager& meterSoundManager,
                                                     engine::Node* flowLayer, engine::Node* explosionLayer)
    : m_meterTileConfigs(meterTileConfigs),
      m_meterSoundManager(meterSoundManager),
      m_flowLayer(flowLayer),
      m_explosionLayer(explosionLayer) {
    GAME_ASSERT(!m_meterTileConfigs.empty(), "MeterTileConfig should be not empty");
    initializeParticles();
}

MeterFlowAnimationManager::~MeterFlowAnimationManager() { *m_alive = false; }

void MeterFlowAnimationManager::initializeParticles() {
    for (const MeterTileConfig& config : m_meterTileConfigs) {
        // A flow template the scene lacks is stored as null without an error here;
        // getFlowParticleByName asserts on it once such a tile takes part in a run.
        m_tileNameToFlowParticle[config.name] = getFlowNodeFromLayer(m_flowLayer, config.flowParticleNodeName);
        engine::QuadParticleSystem* explosion =
            getFlowNodeFromLayer(m_explosionLayer, config.flowExplosionParticleNodeName);
        // A configured explosion missing from the scene makes the scene invalid: stop here, in order.
        GAME_ASSERT(explosion != nullptr, "Flow exlposion particle is not defind for tile");
        // Keeps the explosion quiet until startExplosionParticle restarts it after the flights.
        explosion->stopSystem();
        m_tileNameToFlowExplosionParticle[config.name] = explosion;
    }
}

engine::QuadParticleSystem* MeterFlowAnimationManager::getFlowNodeFromLayer(const engine::Node* layer,
                                                                            const std::string& name) const {
    return UIChildCaster::getChildByName<engine::QuadParticleSystem>(layer, name);
}

void MeterFlowAnimationManager::runFlowAnimation(const std::map<engine::Vec2, std::string>& globalPositionToTileName,
                                                 const engine::Size& cellSize, std::function<void()> onFinished) {
    GAME_ASSERT(!globalPositionToTileName.empty(), "tile name to global positions must be not empty");
    m_globalPositionToTileName = globalPositionToTileName;
    // Has to come before createFlowActions, which asserts on a tile name without templates or
    // config.
    configureToDefaultIfNeeded();
    createFlowActions(cellSize);
    runFlowActionSequence(std::move(onFinished));
}

void MeterFlowAnimationManager::configureToDefaultIfNeeded() {
    // A copy, because createTileDefaultData rewrites names in the member map during the loop.
    const std::map<engine::Vec2, std::string> tiles = m_globalPositionToTileName;
    for (const PositionAndName& entry : tiles) {
        if (m_tileNameToFlowParticle.count(entry.second) == 0) {
            createTileDefaultData(entry);
        }
    }
}

// If a tile at (10, 20) is named "X" and no template is stored under that name, its entry becomes
// (10, 20) with the default config's name, and the default templates serve its flight. "X" itself
// is not added to the templates, so a later run replaces it again.
void MeterFlowAnimationManager::createTileDefaultData(const PositionAndName& positionAndName) {
    const MeterTileConfig config;
    m_meterTileConfigs.insert(config);
    m_tileNameToFlowParticle[config.name] = createDefaultFlowParticle(config);
    m_tileNameToFlowExplosionParticle[config.name] = createDefaultFlowExplosionParticle(config);
    m_globalPositionToTileName[positionAndName.first] = config.name;
}

engine::QuadParticleSystem* MeterFlowAnimationManager::createDefaultFlowParticle(const MeterTileConfig& config) const {
    return getFlowNodeFromLayer(m_flowLayer, config.flowParticleNodeName);
}

engine::QuadParticleSystem* MeterFlowAnimationManager::createDefaultFlowExplosionParticle(
    const MeterTileConfig& config) const {
    return getFlowNodeFromLayer(m_explosionLayer, config.flowExplosionParticleNodeName);
}

void MeterFlowAnimationManager::createFlowActions(const engine::Size& cellSize) {
    m_tileNameToFlowActions.clear();
    for (const PositionAndName& entry : m_globalPositionToTileName) {
        const engine::QuadParticleSystem* flowTemplate = getFlowParticleByName(entry.second);
        getFlowExlposionParticleByName(entry.second);  // a broken scene stops before a node is made
        engine::QuadParticleSystem* flowNode = createFlowNode(entry, flowTemplate, cellSize);
        const engine::Vec2 target = getMoveToPosition(flowNode, entry.second);
        m_tileNameToFlowActions[entry.second].emplace_back(createTargetedMoveToAction(flowNode, target));
    }
}

engine::QuadParticleSystem* MeterFlowAnimationManager::createFlowNode(const PositionAndName& positionAndName,
                                                                      const engine::QuadParticleSystem* flowTemplate,
                                                                      const engine::Size& cellSize) const {
    engine::QuadParticleSystem* flowNode = engine::QuadParticleSystem::create(flowTemplate->getFileName());
    // An empty system flies in place of one that could not be created, so the sequence keeps its
    // length and the burst still follows.
    if (flowNode == nullptr) {
        flowNode = engine::QuadParticleSystem::createEmpty();
    }
    engine::Node* parent = flowTemplate->getParent();
    // Attached before the target is computed, since getMoveToPosition converts it through this
    // node's parent.
    parent->addChild(flowNode);
    flowNode->setVisible(true);
    flowNode->setPosition(getFlowAnimationStartPosition(positionAndName, parent, cellSize));
    return flowNode;
}

engine::Vec2 MeterFlowAnimationManager::getFlowAnimationStartPosition(const PositionAndName& positionAndName,
                                                                      const engine::Node* parent,
                                                                      const engine::Size& cellSize) const {
    const engine::Vec2 local = parent->toNodeSpace(positionAndName.first);
    // Only the name is filled in, so the lookup relies on the set ordering its configs by name.
    MeterTileConfig key;
    key.name = positionAndName.second;
    const auto config = m_meterTileConfigs.find(key);
    GAME_ASSERT(config != m_meterTileConfigs.end(), "Meter tile config isn't valid");
    const engine::Vec2& relative = config->flowParticleRelativeStartPosition;
    // The relative position counts in half cells: with local (200, 300), a cell of 100 by 80 and a
    // relative position of (0.5, -1), the flight starts at (225, 260).
    return engine::Vec2(local.x + cellSize.width * 0.5f * relative.x, local.y + cellSize.height * 0.5f * relative.y);
}

engine::Vec2 MeterFlowAnimationManager::getMoveToPosition(const engine::Node* flowNode,
                                                          const std::string& tileName) const {
    const engine::QuadParticleSystem* explosion = getFlowExlposionParticleByName(tileName);
    // The explosion and the flow node can have different parents, so the position goes through
    // world space before it becomes a target in the flow node's own space.
    const engine::Vec2 world = explosion->getParent()->toWorldSpace(explosion->getPosition());
    return flowNode->getParent()->toNodeSpace(world);
}

engine::FiniteAction* MeterFlowAnimationManager::createTargetedMoveToAction(engine::Node* node,
                                                                            const engine::Vec2& target) const {
    // The whole sequence runs on one template node, so each flight names the node it really moves.
    // RemoveSelf then takes that node out of the scene, or every run would leave its nodes behind.
    return engine::TargetedAction::create(
        node, engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, target), engine::RemoveSelf::create()));
}

engine::QuadParticleSystem* MeterFlowAnimationManager::getFlowParticleByName(const std::string& tileName) {
    const auto found = m_tileNameToFlowParticle.find(tileName);
    GAME_ASSERT(found != m_tileNameToFlowParticle.end() && found->second != nullptr, "Invalid tile name");
    return found->second;
}

engine::QuadParticleSystem* MeterFlowAnimationManager::getFlowExlposionParticleByName(
    const std::string& tileName) const {
    const auto found = m_tileNameToFlowExplosionParticle.find(tileName);
    GAME_ASSERT(found != m_tileNameToFlowExplosionParticle.end() && found->second != nullptr,
                "Flow exlposion particle is not defind for tile");
    return found->second;
}

std::vector<engine::Action*> MeterFlowAnimationManager::getAllFlowActions() const {
    std::vector<engine::Action*> flights;
    for (const auto& [tileName, actions] : m_tileNameToFlowActions) {
        for (const engine::RefPtr<engine::FiniteAction>& action : actions) {
            flights.push_back(action.get());
        }
    }
    return flights;
}

std::vector<engine::Action*> MeterFlowAnimationManager::createExplosionParticleCallfunctions() const {
    std::vector<engine::Action*> bursts;
    // The scene can still run these actions after the manager is destroyed. The weak pointer has
    // expired by then, and the callback returns without touching `this`.
    const std::weak_ptr<bool> alive = m_alive;
    // One burst per tile name, not per tile: five tiles of two names make five flights and two
    // bursts.
    for (const auto& entry : m_tileNameToFlowActions) {
        const std::string tileName = entry.first;
        bursts.push_back(engine::CallFunction::create([this, alive, tileName] {
            if (!alive.expired()) {
                startExplosionParticle(tileName);
            }
        }));
    }
    return bursts;
}

void MeterFlowAnimationManager::runFlowActionSequence(std::function<void()> onFinished) const {
    const std::weak_ptr<bool> alive = m_alive;
    engine::CallFunction* sound = engine::CallFunction::create([this, alive] {
        if (!alive.expired()) {
            playFlowSound();
        }
    });
    // The flights all last kFlightSeconds, so the first Spawn ends as they arrive together and the
    // bursts follow at once. onFinished comes last and is passed on without the check for a living
    // manager.
    runAction(engine::Sequence::create(sound, engine::Spawn::createWithActions(getAllFlowActions()),
                                       engine::Spawn::createWithActions(createExplosionParticleCallfunctions()),
                                       engine::CallFunction::create(std::move(onFinished))));
}

void MeterFlowAnimationManager::playFlowSound() const {
    // Goes through the configs rather than the tiles of the run, so the number of tiles does not
    // multiply a sound.
    for (const MeterTileConfig& config : m_meterTileConfigs) {
        if (!config.flowSoundName.empty()) {
            m_meterSoundManager.playMeterSoundByName(config.flowSoundName);
        }
    }
}

void MeterFlowAnimationManager::runAction(engine::FiniteAction* sequence) const {
    // The first template in name order that the scene holds; the run's own templates are there.
    for (const auto& [tileName, flowTemplate] : m_tileNameToFlowParticle) {
        if (flowTemplate != nullptr) {
            // The template only lends its place in the scene to run the sequence; the flights move
            // their own nodes, so it does not matter which template is taken.
            flowTemplate->runAction(sequence);
            return;
        }
    }
}

void MeterFlowAnimationManager::startExplosionParticle(const std::string& tileName) const {
    // Restarting the same system lets one explosion node serve every run.
    getFlowExlposionParticleByName(tileName)->resetSystem();
}
