#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"

namespace engine {
class Event;
class KeyboardListener;
class Ref;
class Timeline;
class TimelineEvent;
class Touch;
class TouchListener;
namespace ui {
class BitmapText;
class Button;
}  // namespace ui
}  // namespace engine

class Card;

// The black/red double-or-nothing gamble over the game scene. The whole amount is staked on the
// colour (a right guess doubles it) or the suit (quadruples it) of the next card of a deck
// shuffled once per layer; the player may stake again, take the amount or close. The layer pays
// nothing: it reports current - initial amount to its owner, who credits it and removes the
// layer (it never removes itself). In fallback mode a wrong guess is reported at once and the
// layer waits, so the owner can offer a second chance and resume with continueGame().
// Touches below the layer are swallowed while it is shown; the back key closes it while touch is
// enabled.
class BRGame : public engine::Layer {
public:
    using ResultCallback = std::function<void(int64_t change)>;

    static constexpr const char* kSceneFile = "BRGameResources/CSB/BRGame.csb";
    static constexpr const char* kSpriteSheet = "BRGameCards.plist";
    static constexpr const char* kMusic = "2XGambleCene_Background_Music";
    static constexpr const char* kClickSound = "btn-click";
    static constexpr const char* kFlipSound = "2XGambleCene_CardFlip_Sound";
    static constexpr const char* kWinSound = "2XGambleCene_Win_Sound";
    static constexpr const char* kFailSound = "2XGambleCene_Fail_Sound";
    static constexpr const char* kWinSoundFrame = "frameEventWinSound";
    static constexpr int64_t kDefaultAmount = 5000;
    static constexpr int kFirstDeckPosition = 4;  // the fifth card is dealt first
    static constexpr size_t kHistorySize = 4;
    static constexpr float kCloseAfterLossSeconds = 0.5f;
    static constexpr float kHistoryMoveDelaySeconds = 1.5f;
    static constexpr float kHistoryMoveStaggerSeconds = 0.03f;
    static constexpr float kHistoryMoveSeconds = 0.5f;

    // Null when the callback is empty or the layer cannot be built.
    static BRGame* create(ResultCallback callback);
    ~BRGame() override;

    void onEnter() override;
    void onExit() override;
    using engine::Layer::init;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // --- The owner's side ------------------------------------------------------------------
    // The amount staked into the game (a negative one counts as 0); both amounts take it.
    void setWinMarks(int64_t amount);
    void setFallback(bool fallback) { m_fallback = fallback; }
    bool isFallback() const { return m_fallback; }
    // After a wrong guess in fallback mode: the stake is back, the lost card gives its place in
    // the history to an empty entry, a new card is dealt, and the next wrong guess is final.
    void continueGame();
    void enableTouch() { m_touchEnabled = true; }
    void addFaceCardList(Card* card) { m_faceCardList.push_back(card); }

    // --- Play, in the order a stake meets it -----------------------------------------------
    void touchCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void onClick2xWin(int choice);
    void onClick4xWin(int choice);
    void finishedFlipAction();
    void showWinAnimation();
    void finishWinAnimation();
    void onClose(float dt);

    // --- What the player sees --------------------------------------------------------------
    int64_t getInitialAmount() const { return m_initialAmount; }
    int64_t getCurrentAmount() const { return m_currentAmount; }
    int getMultiplier() const { return m_multiplier; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    const std::vector<int>& getDeck() const { return m_deck; }
    int getDeckPosition() const { return m_deckPosition; }
    Card* getCurrentCard() const { return m_currentCard; }
    const std::vector<Card*>& getFaceCardList() const { return m_faceCardList; }

private:
    BRGame() = default;

    void initState();
    void setTitle();
    void dealCard();
    void stake(int choice, bool onColour);
    void runFlipAction();
    void runMoveCardsAnimation();
    void removeOutCardFromFaceList();
    void playWinOrFailSound();
    void onFrameEvent(engine::TimelineEvent* frame);
    void report(const char* logFormat);
    void callBack(int64_t change);

    ResultCallback m_callback;
    int64_t m_initialAmount = kDefaultAmount;
    int64_t m_currentAmount = kDefaultAmount;
    int m_multiplier = 0;
    bool m_lastStakeWon = false;
    bool m_fallback = false;
    bool m_touchEnabled = true;
    std::vector<int> m_deck;
    int m_deckPosition = kFirstDeckPosition;
    Card* m_currentCard = nullptr;        // a child of the placeholder's parent
    std::vector<Card*> m_faceCardList;     // oldest first; an entry may be null
    float m_slotSpacing = 0;
    engine::Node* m_cardPlaceholder = nullptr;  // retained, out of the scene
    engine::Node* m_cardParent = nullptr;
    int m_cardZOrder = 0;
    engine::ui::Button* m_btnTakeWin = nullptr;
    engine::ui::Button* m_btnClose = nullptr;
    engine::ui::BitmapText* m_winAmountLabel = nullptr;
    engine::Size m_winAmountBounds;
    engine::ui::BitmapText* m_multiplierLabel = nullptr;
    engine::Node* m_multiplierNode = nullptr;
    engine::Timeline* m_timeLine = nullptr;  // retained, run on the layer
    engine::KeyboardListener* m_keyboardListener = nullptr;
    engine::TouchListener* m_touchListener = nullptr;
    int m_musicId = -1;
    std::string m_sheetPath;
};
