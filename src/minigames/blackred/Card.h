#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

// One card of the black/red gamble, its node at the card's centre. A card number 0 to 51 gives
// its kind (number / 13 + 1: 1 clubs, 2 spades, 3 diamonds, 4 hearts) and its level
// (number % 13 + 1); the face shows the suit frame "card-<kind>.png" and the letter frame
// "card_letter_<level>.png", tinted black or red. Its own timeline turns it ("card_flip") and
// sends it to the history row ("card_fly").
class Card : public engine::Node {
public:
    static constexpr const char* kSceneFile = "BRGameResources/CSB/Card.csb";
    static constexpr int kDeckSize = 52;
    static constexpr int kLevelsPerKind = 13;
    // Card colours, as the colour stakes name them.
    static constexpr int kRed = 1;
    static constexpr int kBlack = 2;
    // How long a card of the history waits, then shrinks away, when it leaves the row.
    static constexpr float kOutDelaySeconds = 1.5f;
    static constexpr float kOutSeconds = 0.5f;

    // Null when the card's scene cannot be loaded.
    static Card* create();
    bool init() override;
    ~Card() override;

    // Stores the number and draws the face.
    void initWithNo(int cardNumber);
    // Kind and level of the number, without drawing.
    void setCardKindAndNumber(int cardNumber);
    static int getCardKindNumber(int cardNumber) { return cardNumber / kLevelsPerKind + 1; }
    static int getCardLevelNumber(int cardNumber) { return cardNumber % kLevelsPerKind + 1; }
    int getCardNumber() const { return m_cardNumber; }
    int getCardKind() const { return m_cardKind; }
    int getCardLevel() const { return m_cardLevel; }
    // kBlack for clubs and spades, kRed for diamonds and hearts.
    int getCardColor() const { return getColorOfKind(m_cardKind); }
    // The suit as the suit stakes name it: 7 club, 4 spade, 6 diamond, 5 heart; 0 for no kind.
    int getCardType() const { return getTypeOfKind(m_cardKind); }
    static int getColorOfKind(int kind);
    static int getTypeOfKind(int kind);

    // Each plays its timeline animation once and calls `done` at its last frame.
    void runFlipAnimation(std::function<void()> done);
    void runFlyAnimation(std::function<void()> done);
    // Waits, shrinks to nothing and leaves its parent.
    void runOutAnimation();
    void endOutAnimation();
    void showFace();

private:
    Card() = default;
    template <class U, class... A>
    friend U* engine::createObject(A&&...);

    void playAnimation(const char* name, std::function<void()> done);

    int m_cardNumber = 0;
    int m_cardKind = 0;
    int m_cardLevel = 0;
    engine::Node* m_animated = nullptr;  // "nodeBigCard_animated", below the scene's root
    engine::Node* m_cardBody = nullptr;
    engine::Sprite* m_suit = nullptr;
    engine::Sprite* m_letter = nullptr;
    engine::Timeline* m_timeline = nullptr;  // retained, run on the card
};
