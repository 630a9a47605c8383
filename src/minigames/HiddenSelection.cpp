/*
 * Runs a popup in which the player opens one of five chests and gets the prize dealt to it. The
 * prizes are shuffled once in init, written into the chests by initChests, read back from the
 * touched chest in onBoxPressed and passed to the callback in onHideFinished. m_prizeNum carries
 * the choice between the last two steps, with -1 for no choice yet. The freeSpinsDisplay flag
 * changes the labels, not the number reported.
 */
#include "minigames/HiddenSelection.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr const char* kOpenChestSound = "HiddenSelection_OpenChest_Sound_Mono";
// The blank before "Mono" is the sound's name.
constexpr const char* kAppearanceSound = "HiddenSelection_Appearance_Sound_ Mono";
constexpr const char* kDisappearSound = "HiddenSelection_Disappear_Sound_Mono";
constexpr const char* kTransformSound = "HiddenSelection_ChestsTransformToBW_Sound_Mono";

}  // namespace

void HiddenSelection::displayHiddenSelection(engine::Node* parent, const std::string& message, bool freeSpinsDisplay,
                                             const std::vector<int>& prizeList,
                                             const HiddenSelectionCallback& callback) {
    // initChests reads entries 0 to 4 without a further check, so the list needs one prize per
    // chest.
    GAME_ASSERT(prizeList.size() == kChestCount, "prizeList should contain 5 elements.");
    engine::RefPtr<HiddenSelection> popup =
        NodeCreation::adopt(new (std::nothrow) HiddenSelection(message, freeSpinsDisplay, prizeList, callback));
    // A failed creation or init ends here without a popup, and the callback is not called.
    if (!popup || !popup->init()) {
        return;
    }
    parent->addChild(popup.get());
    popup->show();
}

HiddenSelection::HiddenSelection(const std::string& message, bool freeSpinsDisplay, const std::vector<int>& prizeList,
                                 const HiddenSelectionCallback& callback)
    : m_message(message), m_freeSpinsDisplay(freeSpinsDisplay), m_prizeList(prizeList), m_callback(callback) {}

HiddenSelection::~HiddenSelection() = default;

bool HiddenSelection::init() {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* popup = RequiredNode::descendant<engine::Node>(m_popupLayer, "popup");
    m_allChests = RequiredNode::descendant<engine::Node>(popup, "allChests");
    RequiredNode::descendant<engine::ui::BitmapText>(popup, "txtMessage")->setString(m_message);
    // Fixes which chest holds which prize, so it has to come before initChests. The member is a
    // copy and the caller's list keeps its order: 5, 10, 15, 20, 25 may be dealt as 15, 5, 25, 10,
    // 20, which puts 15 into chestNode1.
    CommonModuleUtils::shuffleVector(m_prizeList);
    initChests();
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

std::string HiddenSelection::multiplierText(int prize) { return CommonModuleUtils::getStdStringWithFormat("X%d", prize); }

void HiddenSelection::initChests() {
    for (int chest = 1; chest <= kChestCount; ++chest) {
        const int prize = m_prizeList[chest - 1];
        engine::Node* chestNode = RequiredNode::child<engine::Node>(
            m_allChests, CommonModuleUtils::getStdStringWithFormat("chestNode%d", chest));
        auto* closed = dynamic_cast<engine::ui::ImageView*>(chestNode->getChildByName("closedChest"));
        GAME_ASSERT(closed != nullptr, "chest-ImageView not found in HiddenSelection");
        closed->setTouchEnabled(true);
        closed->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onBoxPressed(sender, type); });
        engine::Node* disabled = RequiredNode::child<engine::Node>(chestNode, "disabled");
        auto* count = RequiredNode::child<engine::ui::BitmapText>(disabled, "txtNumFreeSpins");
        // Written in both modes, even where the label is hidden below: onBoxPressed takes the
        // prize from this text, so skipping it in multiplier mode would lose the prize.
        count->setString(TextUtils::formatWithCommas(prize, -1));
        if (!m_freeSpinsDisplay) {
            count->setVisible(false);
            RequiredNode::child<engine::ui::BitmapText>(disabled, "txtFreeSpins")->setString(multiplierText(prize));
        }
    }
}

// Acts when the touch ends, and only for the first chest: once m_prizeNum is set, touches on other
// chests while the popup closes are ignored.
void HiddenSelection::onBoxPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended || m_prizeNum != -1) {
        return;
    }
    SoundsHandler::playSfx(kOpenChestSound, false);
    engine::Node* chestNode = dynamic_cast<engine::Node*>(sender)->getParent();
    engine::Node* opening = RequiredNode::child<engine::Node>(m_allChests, "chestOpenAnimation");
    // One opening animation serves all five chests, so it is moved to the touched one. Both nodes
    // sit under m_allChests, which puts their positions in the same coordinates.
    opening->setPosition(chestNode->getPosition());
    chestNode->runAction(engine::Sequence::create(engine::Delay::create(kChestHideDelaySeconds), engine::Hide::create()));

    auto* dealt = RequiredNode::child<engine::ui::BitmapText>(RequiredNode::child<engine::Node>(chestNode, "disabled"),
                                                              "txtNumFreeSpins");
    engine::Node* openedChest = RequiredNode::child<engine::Node>(opening, "chest");
    auto* shown = RequiredNode::child<engine::ui::BitmapText>(openedChest, "txtNumFreeSpins");
    // The text carries the grouping commas, so a prize of 1500 travels as "1,500" and is turned
    // back into 1500 before it is stored.
    shown->setString(dealt->getString());
    // Read back from the chest itself: the prize is the one dealt to the chest that was touched.
    m_prizeNum = static_cast<int>(CommonModuleUtils::getNumberFromFormattedString(shown->getString()));
    if (!m_freeSpinsDisplay) {
        shown->setVisible(false);
        RequiredNode::child<engine::ui::BitmapText>(openedChest, "txtFreeSpins")->setString(multiplierText(m_prizeNum));
    }
    // Closing starts after m_prizeNum is set, because onHideFinished asserts on it.
    hide({});
}

void HiddenSelection::onShowStarted() {
    BasicPopup::onShowStarted();
    SoundsHandler::playSfx(kAppearanceSound, false);
}

void HiddenSelection::onFrameEvent(engine::TimelineEvent* frame) {
    BasicPopup::onFrameEvent(frame);
    if (frame == nullptr) {
        return;
    }
    // These names have to match the frame events of the popup's timeline; a frame with another
    // name plays no sound here.
    if (frame->getEvent() == "closing") {
        SoundsHandler::playSfx(kDisappearSound, false);
    } else if (frame->getEvent() == "ChestsTransformToBW") {
        SoundsHandler::playSfx(kTransformSound, false);
    }
}

void HiddenSelection::onHideFinished() {
    GAME_ASSERT(m_prizeNum != -1, "Chest has to be selected");
    if (m_callback) {
        m_callback(m_prizeNum);
    }
}

// Back does nothing: closing without a chosen chest would break the assert in onHideFinished.
void HiddenSelection::onBackButtonPressed() {}
