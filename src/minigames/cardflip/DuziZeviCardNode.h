#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// One card of the card-flip board: a back and a face sprite from the bonus's sprite sheet, and
// the card's value shown on the face (the higher-win picture for -1, "x" and the multiplier
// otherwise). It starts face down; turning it swaps the sprites half way through a squeeze.
class DuziZeviCardNode : public engine::Node {
public:
    static constexpr const char* kHigherWinFrame = "bonusgame1_higherwin.png";
    static constexpr const char* kValueFont = "fonts/Impact_GoldWin_font_128.fnt";
    static constexpr float kFlipSeconds = 0.2f;  // each half of the squeeze

    // The frames "bonusgame1_<index>2.png" (back) and "bonusgame1_<index>1.png" (face); the
    // game passes card-flip level - 1. A frame missing from the cache leaves an empty sprite
    // and a soft assertion, as a scene with a missing picture does.
    static DuziZeviCardNode* create(int imageIndex);
    using engine::Node::init;
    bool init(const std::string& backFrameName, const std::string& faceFrameName);
    // Face down again.
    void initState();

    void setBonusValue(int32_t value);
    int32_t getBonusValue() const { return m_bonusValue; }

    // False, and nothing happens, when the card is already face up.
    bool runFlip();
    void runFlipAction(float duration);
    // The sprite that was shown is hidden and the other one shown.
    void onReplaceImage();
    // Three pulses of the face, 0.6 s each.
    void runScaleAction();

    bool isTurned() const { return m_isTurned; }
    engine::Sprite* getBackSprite() const { return m_backSprite; }
    engine::Sprite* getFaceSprite() const { return m_faceSprite; }

private:
    DuziZeviCardNode() = default;
    template <class U, class... A>
    friend U* engine::createObject(A&&...);

    bool m_isTurned = false;
    engine::Sprite* m_backSprite = nullptr;  // children of the card
    engine::Sprite* m_faceSprite = nullptr;
    int32_t m_bonusValue = 0;
};
