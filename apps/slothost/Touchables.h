#pragma once

#include <vector>

namespace engine {
class Node;
}

namespace slothost {

// What a player could touch now, as the road looks for it in the node tree.

// It and every parent visible.
bool shownOnScreen(const engine::Node* node);

// Shown and, for a widget, enabled.
bool takesTouches(const engine::Node* node);

// A full-screen mini-game that is played by picks: the pick-an-object or the card-flip layer.
bool isPickGame(const engine::Node* layer);

// The buttons of a pick game that a pick would play now, in their order on the board: the objects
// until one is picked, the face-down cards while the deal waits for a card. None while the game
// reveals, deals or counts its prize, and none for another node.
std::vector<engine::Node*> pickablesOf(engine::Node* layer);

}  // namespace slothost
