#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Assert.h"
#include "level/modes/PropertyContainer.h"
#include "spin/tiles/TileProperty.h"

// The tile side of PropertyContainer. A drawn tile is built, moved and copied many times per
// spin (columns are refilled, shift in cascades, states are stored), while most tiles carry no
// mark at all. So the properties sit in one slot per type, and a bit mask says which slots hold
// one: only those slots are ever constructed, copied or destroyed, and a tile without marks
// costs one small integer to copy. Copies share the property objects; lookups are an index;
// iteration is in ascending type value, as with the map.
template <>
class PropertyContainer<TileProperty::Type, TileProperty> {
public:
    using Type = TileProperty::Type;
    using Pointer = std::shared_ptr<TileProperty>;

    PropertyContainer() = default;
    PropertyContainer(const PropertyContainer& other) : m_present(other.m_present) {
        forEachSlot(m_present, [&](size_t slot) { new (raw(slot)) Pointer(other.at(slot)); });
    }
    PropertyContainer(PropertyContainer&& other) noexcept : m_present(other.m_present) {
        forEachSlot(m_present, [&](size_t slot) { new (raw(slot)) Pointer(std::move(other.at(slot))); });
        other.destroyAll();
    }
    // Both assignments build the new contents aside and swap them in, so the old objects are
    // released only once this container is consistent again (a release may run any destructor).
    PropertyContainer& operator=(const PropertyContainer& other) {
        if (this != &other) {
            PropertyContainer copy(other);
            swapWith(copy);
        }
        return *this;
    }
    PropertyContainer& operator=(PropertyContainer&& other) noexcept {
        if (this != &other) {
            PropertyContainer taken(std::move(other));
            swapWith(taken);
        }
        return *this;
    }
    ~PropertyContainer() { destroyAll(); }

    void addProperty(Pointer property) {
        GAME_ASSERT(property != nullptr, "Cannot add a property with value null");
        const size_t slot = slotOf(property->getType());
        if (isPresent(slot)) {
            // The replaced object is released after the new one is in place.
            Pointer replaced = std::move(at(slot));
            at(slot) = std::move(property);
        } else {
            new (raw(slot)) Pointer(std::move(property));
            m_present = static_cast<uint16_t>(m_present | bit(slot));
        }
    }

    void addPropertyClones(const PropertyContainer& other) {
        forEachSlot(other.m_present, [&](size_t slot) { addProperty(other.at(slot)->clone()); });
    }

    void addPropertyCloneIfExists(const PropertyContainer& other, Type type) {
        if (other.hasProperty(type)) {
            addProperty(other.at(static_cast<size_t>(type))->clone());
        }
    }

    bool hasProperty(Type type) const {
        const size_t slot = static_cast<size_t>(type);
        return slot < TileProperty::kTypeCount && isPresent(slot);
    }

    // The stored object itself (shared, not copied). Each concrete property class names its
    // type in kType and is final, so the tag identifies the class without a dynamic cast.
    template <typename ReturnType>
    std::shared_ptr<ReturnType> getProperty(Type type) const {
        GAME_ASSERT(hasProperty(type), "Trying to access a non existent property");
        const Pointer& stored = at(static_cast<size_t>(type));
        if constexpr (std::is_same_v<ReturnType, TileProperty>) {
            return stored;
        } else {
            GAME_ASSERT(stored->getType() == ReturnType::kType, "Wrong Property type expected");
            return std::static_pointer_cast<ReturnType>(stored);
        }
    }

    // Non-owning lookup for loops over many places: null when absent or of another class.
    template <typename ReturnType>
    const ReturnType* findProperty(Type type) const {
        if (!hasProperty(type)) {
            return nullptr;
        }
        const TileProperty* stored = at(static_cast<size_t>(type)).get();
        return stored->getType() == ReturnType::kType ? static_cast<const ReturnType*>(stored) : nullptr;
    }

    // No effect when the type is absent.
    void removeProperty(Type type) {
        if (hasProperty(type)) {
            const size_t slot = static_cast<size_t>(type);
            m_present = static_cast<uint16_t>(m_present & ~bit(slot));
            Pointer released = std::move(at(slot));
            at(slot).~Pointer();
        }
    }

    bool empty() const { return m_present == 0; }
    // Bit t set for every type value t held.
    uint16_t getTypeMask() const { return m_present; }
    void clear() noexcept { destroyAll(); }

    // Calls visitor(const std::shared_ptr<TileProperty>&) for every stored property in
    // ascending type order.
    template <typename Visitor>
    void forEachProperty(Visitor&& visitor) const {
        forEachSlot(m_present, [&](size_t slot) { visitor(at(slot)); });
    }

    std::string getPropertyTypeNames() const {
        std::string names;
        forEachSlot(m_present, [&](size_t slot) {
            if (!names.empty()) {
                names += ", ";
            }
            const TileProperty& stored = *at(slot);
            names += property_container_detail::className(typeid(stored));
        });
        return names;
    }

private:
    static_assert(TileProperty::kTypeCount <= 16, "the presence mask holds 16 types");

    static size_t slotOf(Type type) {
        const size_t slot = static_cast<size_t>(type);
        GAME_ASSERT(slot < TileProperty::kTypeCount, "Unknown tile property type");
        return slot;
    }
    static uint16_t bit(size_t slot) { return static_cast<uint16_t>(1u << slot); }
    bool isPresent(size_t slot) const { return (m_present & bit(slot)) != 0; }

    // Ascending slot order, over a copy of the mask so that the visitor may change this one.
    template <typename Visit>
    static void forEachSlot(uint16_t mask, Visit&& visit) {
        while (mask != 0) {
            const size_t slot = static_cast<size_t>(__builtin_ctz(mask));
            mask = static_cast<uint16_t>(mask & (mask - 1));
            visit(slot);
        }
    }

    void* raw(size_t slot) { return &m_storage[slot * sizeof(Pointer)]; }
    Pointer& at(size_t slot) { return *std::launder(reinterpret_cast<Pointer*>(raw(slot))); }
    const Pointer& at(size_t slot) const {
        return *std::launder(reinterpret_cast<const Pointer*>(&m_storage[slot * sizeof(Pointer)]));
    }

    void destroyAll() noexcept {
        const uint16_t mask = m_present;
        m_present = 0;
        forEachSlot(mask, [&](size_t slot) { at(slot).~Pointer(); });
    }

    // Swaps contents slot by slot (only present slots are live).
    void swapWith(PropertyContainer& other) noexcept {
        const uint16_t mine = m_present;
        const uint16_t theirs = other.m_present;
        PropertyContainer* self = this;
        forEachSlot(static_cast<uint16_t>(mine | theirs), [&](size_t slot) {
            const bool inMine = (mine & bit(slot)) != 0;
            const bool inTheirs = (theirs & bit(slot)) != 0;
            if (inMine && inTheirs) {
                self->at(slot).swap(other.at(slot));
            } else if (inMine) {
                new (other.raw(slot)) Pointer(std::move(self->at(slot)));
                self->at(slot).~Pointer();
            } else {
                new (self->raw(slot)) Pointer(std::move(other.at(slot)));
                other.at(slot).~Pointer();
            }
        });
        m_present = theirs;
        other.m_present = mine;
    }

    uint16_t m_present = 0;
    alignas(Pointer) unsigned char m_storage[TileProperty::kTypeCount * sizeof(Pointer)];
};

using TilePropertyContainer = PropertyContainer<TileProperty::Type, TileProperty>;
