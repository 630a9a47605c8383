/*
 * A clone carries over the same switch through the implicit copy constructor.
 */
#include "level/properties/PopAndDropProperty.h"

std::shared_ptr<GameModeProperty> PopAndDropProperty::clone() const { return std::make_shared<PopAndDropProperty>(*this); }
