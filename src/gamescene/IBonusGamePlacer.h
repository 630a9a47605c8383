#pragma once

namespace engine {
class Node;
}

// How a bonus game shown inside a level puts its layer on screen above the HUD and makes the slot
// machine behind it disappear and stand still until it is over. The game scene makes one for each
// bonus game and shares it with the command and the bonus game layer. Calls over one bonus game
// come in this order: place, hide (at every round start), show, remove.
class IBonusGamePlacer {
public:
    virtual void placeBonusGameLayer(engine::Node* layer, bool showTopPanel) = 0;
    virtual void removeBonusGameLayer(engine::Node* layer, bool keepButtonsDisabled) = 0;
    virtual void hideViviDozaComponents() = 0;
    virtual void showViviDozaComponents() = 0;
    virtual ~IBonusGamePlacer() = default;
};
