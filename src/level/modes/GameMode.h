#pragma once

#include <memory>
#include <string>

#include "level/modes/GameModePropertyContainer.h"

// One game mode at run time. It owns clones of its properties: building a game mode from
// another one (a temporary included) clones every property, so ranged values draw again and
// changes made while the mode is live stay with this object.
class GameMode {
public:
    explicit GameMode(const std::string& name);
    GameMode(const GameMode& other);
    GameMode(GameMode&& other);
    // Assignment would have to choose between sharing and cloning; nothing needs it.
    GameMode& operator=(const GameMode&) = delete;
    GameMode& operator=(GameMode&&) = delete;

    static const std::string& getDefaultGameModeName() { return m_defaultGameModeName; }

    const std::string& getName() const { return m_name; }
    bool hasProperty(GameModeProperty::Type type) const { return m_properties.hasProperty(type); }
    const GameModePropertyContainer& getProperties() const { return m_properties; }

    void addProperty(std::shared_ptr<GameModeProperty> property);
    void addPropertyClones(const GameModePropertyContainer& properties);
    // Makes this mode, in place, what a mode of its name given addPropertyClones(properties)
    // would be, drawing the same values; false, with nothing changed or drawn, when its
    // properties are not exactly those kinds or cannot be reset (see PropertyContainer).
    bool resetPropertiesFrom(const GameModePropertyContainer& properties) {
        return m_properties.resetPropertiesFrom(properties);
    }

    GameMode clone() const;

    static const std::string m_defaultGameModeName;

private:
    std::string m_name;
    GameModePropertyContainer m_properties;
};

using GameModePtr = std::shared_ptr<GameMode>;
