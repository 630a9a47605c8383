#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/Assert.h"

namespace property_container_detail {
// Readable class name of a stored property, for diagnostic logs only.
std::string className(const std::type_info& type);
}  // namespace property_container_detail

// At most one property per type, ordered by the type's value. Copies share the property
// objects; the clone operations make new ones.
template <typename PropertyType, typename Property>
class PropertyContainer {
public:
    void addProperty(std::shared_ptr<Property> property) {
        GAME_ASSERT(property != nullptr, "Cannot add a property with value null");
        const PropertyType type = property->getType();
        m_typeMask |= bitOf(type);
        m_typeToProperty[type] = std::move(property);
    }

    void addPropertyClones(const PropertyContainer& other) {
        for (const auto& entry : other.m_typeToProperty) {
            addProperty(entry.second->clone());
        }
    }

    void addPropertyCloneIfExists(const PropertyContainer& other, PropertyType type) {
        auto it = other.m_typeToProperty.find(type);
        if (it != other.m_typeToProperty.end()) {
            addProperty(it->second->clone());
        }
    }

    // Makes every property what addPropertyClones(other) would add to an empty container, in
    // place and with the same draws, when this container holds exactly other's types, owns each
    // of its properties alone and every one can be reset; false, with nothing changed or drawn,
    // otherwise.
    bool resetPropertiesFrom(const PropertyContainer& other) {
        if (m_typeToProperty.size() != other.m_typeToProperty.size()) {
            return false;
        }
        auto own = m_typeToProperty.begin();
        for (const auto& entry : other.m_typeToProperty) {
            if (own->first != entry.first || own->second.use_count() != 1 || !own->second->canResetFrom(*entry.second)) {
                return false;
            }
            ++own;
        }
        own = m_typeToProperty.begin();
        for (const auto& entry : other.m_typeToProperty) {
            own->second->resetFrom(*entry.second);
            ++own;
        }
        return true;
    }

    // Asked several times a spin: one bit per type below 64, the map beyond.
    bool hasProperty(PropertyType type) const {
        const uint64_t bit = bitOf(type);
        return bit != 0 ? (m_typeMask & bit) != 0 : m_typeToProperty.count(type) != 0;
    }

    template <typename ReturnType>
    std::shared_ptr<ReturnType> getProperty(PropertyType type) const {
        auto it = m_typeToProperty.find(type);
        GAME_ASSERT(it != m_typeToProperty.end(), "Trying to access a non existent property");
        std::shared_ptr<ReturnType> typed = std::dynamic_pointer_cast<ReturnType>(it->second);
        GAME_ASSERT(typed != nullptr, "Wrong Property type expected");
        return typed;
    }

    // The same property without a shared copy, for the steps that only read or set its value.
    template <typename ReturnType>
    ReturnType& propertyAt(PropertyType type) const {
        auto it = m_typeToProperty.find(type);
        GAME_ASSERT(it != m_typeToProperty.end(), "Trying to access a non existent property");
        Property& property = *it->second;
        // The stored type is nearly always the one asked for: no search of the class tree then.
        if (typeid(property) == typeid(ReturnType)) {
            return static_cast<ReturnType&>(property);
        }
        auto* typed = dynamic_cast<ReturnType*>(&property);
        GAME_ASSERT(typed != nullptr, "Wrong Property type expected");
        return *typed;
    }

    std::string getPropertyTypeNames() const {
        std::string names;
        for (const auto& entry : m_typeToProperty) {
            if (!names.empty()) {
                names += ", ";
            }
            const Property& property = *entry.second;
            names += property_container_detail::className(typeid(property));
        }
        return names;
    }

private:
    static uint64_t bitOf(PropertyType type) {
        const auto value = static_cast<uint64_t>(type);
        return value < 64 ? uint64_t{1} << value : 0;
    }

    std::map<PropertyType, std::shared_ptr<Property>> m_typeToProperty;
    uint64_t m_typeMask = 0;  // the bits of the types held
};
