/*
 * Copies the caller's meters once into a shared constant vector and refuses an empty list; cloning
 * copies only the pointer, not the meters.
 */
#include "level/properties/MetersProperty.h"

#include "core/ConfigRule.h"
#include "level/data/Meter.h"

MetersProperty::MetersProperty(const std::vector<Meter>& meters)
    : GameModeProperty(Type::Meters), m_meters(std::make_shared<const std::vector<Meter>>(meters)) {
    CONFIG_RULE(!m_meters->empty(), "Meters can not be empty");
}

MetersProperty::~MetersProperty() = default;

std::shared_ptr<GameModeProperty> MetersProperty::clone() const {
    return std::make_shared<MetersProperty>(*this);
}
