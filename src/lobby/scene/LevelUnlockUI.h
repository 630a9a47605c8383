#pragma once

#include <functional>
#include <string>

#include "commonui/BasicPopup.h"
#include "lobby/LevelUnlockStatus.h"

namespace engine {
class Node;
}

// The reminder that a game opens only after playing on a number of days (any days, or days in
// a row): the game's lobby button, the rule with its total and the days still to play. OK, the
// close button and the back key all close it; onHidden runs once it has gone, however it closed.
class LevelUnlockUI : public BasicPopup {
public:
    static constexpr const char* kSceneFile = "DaysToUnlockLevel.csb";
    static constexpr float kPressedScale = 0.9f;

    // Shown on the parent; null, with nothing shown and nothing called, when the scene cannot be
    // loaded or there is no parent.
    static LevelUnlockUI* createPopup(engine::Node* parent, std::function<void()> onHidden, int levelId,
                                      LevelUnlockStatus status, int totalDays, int remainingDays);
    ~LevelUnlockUI() override;

    using BasicPopup::init;
    bool init() override;
    void createUI();
    void onBtnOkClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void onHideFinished() override;

    // The localized text of the key with its first "%d" replaced by the number; any other "%" is
    // kept as it stands, so a translated text is never read as a format.
    static std::string localizedWithNumber(const std::string& key, int number);
    // The game's lobby button, as tall as the layout it is placed in.
    static void placeLevelButton(engine::Node* popup, int levelId);
    // True when the popup's scene loads, so that the base never stops on a missing one.
    static bool canLoadScene(const std::string& csbFile);

protected:
    LevelUnlockUI() = default;

private:
    int m_totalDays = 0;
    int m_remainingDays = 0;
    int m_levelId = 0;
    std::function<void()> m_onHidden;
    LevelUnlockStatus m_status = LevelUnlockStatus::LockedByDays;
};
