#pragma once

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "spin/tiles/BlankTileProperty.h"
#include "spin/tiles/ExpandedTileProperty.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "spin/tiles/ReplacedByTransformProperty.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/tiles/TransformerTileProperty.h"

namespace tile_property_pool_detail {

// One class's objects: hands out one that nobody else holds, or a new one.
template <typename T>
class TilePropertyRecycler {
public:
    template <typename... Args>
    std::shared_ptr<T> acquire(Args&&... args) {
        if (std::shared_ptr<T> item = takeFree()) {
            *item = T(std::forward<Args>(args)...);
            return item;
        }
        m_items.push_back(std::make_shared<T>(std::forward<Args>(args)...));
        m_next = m_items.size();
        return m_items.back();
    }

    // One that nobody else holds, with the values it had (the caller overwrites them all), or
    // null when every one is held.
    std::shared_ptr<T> takeFree() {
        for (size_t tries = m_items.size(); tries > 0; --tries) {
            if (m_next >= m_items.size()) {
                m_next = 0;
            }
            std::shared_ptr<T>& item = m_items[m_next++];
            if (item.use_count() == 1) {
                return item;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<T>> m_items;
    size_t m_next = 0;
};

}  // namespace tile_property_pool_detail

// Property objects recycled from one grid generation to the next. Generating a grid marks many
// tiles (multipliers, transformers, mystery replacements, mega pieces); allocating a fresh object
// for each mark every spin is measurable in long simulations. The pool keeps every object it
// handed out; an object that only the pool still holds (use count 1) belongs to no tile any more
// and is given new values instead of allocating. Objects still held elsewhere - by a stored copy
// of a grid, say - are never touched, so sharing between copies stays exactly as without the
// pool. Single-threaded, like all of the spin engine.
class TilePropertyPool {
    template <typename T>
    using Recycler = tile_property_pool_detail::TilePropertyRecycler<T>;

public:
    TilePropertyPool() = default;
    TilePropertyPool(const TilePropertyPool&) = delete;
    TilePropertyPool& operator=(const TilePropertyPool&) = delete;

    template <typename T, typename... Args>
    std::shared_ptr<T> make(Args&&... args) {
        return std::get<Recycler<T>>(m_recyclers).acquire(std::forward<Args>(args)...);
    }
    // An object of the class that only the pool holds, its old values left for the caller to
    // overwrite in place (a mark whose contents are drawn where they stay), or null.
    template <typename T>
    std::shared_ptr<T> takeFree() {
        return std::get<Recycler<T>>(m_recyclers).takeFree();
    }

    // A new object of the property's class with the property's values: what clone() gives,
    // drawn from the pool.
    std::shared_ptr<TileProperty> clone(const TileProperty& property);

private:
    std::tuple<Recycler<ReplacedByMysteryProperty>, Recycler<MultiplierTileProperty>, Recycler<ExpandedTileProperty>,
               Recycler<ReplacedByTransformProperty>, Recycler<ReplacedByTransformerTile>, Recycler<BlankTileProperty>,
               Recycler<MegaTileProperty>, Recycler<PieceOfMegaTileProperty>, Recycler<TransformerTileProperty>>
        m_recyclers;
};
