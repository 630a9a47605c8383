#pragma once

#include <string>

#include "engine/ui/TouchEventType.h"
#include "engine/ui/Widget.h"

namespace engine {
class Ref;
}

// A lobby tile promoting another game of ours: its picture and a button that launches the game
// when it is installed or opens its store page when not. The choice is made once, at creation.
class MoreGameButton : public engine::ui::Widget {
public:
    static constexpr const char* kSceneFile = "REDESIGN_MoreGameButton.csb";

    // Autoreleased; null for a negative index, an empty path or a scene that cannot be built.
    static MoreGameButton* create(int index, const std::string& picturePath);
    ~MoreGameButton() override;

    bool initializeFullUI(int index, const std::string& picturePath);
    void playButtonPressed(engine::Ref* sender, engine::ui::TouchEventType phase);
    void installButtonPressed(engine::Ref* sender, engine::ui::TouchEventType phase);

    int getGameIndex() const { return m_gameIndex; }

private:
    MoreGameButton() = default;

    int m_gameIndex = -1;
};
