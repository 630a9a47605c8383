/*
 * Shows a popup of cards and reports the index of the one the player touches. The static entry
 * point checks its input, builds the popup and adds it to the parent, while init binds the scene's
 * boxes to the cards. A touch fixes m_selectedCardIndex and starts the hide, which runs in stages:
 * the touch effect, the cards' own motions, then the closing timeline. The callback runs from
 * onHideFinished, after those stages. The index is both the result and the lock against a second
 * choice.
 */
#include "minigames/PickAGameSelection.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr const char* kLogTag = "PickAGameSelection";
constexpr float kPressedScale = 0.9f;
constexpr const char* kFreeSpinsText = "pick_a_game_free_spins_text";
constexpr const char* kMultiplierText = "pick_a_game_multiplier_text";
constexpr const char* kMultiplierAppendText = "pick_a_game_multiplier_count_append_text";
constexpr const char* kStartButtonText = "pick_a_game_start_button";

std::string localized(const char* key) { return LocalizationHandler::getLocalizedValue(key, 0); }

}  // namespace

bool PickAGameSelection::displayPickAGameMode(engine::Node* parent, const std::vector<PickAGameCardInfo>& cards,
                                              const ChoiceCallback& callback) {
    // Taken as a copy, so the call stays valid if the presenter is replaced while it runs. It
    // comes before the checks below, so a presenter also receives card counts the popup would
    // refuse.
    if (const Presenter shown = presenter()) {
        shown(parent, cards, callback);
        return true;
    }
    // The upper limit matters to init, which collects kMaxCards containers and indexes them by
    // card; a fifth card would read past their end.
    if (cards.size() < kMinCards || cards.size() > kMaxCards) {
        engine::log(engine::LogLevel::Error, kLogTag, "displayPickAGameMode: %zu cards; the popup shows 2 to 4",
                    cards.size());
        return false;
    }
    if (parent == nullptr || engine::FileUtils::getInstance()->fullPathFor(kScene).empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "displayPickAGameMode: no parent or no %s", kScene);
        return false;
    }
    engine::RefPtr<PickAGameSelection> popup = NodeCreation::adopt(new (std::nothrow) PickAGameSelection(callback));
    if (!popup || !popup->init(cards)) {
        return false;
    }
    // The local reference ends with this method, so from here the parent is what keeps the popup
    // alive.
    parent->addChild(popup.get());
    popup->show();
    return true;
}

void PickAGameSelection::setPresenter(Presenter presenter) { PickAGameSelection::presenter() = std::move(presenter); }

// Returned by reference so that setPresenter can assign to it. It is created empty at the first
// call, and an empty one tests false, which selects the real popup.
PickAGameSelection::Presenter& PickAGameSelection::presenter() {
    static Presenter installed;
    return installed;
}

PickAGameSelection::PickAGameSelection(ChoiceCallback callback) : m_callback(std::move(callback)) {}

PickAGameSelection::~PickAGameSelection() {
    // A popup that leaves with its scene before the end of its hide takes its music along.
    if (m_musicId != -1) {
        SoundsHandler::stopMusic(m_musicId, false);
    }
}

bool PickAGameSelection::init(const std::vector<PickAGameCardInfo>& cards) {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    // The timeline advances only while it runs as an action on a node, and the appear, touch and
    // disappear animations are all played on it.
    m_popupLayer->runAction(m_timeline);
    engine::Node* center = RequiredNode::descendant<engine::Node>(m_popupLayer, "centerContainer");
    m_allBoxes = RequiredNode::child<engine::Node>(center, "container_all_boxes");
    std::vector<engine::Node*> containers;
    // All four containers are looked up whatever the number of cards, because the unused ones have
    // to be hidden further down.
    for (int place = 1; place <= static_cast<int>(kMaxCards); ++place) {
        containers.push_back(RequiredNode::child<engine::Node>(
            m_allBoxes, CommonModuleUtils::getStdStringWithFormat("container%d", place)));
    }
    // Boxes are stored in card order, so a position in m_cardBoxes is also the index the callback
    // reports.
    for (size_t place = 0; place < cards.size(); ++place) {
        m_cardBoxes.push_back(RequiredNode::child<engine::Node>(containers[place], "box"));
    }
    for (size_t place = cards.size(); place < kMaxCards; ++place) {
        containers[place]->setVisible(false);
    }
    // With fewer than four cards the whole row moves to the x of a marker node. The marker and the
    // row share the parent centerContainer, so the x can be copied as it is. Four cards keep the
    // scene's own position.
    if (cards.size() < kMaxCards) {
        const std::string row = cards.size() == 2 ? "position_2_boxes" : "position_3_boxes";
        m_allBoxes->setPositionX(RequiredNode::child<engine::Node>(center, row)->getPositionX());
    }
    for (size_t card = 0; card < cards.size(); ++card) {
        fillCardInfo(m_cardBoxes[card], cards[card]);
    }
    // The id is kept because the loop has to be stopped by hand, either before the closing
    // animation or in the destructor.
    m_musicId = SoundsHandler::playMusic(kLoopMusic, true);
    // The hide sequence below replaces a disappear animation.
    initDefaultAnimations("Appear", "Idle", "");
    return true;
}

