#pragma once

#include <memory>
#include <vector>

#include "level/modes/GameModeProperty.h"

class Meter;

// The meters of a game mode. The meters never change, so every clone reads the same vector.
class MetersProperty : public GameModeProperty {
public:
    explicit MetersProperty(const std::vector<Meter>& meters);
    ~MetersProperty() override;

    const std::shared_ptr<const std::vector<Meter>>& getMeters() const { return m_meters; }

    std::shared_ptr<GameModeProperty> clone() const override;

private:
    std::shared_ptr<const std::vector<Meter>> m_meters;
};
