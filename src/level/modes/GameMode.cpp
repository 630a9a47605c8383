#include "level/modes/GameMode.h"

#include "core/ConfigRule.h"
#include "core/SharedJsonKeys.h"

// The files name the default mode by the same word they use as its key.
const std::string GameMode::m_defaultGameModeName = shared_json_keys::kDefaultKey;

GameMode::GameMode(const std::string& name) : m_name(name) {
    CONFIG_RULE(!m_name.empty(), "Game mode name cannot be an empty string");
}

GameMode::GameMode(const GameMode& other) : m_name(other.m_name) { m_properties.addPropertyClones(other.m_properties); }

// Deliberately the same as the copy: the source keeps its properties and this mode gets clones.
GameMode::GameMode(GameMode&& other) : m_name(other.m_name) { m_properties.addPropertyClones(other.m_properties); }

void GameMode::addProperty(std::shared_ptr<GameModeProperty> property) { m_properties.addProperty(std::move(property)); }

void GameMode::addPropertyClones(const GameModePropertyContainer& properties) {
    m_properties.addPropertyClones(properties);
}

GameMode GameMode::clone() const { return GameMode(*this); }
