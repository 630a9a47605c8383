#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The picture of one game: the button scene of the game's design ("LevelButton_<design>.csb"),
// dressed from the catalogue with its picture, part pictures and colours, and with part scenes
// that loop for ever (play once, wait the part's delay, play again). The lobby tile derives from
// it; popups and the loading screen use it plain.
class LevelButton : public engine::ui::Widget {
public:
    // The main body shows the catalogue's picture only when it carries this tag.
    static constexpr int kCataloguePictureTag = 1111;
    static constexpr const char* kCustomContentAreaMode = "custom_content_area";

    // Autoreleased, built and playing; null when the widget or its scene cannot be built.
    static LevelButton* create(int levelId);

    ~LevelButton() override;
    void update(float dt) override;

    // Building steps, in this order. createUI is false when the button scene cannot be loaded.
    bool createUI();
    void addPartsAndColoring();
    void animateLevelButton(bool play);

    // The two halves of a part's endless loop.
    void animatePartSequence(const std::string& partScene, int delay);
    void animatePart(const std::string& partScene, int delay);

    // Whether a world point lies on the game picture (edges included).
    bool isLevelButtonTouched(const engine::Vec2& worldPoint) const;
    // The size of the visible game picture times the body's scale.
    const engine::Size& getMainContentSize();
    engine::Vec2 getBodyPosition() const;
    // The body's height goes to 0, so that a popup places the button by its own position.
    void adjustMainSpriteForPopUps();

    int getLevelId() const { return m_levelId; }
    int getLevelDesignId() const { return m_levelDesignId; }
    const std::string& getButtonImagePath() const { return m_buttonImagePath; }
    const std::string& getContentAreaMode() const { return m_contentAreaMode; }

    // How many living buttons hold the frames of a part sheet; a sheet's frames leave the cache
    // with its last button, so that two buttons of one game never strip each other's frames.
    static int getPartSheetUseCount(const std::string& plist);

    LevelButton(const LevelButton&) = delete;
    LevelButton& operator=(const LevelButton&) = delete;

protected:
    explicit LevelButton(int levelId);

    int m_levelDesignId = 0;
    int m_levelId;
    engine::Size m_mainContentSize;
    std::string m_buttonImagePath;
    std::string m_contentAreaMode = "NONE";
    engine::Node* m_buttonNode = nullptr;
    engine::Sprite* m_mainBodySprite = nullptr;
    engine::Sprite* m_bodySprite = nullptr;
    std::vector<std::string> m_loadedPartPlists;

private:
    bool usesCustomContentArea() const;
    engine::Node* customContentArea() const;
    void loadPartSheet(const std::string& plist);
};
