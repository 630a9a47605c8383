#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

// The picture of one game as the lobby shows it, in its plain form for popups: the body
// ("Sprite_1") carrying the main picture ("LB_Main_Body"), which is the catalogue's button picture
// when that file exists and the shipped plain body otherwise. The button scenes, their dressed and
// animated parts and the lobby's touch handling are not part of this form.
class LevelButton : public engine::ui::Widget {
public:
    static constexpr const char* kPlainBodyPicture = "LevelButton_Body.png";

    // Autoreleased; null when the widget cannot be initialised.
    static LevelButton* create(int levelId);

    ~LevelButton() override;

    // The size of the visible game picture (the main picture times the body's scale).
    const engine::Size& getMainContentSize();
    // The body's height goes to 0, so that a popup places the button by its own position.
    void adjustMainSpriteForPopUps();
    engine::Vec2 getBodyPosition() const;

    int getLevelId() const { return m_levelId; }
    const std::string& getButtonImagePath() const { return m_buttonImagePath; }

protected:
    explicit LevelButton(int levelId);

    void createUI();

    int m_levelId;
    engine::Size m_mainContentSize;
    std::string m_buttonImagePath;
    engine::Node* m_bodySprite = nullptr;
    engine::Sprite* m_mainBodySprite = nullptr;
};
