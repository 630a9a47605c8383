#pragma once

#include <string>

#include "engine/base/Types.h"

// The flow effect of one meter tile kind: the particles that fly from the tile into its meter,
// the explosion where they arrive and the flow sound. Ordered by name alone, so a set holds one
// config per tile name. The default config serves tiles that have none of their own.
struct MeterTileConfig {
    std::string name = "Meter";
    std::string flowParticleNodeName = "flowParticleAnimation";
    std::string flowExplosionParticleNodeName = "flowExplosionParticle";
    // Relative to the tile, each coordinate in [-1, 1].
    engine::Vec2 flowParticleRelativeStartPosition;
    std::string flowSoundName = "MeeterSystem_Flow_Sound";

    // Not validated: these are the built-in values.
    MeterTileConfig() = default;
    // Requires the three names non-empty and both coordinates in [-1, 1].
    MeterTileConfig(const std::string& name, const std::string& flowParticleNodeName,
                    const std::string& flowExplosionParticleNodeName, const engine::Vec2& flowParticleRelativeStartPosition,
                    const std::string& flowSoundName);

    // Byte by byte as unsigned characters, a prefix first.
    bool operator<(const MeterTileConfig& other) const { return name < other.name; }
};
