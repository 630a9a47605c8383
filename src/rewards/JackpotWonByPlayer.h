#pragma once

#include "commonui/BasicNotification.h"
#include "rewards/JackpotWonByPlayerData.h"

namespace engine::ui {
class BitmapText;
}

// The banner that another player won a game's jackpot: the player's name, the game and the
// amount with thousands separators. It shows with its sound, idles, hides with its sound and
// removes itself; each announced win makes a new one.
class JackpotWonByPlayer : public BasicNotification {
public:
    static constexpr const char* kScene = "NotificationJackpot.csb";
    static constexpr const char* kTitleKey = "NOTIFICATIONS/JACKPOT_WON/TITLE";
    static constexpr const char* kShowSfx = "JackPot_WonBox_FadeIn_Sound";
    static constexpr const char* kHideSfx = "JackPot_AnyBox_FadeOut_Sound";

    // Null when init fails.
    static JackpotWonByPlayer* create();
    bool init() override;

    // Fills the labels and displays the banner in the data's parent, moved down by offsetY.
    void onJackpotWon(const JackpotWonByPlayerData& data);
    // Right-aligned with the parent; offset.y moves it up (offset.x is not used).
    void alignIntoParentNode(engine::Node* parent, const engine::Vec2& offset) override;

protected:
    JackpotWonByPlayer();

private:
    engine::ui::BitmapText* m_playerNameText = nullptr;
    engine::ui::BitmapText* m_viviDozaNameText = nullptr;
    engine::ui::BitmapText* m_amountText = nullptr;
};
