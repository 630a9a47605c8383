#include "level/properties/MetersProperty.h"

#include "engine/base/Assert.h"
#include "level/data/Meter.h"

MetersProperty::MetersProperty(const std::vector<Meter>& meters)
    : GameModeProperty(Type::Meters), m_meters(std::make_shared<const std::vector<Meter>>(meters)) {
    GAME_ASSERT(!m_meters->empty(), "Meters can not be empty");
}

MetersProperty::~MetersProperty() = default;

std::shared_ptr<GameModeProperty> MetersProperty::clone() const {
    return std::make_shared<MetersProperty>(*this);
}
