/*
 * Builds a meter tile's flow config from given values and checks them once the members are set.
 * The flow sound name is stored unchecked, so it may be empty.
 */
#include "levelassets/MeterTileConfig.h"

#include "level/parser/SettingsRule.h"

namespace {

// Both ends count as inside: -1.0 and 1.0 pass, 1.01 fails. NaN fails too, since its comparisons
// are false.
bool inUnitRange(float value) { return value >= -1.0f && value <= 1.0f; }

}  // namespace

MeterTileConfig::MeterTileConfig(const std::string& name, const std::string& flowParticleNodeName,
                                 const std::string& flowExplosionParticleNodeName,
                                 const engine::Vec2& flowParticleRelativeStartPosition, const std::string& flowSoundName)
    : name(name),
      flowParticleNodeName(flowParticleNodeName),
      flowExplosionParticleNodeName(flowExplosionParticleNodeName),
      flowParticleRelativeStartPosition(flowParticleRelativeStartPosition),
      flowSoundName(flowSoundName) {
    // `this->` reaches the stored member, because the parameter of the same name hides it in the
    // body.
    SETTINGS_RULE(!this->name.empty(), "Name must be not empty");
    SETTINGS_RULE(!this->flowParticleNodeName.empty(), "flowParticleNodeName must be not empty");
    SETTINGS_RULE(!this->flowExplosionParticleNodeName.empty(), "flowExplosionParticleNodeName must be not empty");
    SETTINGS_RULE(inUnitRange(flowParticleRelativeStartPosition.x),
                  "flowParticleRelativeStartPosition must be in range [-1.0,1.0]");
    SETTINGS_RULE(inUnitRange(flowParticleRelativeStartPosition.y),
                  "flowParticleRelativeStartPosition must be in range [-1.0,1.0]");
}