void PickAGameSelection::fillCardInfo(engine::Node* box, const PickAGameCardInfo& card) {
    engine::Node* root = RequiredNode::descendant<engine::Node>(box, "rootNode");

    auto* image = RequiredNode::descendant<engine::Sprite>(root, "displayImage");
    image->setSpriteFrame(card.imageName);
    const engine::Size picture = image->getContentSize();
    const engine::Size bounds = RequiredNode::descendant<engine::Node>(root, "displayImageBounds")->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        // The smaller ratio fits the whole picture without distorting it: a 400 x 200 picture in
        // 200 x 150 bounds gives min(0.5, 0.75) = 0.5 and shows at 200 x 100.
        image->setScale(std::min(bounds.width / picture.width, bounds.height / picture.height));
    }

    auto text = [root](const char* name) { return RequiredNode::descendant<engine::ui::BitmapText>(root, name); };
    CommonModuleUtils::setCaptionAndFitBounds(text("txtTitle"), card.gameModeNameToDisplay, false);
    engine::ui::BitmapText* subtitle = text("txtSubTitle");
    CommonModuleUtils::setCaptionAndFitBounds(subtitle, card.subtitle, false);
    CommonModuleUtils::setTextBMFontHorizntalTextAlignment(subtitle, engine::TextHAlignment::Center);
    CommonModuleUtils::setCaptionAndFitBounds(text("txtOption1"), card.optionalText1, false);
    CommonModuleUtils::setCaptionAndFitBounds(text("txtOption2"), card.optionalText2, false);
    CommonModuleUtils::setCaptionAndFitBounds(text("txtOption3"), card.optionalText3, false);
    text("txtFreeSpinNumber")->setString(std::to_string(card.freeSpinCount));
    text("txtFreeSpin")->setString(localized(kFreeSpinsText));
    text("txtMultiplierValue")->setString(std::to_string(card.multiplier) + localized(kMultiplierAppendText));
    text("txtMultiplier")->setString(localized(kMultiplierText));

    // The background and the start button share this handler, so cardPressed has to work out from
    // the sender which card was meant.
    auto pressed = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { cardPressed(sender, type); };
    auto* background = RequiredNode::descendant<engine::ui::ImageView>(root, "background");
    background->setTouchEnabled(true);
    background->addTouchEventListener(pressed);
    auto* start = RequiredNode::descendant<engine::ui::Button>(root, "startButton");
    start->addTouchEventListener(pressed);
    CommonModuleUtils::setButtonLocalizedLabel(start, kStartButtonText);
}

void PickAGameSelection::cardPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Only the start button shrinks under the finger; a touch on the background leaves the card's
    // picture at its size.
    if (dynamic_cast<engine::ui::Button*>(sender) != nullptr) {
        CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    }
    // One choice: a second touch that was already down on another card changes nothing.
    if (type != engine::ui::Widget::TouchEventType::Ended || m_selectedCardIndex != -1) {
        return;
    }
    auto* widget = dynamic_cast<engine::Node*>(sender);
    // The card's box must lie exactly three levels above both the background and the start button.
    // If the scene nests them differently, the search below finds nothing and the touch is
    // ignored.
    engine::Node* box = widget->getParent()->getParent()->getParent();
    const auto found = std::find(m_cardBoxes.begin(), m_cardBoxes.end(), box);
    if (found == m_cardBoxes.end()) {
        return;
    }
    m_selectedCardIndex = static_cast<int>(found - m_cardBoxes.begin());
    engine::Node* highlight = RequiredNode::child<engine::Node>(m_allBoxes, "touch_Flashlight");
    // The box sits inside its own container while the highlight is a child of m_allBoxes, so the x
    // goes through world coordinates to reach the highlight's space.
    highlight->setPositionX(m_allBoxes->toNodeSpace(box->getWorldPosition()).x);
    SoundsHandler::playSfx(kClickSound, false);
    hide({});
}

