#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"
#include "minigames/DuziZeviData.h"

namespace engine {
class Event;
class Ref;
class Touch;
class TouchListener;
namespace ui {
class BitmapText;
class Text;
}  // namespace ui
}  // namespace engine

class DuziZeviCardNode;

// The full-screen card-flip bonus. Twelve cards are dealt face down; the player turns them one
// by one until the card just turned matches an earlier one. A higher-win pair deals the next
// card-flip level after 0.7 s; a multiplier pair reveals the deal, counts multiplier x bet up
// on the win label one step a frame, pulses it and pays (coins, 0) once before the layer goes.
// Touches below the layer are swallowed while it is shown.
class DuziZeviBonusGame : public engine::Layer {
public:
    using Callback = std::function<void(int64_t coins, int64_t gems)>;

    static constexpr int kCardCount = 12;
    static constexpr const char* kSceneFile = "DuziZeviBonusGame.csb";
    static constexpr const char* kSpriteSheet = "DuziZeviBonus.plist";
    static constexpr const char* kMusic = "magi_bg_sound";
    static constexpr const char* kHigherWinSound = "HigherWin_Sound";
    static constexpr const char* kNoWinSound = "IconFlip_Sound";
    static constexpr const char* kNumbersWinSound = "NumbersWin_Sound";
    static constexpr const char* kCounterStartSound = "Counter_Start";
    static constexpr const char* kCounterFinishSound = "Counter_Finish";
    // The pause after a decisive pair, so the player sees the second card turn.
    static constexpr float kDecisionDelaySeconds = 0.7f;
    static constexpr float kRevealSeconds = 2.0f;
    static constexpr float kCountEndPauseSeconds = 0.5f;
    // The count reaches the total in about this many frames, and always ends.
    static constexpr int64_t kCountFrames = 40;

    // Nothing when the layer cannot be set up, also when `data` breaks the card-flip levels'
    // playability rules (BonusGamesParser).
    static DuziZeviBonusGame* createWithCallback(Callback callback, int64_t bet, const DuziZeviData& data);
    ~DuziZeviBonusGame() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    using engine::Layer::init;
    virtual bool init(int64_t bet);

    // The play, in the order a game meets it.
    void updateRewardLabel();
    void placeCards();
    void touchCallback(engine::Ref* sender, engine::ui::TouchEventType touchType);
    void onSelect(int cardIndex);
    void onHigherLevel(float dt);
    void onSuccess(float dt);
    void startNumberAnimation(float dt);
    void endNumberAnimation();
    void closedDialog();

    int getCardFlipLevel() const { return m_currentLevel; }
    bool isSelectionLocked() const { return m_selectionLock; }
    int64_t getTotalWin() const { return m_totalWin; }
    DuziZeviCardNode* getCard(int buttonIndex) const { return m_cards[static_cast<size_t>(buttonIndex)]; }

private:
    DuziZeviBonusGame() = default;

    int m_counterAudioId = -1;  // the looping counter sound while the win counts up
    int64_t m_countedAmount = 0;
    int32_t m_winningMultiplier = 0;
    int64_t m_totalWin = 0;
    int m_currentLevel = 1;
    int64_t m_bet = 0;
    bool m_selectionLock = false;
    Callback m_callback;
    std::array<int, 2> m_pair = {0, 0};
    std::vector<bool> m_turned;
    engine::ui::Text* m_goalLabel = nullptr;        // in the scene's "bg"
    engine::ui::BitmapText* m_winLabel = nullptr;
    engine::Node* m_board = nullptr;
    std::array<DuziZeviCardNode*, kCardCount> m_cards{};  // children of their buttons
    std::vector<int32_t> m_cardValues;
    DuziZeviData m_data;
    engine::TouchListener* m_touchListener = nullptr;  // retained while registered
    int m_musicId = -1;
    std::string m_sheetPath;  // the sheet as loaded, so its frames go even after the search paths moved
};
