#include "lobby/tiles/LevelButton.h"

#include <new>

#include "commonui/NodeCreation.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "lobby/LevelConfigHandler.h"

LevelButton* LevelButton::create(int levelId) {
    engine::RefPtr<LevelButton> button = NodeCreation::adopt(new (std::nothrow) LevelButton(levelId));
    if (!button || !button->init()) {
        return nullptr;
    }
    button->createUI();
    return NodeCreation::autoreleased(button);
}

LevelButton::LevelButton(int levelId)
    : m_levelId(levelId), m_buttonImagePath(LevelConfigHandler::getLevelButtonImagePath(levelId)) {}

LevelButton::~LevelButton() = default;

void LevelButton::createUI() {
    const bool hasPicture =
        !m_buttonImagePath.empty() && engine::FileUtils::getInstance()->fileExists(m_buttonImagePath);
    m_mainBodySprite = engine::Sprite::createFromFile(hasPicture ? m_buttonImagePath : kPlainBodyPicture);
    if (m_mainBodySprite == nullptr) {
        m_mainBodySprite = engine::Sprite::create();  // no picture: an empty body keeps the tree whole
    }
    m_mainBodySprite->setName("LB_Main_Body");
    const engine::Size picture = m_mainBodySprite->getContentSize();

    m_bodySprite = engine::Node::create();
    m_bodySprite->setName("Sprite_1");
    m_bodySprite->setPosition(picture.width / 2, picture.height / 2);
    m_bodySprite->addChild(m_mainBodySprite);
    setContentSize(picture);
    addChild(m_bodySprite);
}

const engine::Size& LevelButton::getMainContentSize() {
    const engine::Size& picture = m_mainBodySprite->getContentSize();
    m_mainContentSize =
        engine::Size(picture.width * m_bodySprite->getScaleX(), picture.height * m_bodySprite->getScaleY());
    return m_mainContentSize;
}

void LevelButton::adjustMainSpriteForPopUps() { m_bodySprite->setPositionY(0); }

engine::Vec2 LevelButton::getBodyPosition() const { return m_bodySprite->getPosition(); }
