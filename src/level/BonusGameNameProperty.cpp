/*
 * Keeps a non-empty bonus game name as a game mode property that can copy itself.
 */
#include "level/BonusGameNameProperty.h"

#include "engine/base/Assert.h"

BonusGameNameProperty::BonusGameNameProperty(std::string value)
    : GameModeProperty(Type::BonusGameName), m_value(std::move(value)) {
    // Tests the member, because value has already been moved from here.
    GAME_ASSERT(!m_value.empty(), "Bonus game name cannot be an empty string");
}

std::shared_ptr<GameModeProperty> BonusGameNameProperty::clone() const {
    return std::make_shared<BonusGameNameProperty>(*this);
}
