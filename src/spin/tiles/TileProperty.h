#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A mark that a spin leaves on one drawn tile: a mystery tile replaced, a multiplier value drawn,
// an expansion, a transformation, a place covered by a mega tile, a rigged tile. The type tag is
// fixed by the concrete class, so a tile holds at most one mark of each kind.
class TileProperty {
public:
    enum class Type : uint8_t {
        ReplacedByMystery = 0,
        Multiplier = 1,
        Expanded = 2,
        ReplacedByTransformProperty = 3,
        ReplacedByTransformerTile = 4,
        Blank = 5,
        Mega = 6,
        PieceOfMega = 7,
        Transformer = 8,
    };
    static constexpr size_t kTypeCount = 9;

    virtual ~TileProperty() = default;

    Type getType() const { return m_type; }

    // A new property of the same class with the same values; shared pointers inside it stay
    // shared with the original.
    virtual std::shared_ptr<TileProperty> clone() const = 0;

protected:
    explicit TileProperty(Type type) : m_type(type) {}
    // Concrete properties are assignable so that a recycled object can take new values.
    TileProperty(const TileProperty&) = default;
    TileProperty& operator=(const TileProperty&) = default;

private:
    Type m_type;
};

// The container specialisation for tile properties must be visible wherever the property base
// is, or a translation unit could instantiate the general map-based container instead.
#include "spin/tiles/TilePropertyContainer.h"
