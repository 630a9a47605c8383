#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Assert.h"
#include "level/PropertyContainer.h"
#include "spin/tiles/TileProperty.h"

// The tile side of PropertyContainer. A drawn tile is copied many times per spin (columns shift
// in cascades, states are stored), so the properties sit in one slot per type instead of a map:
// copies cost a few reference counts, lookups are an index, and nothing is allocated for the
// container itself. Iteration is in ascending type value, as with the map.
template <>
class PropertyContainer<TileProperty::Type, TileProperty> {
public:
    using Type = TileProperty::Type;

    void addProperty(std::shared_ptr<TileProperty> property) {
        GAME_ASSERT(property != nullptr, "Cannot add a property with value null");
        m_slots[slotOf(property->getType())] = std::move(property);
    }

    void addPropertyClones(const PropertyContainer& other) {
        for (const auto& property : other.m_slots) {
            if (property != nullptr) {
                addProperty(property->clone());
            }
        }
    }

    void addPropertyCloneIfExists(const PropertyContainer& other, Type type) {
        if (other.hasProperty(type)) {
            addProperty(other.m_slots[slotOf(type)]->clone());
        }
    }

    bool hasProperty(Type type) const {
        const size_t slot = static_cast<size_t>(type);
        return slot < m_slots.size() && m_slots[slot] != nullptr;
    }

    // The stored object itself (shared, not copied). Each concrete property class names its
    // type in kType and is final, so the tag identifies the class without a dynamic cast.
    template <typename ReturnType>
    std::shared_ptr<ReturnType> getProperty(Type type) const {
        GAME_ASSERT(hasProperty(type), "Trying to access a non existent property");
        const std::shared_ptr<TileProperty>& stored = m_slots[static_cast<size_t>(type)];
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
        const TileProperty* stored = m_slots[static_cast<size_t>(type)].get();
        return stored->getType() == ReturnType::kType ? static_cast<const ReturnType*>(stored) : nullptr;
    }

    // No effect when the type is absent.
    void removeProperty(Type type) {
        if (hasProperty(type)) {
            m_slots[static_cast<size_t>(type)].reset();
        }
    }

    bool empty() const {
        for (const auto& property : m_slots) {
            if (property != nullptr) {
                return false;
            }
        }
        return true;
    }

    // Calls visitor(const std::shared_ptr<TileProperty>&) for every stored property in
    // ascending type order.
    template <typename Visitor>
    void forEachProperty(Visitor&& visitor) const {
        for (const auto& property : m_slots) {
            if (property != nullptr) {
                visitor(property);
            }
        }
    }

    std::string getPropertyTypeNames() const {
        std::string names;
        for (const auto& property : m_slots) {
            if (property != nullptr) {
                if (!names.empty()) {
                    names += ", ";
                }
                const TileProperty& stored = *property;
                names += property_container_detail::className(typeid(stored));
            }
        }
        return names;
    }

private:
    static size_t slotOf(Type type) {
        const size_t slot = static_cast<size_t>(type);
        GAME_ASSERT(slot < TileProperty::kTypeCount, "Unknown tile property type");
        return slot;
    }

    std::array<std::shared_ptr<TileProperty>, TileProperty::kTypeCount> m_slots;
};

using TilePropertyContainer = PropertyContainer<TileProperty::Type, TileProperty>;
