/*
 * A clone carries over the same switch through the implicit copy constructor.
 */
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"

std::shared_ptr<GameModeProperty> EmptySpaceAboveAndBelowProperty::clone() const {
    return std::make_shared<EmptySpaceAboveAndBelowProperty>(*this);
}
