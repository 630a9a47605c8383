/*
 * Clones the property behind its base pointer, keeping the concrete type.
 */
#include "level/EmptySpaceAboveAndBelowProperty.h"

std::shared_ptr<GameModeProperty> EmptySpaceAboveAndBelowProperty::clone() const {
    return std::make_shared<EmptySpaceAboveAndBelowProperty>(*this);
}
