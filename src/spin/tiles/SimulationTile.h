#pragma once

#include <memory>

#include "spin/tiles/TileProperty.h"

struct SlotTile;

// One drawn tile of a spin's outcome: the level tile shown at a place, the rows it covers on
// its reel and the marks the spin leaves on it. Copies share the property objects (a mark added
// later to one copy's container is not seen by the other, but a mark object both hold is the
// same); addPropertyClones makes new ones.
class SimulationTile {
public:
    using Properties = TilePropertyContainer;

    SimulationTile(const SlotTile* tile, int height);
    // The same with the tile's stacked-single flag already read (tile generation knows it).
    SimulationTile(const SlotTile* tile, int height, bool split) : m_tile(tile), m_height(height), m_split(split) {
        GAME_ASSERT(tile != nullptr, "tile should not be null");
        GAME_ASSERT(height >= 1, "height should be >= 1");
    }

    // Makes this tile what the constructor of the same arguments builds, in place: a column
    // refilled on every spin overwrites its tiles instead of destroying and building them.
    void reset(const SlotTile* tile, int height, bool split) {
        GAME_ASSERT(tile != nullptr, "tile should not be null");
        GAME_ASSERT(height >= 1, "height should be >= 1");
        m_tile = tile;
        m_height = height;
        m_split = split;
        if (!m_properties.empty()) {
            m_properties.clear();
        }
    }

    // reset(tile, 1, split) for a tile of the generator's draw tables, which hold no null tile:
    // the tile generation's loops write a dozen tiles a spin this way.
    void resetDrawn(const SlotTile* tile, bool split) {
        m_tile = tile;
        m_height = 1;
        m_split = split;
        if (!m_properties.empty()) {
            m_properties.clear();
        }
    }

    const SlotTile* getTile() const { return m_tile; }
    int getHeight() const { return m_height; }
    // True when the tile is a stacked-single tile, shown as separate one-row tiles.
    bool isSplit() const { return m_split; }
    void setSplit(bool split) { m_split = split; }

    bool hasProperty(TileProperty::Type type) const { return m_properties.hasProperty(type); }
    template <typename T>
    std::shared_ptr<T> getProperty(TileProperty::Type type) const {
        return m_properties.getProperty<T>(type);
    }
    template <typename T>
    const T* findProperty(TileProperty::Type type) const {
        return m_properties.findProperty<T>(type);
    }
    void addProperty(std::shared_ptr<TileProperty> property) { m_properties.addProperty(std::move(property)); }
    void addPropertyClones(const Properties& properties) { m_properties.addPropertyClones(properties); }
    void removeProperty(TileProperty::Type type) { m_properties.removeProperty(type); }
    const Properties& getProperties() const { return m_properties; }

private:
    const SlotTile* m_tile;
    int m_height;
    bool m_split;
    Properties m_properties;
};
