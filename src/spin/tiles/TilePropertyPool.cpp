/*
 * Copies a mark of unknown class into a pooled object: the type tag picks a candidate class,
 * cloneAs confirms it, and make overwrites an object only the pool holds or allocates one.
 */
#include "spin/tiles/TilePropertyPool.h"

#include <typeinfo>

namespace {

// Only the pool's own classes are recycled; any other class clones itself as usual.
template <typename T>
std::shared_ptr<TileProperty> cloneAs(TilePropertyPool& pool, const TileProperty& property) {
    // Compares the exact dynamic class, since the tag alone does not prove it and the static_cast
    // below depends on it.
    if (typeid(property) != typeid(T)) {
        return property.clone();
    }
    // Copy-builds a temporary and assigns it over a free object, or copy-constructs a new one when
    // all are held.
    return pool.make<T>(static_cast<const T&>(property));
}

}  // namespace

std::shared_ptr<TileProperty> TilePropertyPool::clone(const TileProperty& property) {
    using Type = TileProperty::Type;
    switch (property.getType()) {
        case Type::ReplacedByMystery:
            return cloneAs<ReplacedByMysteryProperty>(*this, property);
        case Type::Multiplier:
            return cloneAs<MultiplierTileProperty>(*this, property);
        case Type::Expanded:
            return cloneAs<ExpandedTileProperty>(*this, property);
        case Type::ReplacedByTransformProperty:
            return cloneAs<ReplacedByTransformProperty>(*this, property);
        case Type::ReplacedByTransformerTile:
            return cloneAs<ReplacedByTransformerTile>(*this, property);
        case Type::Blank:
            return cloneAs<BlankTileProperty>(*this, property);
        case Type::Mega:
            return cloneAs<MegaTileProperty>(*this, property);
        case Type::PieceOfMega:
            return cloneAs<PieceOfMegaTileProperty>(*this, property);
        case Type::Transformer:
            return cloneAs<TransformerTileProperty>(*this, property);
    }
    // Reached only for a tag outside the enumerators, as each case returns.
    return property.clone();
}
