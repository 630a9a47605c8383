#pragma once

#include <functional>

#include "commonui/BasicPopup.h"

// Follows the level-up popup when the new level unlocks a game: the game's lobby button and,
// when the player may go there now, a play button. It reports once, when it has left, whether
// play was pressed (false after a tap anywhere or the back key).
class LevelUpGameUnlockedPopup : public BasicPopup {
public:
    static constexpr const char* kScene = "LevelUpGameUnlockedPopup.csb";

    // Neither attached nor shown; null when it cannot be initialised.
    static LevelUpGameUnlockedPopup* create(int gameIndex, bool canPlay,
                                            const std::function<void(bool)>& resultCallback);

    ~LevelUpGameUnlockedPopup() override;

    using BasicPopup::init;
    bool init(int gameIndex, bool canPlay);

    void btnPlayPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void blanketPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void playPopupAppearSFX() override;
    void onHideFinished() override;

private:
    explicit LevelUpGameUnlockedPopup(const std::function<void(bool)>& resultCallback);

    std::function<void(bool)> m_resultCallback;  // may be empty
    bool m_playPressed = false;
};
