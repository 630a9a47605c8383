#pragma once

#include <functional>

#include "commonui/BasicPopup.h"

namespace engine {
class Node;
}

// The congratulation that the days played have opened a game: the game's lobby button and a
// button to download it (or play it when its bundle is on the device and current). Once it has
// gone, onClosed hears whether that button was pressed (false after the close button or the
// back key).
class LevelUnlockCongratulationUI : public BasicPopup {
public:
    static constexpr const char* kSceneFile = "LevelUnlock.csb";

    // Shown on the parent; null, with nothing shown and nothing called, when the scene cannot be
    // loaded or there is no parent.
    static LevelUnlockCongratulationUI* createPopup(engine::Node* parent, std::function<void(bool)> onClosed,
                                                    int levelId);
    LevelUnlockCongratulationUI(std::function<void(bool)> onClosed, int levelId);
    ~LevelUnlockCongratulationUI() override;

    using BasicPopup::init;
    bool init() override;
    void downloadButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void onHideFinished() override;

    bool isDownloadPressed() const { return m_isDownloadPressed; }

private:
    std::function<void(bool)> m_onClosed;
    int m_levelId;
    bool m_isDownloadPressed = false;
};
