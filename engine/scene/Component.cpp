/*
 * Takes the name by value and moves it into the component.
 */
#include "engine/scene/Component.h"

#include <utility>

namespace engine {

Component::Component(std::string name) : m_name(std::move(name)) {}

Component::~Component() = default;

}  // namespace engine
