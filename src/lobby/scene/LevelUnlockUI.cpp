/*
 * Builds the popup that tells how many days of play still separate the player from a game.
 * createPopup() runs in a fixed order: check the scene, init(), fill the fields, createUI(),
 * attach, show. createUI() turns those fields into texts and places the game's tile, and closing
 * ends in onHideFinished(), which runs the caller's callback. canLoadScene(), placeLevelButton()
 * and kPressedScale also serve the congratulation popup, so a change to them shows in both.
 */
#include "lobby/scene/LevelUnlockUI.h"

#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "hud/HudControls.h"
#include "lobby/tiles/LevelButton.h"

using hudcontrols::below;
using hudcontrols::direct;

namespace {

constexpr const char* kLogTag = "LevelUnlockUI";

// A label the scene lacks is skipped, so the other lines still get their text.
void setText(engine::Node* parent, const std::string& name, const std::string& text, bool centred) {
    if (auto* label = below<engine::ui::BitmapText>(parent, name)) {
        CommonModuleUtils::setCaptionAndFitBounds(label, text, centred);
    }
}

}  // namespace

LevelUnlockUI* LevelUnlockUI::createPopup(engine::Node* parent, std::function<void()> onHidden, int levelId,
                                          LevelUnlockStatus status, int totalDays, int remainingDays) {
    if (parent == nullptr || !canLoadScene(kSceneFile)) {
        return nullptr;
    }
    engine::RefPtr<LevelUnlockUI> popup = NodeCreation::adopt(new (std::nothrow) LevelUnlockUI());
    if (!popup || !popup->init()) {
        return nullptr;
    }
    // createUI() reads the level, status and day counts, so they are filled before it runs; init()
    // does not use them. A return above this point leaves onHidden uncalled.
    popup->m_onHidden = std::move(onHidden);
    popup->m_levelId = levelId;
    popup->m_status = status;
    popup->m_totalDays = totalDays;
    popup->m_remainingDays = remainingDays;
    popup->createUI();
    parent->addChild(popup.get());
    popup->show();
    return NodeCreation::autoreleased(popup);
}

LevelUnlockUI::~LevelUnlockUI() = default;

// Callers run this before constructing a popup; a failure is logged with the loader's own reason
// and reported as false.
bool LevelUnlockUI::canLoadScene(const std::string& csbFile) {
    std::string error;
    if (engine::SceneLoader::getInstance()->loadData(csbFile, error) == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "popup scene %s cannot be loaded: %s", csbFile.c_str(),
                    error.c_str());
        return false;
    }
    return true;
}

bool LevelUnlockUI::init() {
    if (!BasicPopup::init(kSceneFile)) {
        return false;
    }
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void LevelUnlockUI::createUI() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_popupLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_popupLayer->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    m_popupLayer->runAction(m_timeline);

    auto* popup = direct<engine::Node>(direct<engine::Node>(m_popupLayer, "centerContainer"), "popup");
    initCloseButton(popup, "btnClose");
    if (auto* ok = direct<engine::ui::Button>(popup, "btnOk")) {
        if (auto* label = below<engine::ui::BitmapText>(ok, "txtOk")) {
            CommonModuleUtils::setLocalizedCaptionAndFitBounds(label, "TEXT_OK", false);
        }
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { onBtnOkClick(sender, phase); });
    }
    placeLevelButton(popup, m_levelId);

    auto* texts = direct<engine::Node>(popup, "nodeMessageTexts");
    setText(texts, "txtMessageLine1", LocalizationHandler::getLocalizedValue("LEVEL_UNLOCK_UI/TITLE", 0), true);
    // The plural text needs more than one day: 2 takes REMAINING_DAYS, while 1 or 0 takes
    // REMAINING_DAY.
    setText(texts, "txtMessageLine3",
            localizedWithNumber(m_remainingDays > 1 ? "LEVEL_UNLOCK_UI/REMAINING_DAYS" : "LEVEL_UNLOCK_UI/REMAINING_DAY",
                                m_remainingDays),
            false);
    // The consecutive-days status decides first, whatever the total. Otherwise the total picks the
    // plural or the singular wording: 5 days take UNLOCK_TEXT_1, 1 day takes UNLOCK_TEXT_1_2.
    const char* ruleKey = m_status == LevelUnlockStatus::LockedByConsecutiveDays ? "LEVEL_UNLOCK_UI/UNLOCK_TEXT_2"
                          : m_totalDays >= 2                                     ? "LEVEL_UNLOCK_UI/UNLOCK_TEXT_1"
                                                                                 : "LEVEL_UNLOCK_UI/UNLOCK_TEXT_1_2";
    setText(texts, "txtMessageLine2", localizedWithNumber(ruleKey, m_totalDays), true);
}

void LevelUnlockUI::placeLevelButton(engine::Node* popup, int levelId) {
    auto* layout = direct<engine::Node>(direct<engine::Node>(popup, "nodeLevel"), "levelButtonLayout");
    LevelButton* button = LevelButton::create(levelId);
    if (layout == nullptr || button == nullptr) {
        return;
    }
    const engine::Size content = button->getMainContentSize();
    // Guards the division below; written as a negated comparison, it turns away a NaN height as
    // well as zero or a negative one. The popup then simply shows no tile.
    if (!(content.height > 0.0f)) {
        return;
    }
    // A layout 300 high and a tile 400 high give a scale of 0.75, and the tile's y becomes 0.75 *
    // 400 * 0.5 = 150, half the layout's height.
    const float scale = layout->getContentSize().height / content.height;
    button->adjustMainSpriteForPopUps();
    button->setScale(scale);
    button->setPosition(content.width * 0.5f, scale * content.height * 0.5f);
    layout->addChild(button);
}

void LevelUnlockUI::onBtnOkClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    // The scale follows each touch phase, but only a finished touch hides the popup.
    CommonModuleUtils::applyTouchEventScale(sender, phase, kPressedScale);
    if (hudcontrols::isEnded(phase)) {
        hide(nullptr);
    }
}

void LevelUnlockUI::onHideFinished() {
    if (m_onHidden) {
        m_onHidden();
    }
}

// With the number 3, "Play %d more days" becomes "Play 3 more days". Only the first "%d" is
// replaced, and a text without one comes back unchanged.
std::string LevelUnlockUI::localizedWithNumber(const std::string& key, int number) {
    std::string text = LocalizationHandler::getLocalizedValue(key, 0);
    const size_t at = text.find("%d");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}