// First stage of the hide: the touch effect plays, and its last frame starts the cards' motions.
// The caller's done is handed on and runs only after the closing animation.
void PickAGameSelection::playHideAnimation(const std::function<void()>& done) {
    GAME_ASSERT(static_cast<bool>(done), "Callback should not be nuln.");
    m_timeline->stop();
    m_timeline->setLastFrameCallback([this, done] {
        m_timeline->clearLastFrameCallback();
        playDisappearingAnimation(done);
    });
    m_timeline->play("TouchEffect", false);
}

void PickAGameSelection::playDisappearingAnimation(const std::function<void()>& done) {
    // One counter shared by the copies of the lambda that the cards' actions hold. With three
    // cards it goes 3, 2, 1, 0, and only the call that reaches 0 goes on to the closing animation.
    // The chosen card takes 0.67 + 0.5 = 1.17 seconds and the others 0.5.
    auto left = std::make_shared<size_t>(m_cardBoxes.size());
    auto oneFinished = [this, left, done] {
        if (--*left > 0) {
            return;
        }
        SoundsHandler::playSfx(kFadeOutSound, false);
        SoundsHandler::playSfx(kOutroSound, false);
        SoundsHandler::stopMusic(m_musicId, false);
        // Tells the destructor that the music has already been stopped.
        m_musicId = -1;
        m_timeline->setLastFrameCallback([this, done] {
            m_timeline->clearLastFrameCallback();
            done();
        });
        m_timeline->play("Disappear", false);
    };
    for (size_t card = 0; card < m_cardBoxes.size(); ++card) {
        engine::Node* box = m_cardBoxes[card];
        engine::FiniteAction* motion = static_cast<int>(card) == m_selectedCardIndex ? getSelectCardAnimation(box)
                                                                                      : getCardSlideOutAnimation(box);
        // The count is tied to the end of each card's own motion, so changing one duration cannot
        // start the closing animation too early.
        box->runAction(engine::Sequence::create(motion, engine::CallFunction::create(oneFinished)));
    }
}

// Moves by the distance between two world x values: with the centre at 640 and the card at 400 it
// moves 240 to the right. The delay then holds the chosen card there before its motion counts as
// finished.
engine::FiniteAction* PickAGameSelection::getSelectCardAnimation(engine::Node* box) {
    const engine::Director* director = engine::Director::getInstance();
    const float centre = director->getVisibleOrigin().x + director->getVisibleSize().width / 2;
    const float offset = centre - box->getWorldPosition().x;
    return engine::Sequence::create(engine::MoveBy::create(kSelectMoveSeconds, engine::Vec2(offset, 0)),
                                    engine::Delay::create(kSelectWaitSeconds));
}

// Drop and fade run together, with the card's x unchanged. MoveTo takes a position in the box's
// parent, so kSlideOutY is measured there and not on the screen. The box is hidden once both have
// ended.
engine::FiniteAction* PickAGameSelection::getCardSlideOutAnimation(engine::Node* box) {
    return engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kSlideOutSeconds, engine::Vec2(box->getPositionX(), kSlideOutY)),
                              engine::FadeOut::create(kSlideOutSeconds)),
        engine::Hide::create());
}

void PickAGameSelection::onHideFinished() {
    // Every hide must follow a choice; without one the callback would be handed -1.
    GAME_ASSERT(m_selectedCardIndex != -1, "Chest has to be selected");
    if (m_callback) {
        m_callback(m_selectedCardIndex);
    }
}

void PickAGameSelection::onFrameEvent(engine::TimelineEvent* frame) {
    BasicPopup::onFrameEvent(frame);
    if (frame == nullptr) {
        return;
    }
    const std::string& event = frame->getEvent();
    const size_t boxes = m_cardBoxes.size();
    // The events for the third and fourth card play their sound only when that card is shown, so
    // two cards give two sounds.
    if (event == "Appear1" || event == "Appear2" || (event == "Appear3" && boxes >= 3) ||
        (event == "Appear4" && boxes >= 4)) {
        SoundsHandler::playSfx(kAppearSound, false);
    }
}

// Left empty so the base class's handling does not run: a hide without a choice would trip the
// assertion in onHideFinished.
void PickAGameSelection::onBackButtonPressed() {}
