/*
 * Shows the leaderboard menu with its three panels and a details list that a panel's see-more
 * touch opens. Init builds everything hidden and then starts the panels' requests; the dialog
 * appears once each panel has both its list and the player's own row, while the first error
 * reports a failure and closes it. The details view reuses one fixed set of rows, filled from the
 * chosen panel, and the list and the slider move each other through a shared percent mapping. Two
 * flags, m_isDataReported and m_isClosed, let a dialog run its data callback and its close
 * callback at most once.
 */
#include "social/Leaderboard/LeaderboardDialog.h"

#include <algorithm>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/ListenerHelpers.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutComponent.h"
#include "services/analytics/AnalyticsHandler.h"
#include "social/Leaderboard/HighestLevelPanel.h"
#include "social/Leaderboard/LeaderboardItem.h"
#include "social/Leaderboard/LeaderboardRankItem.h"
#include "social/Leaderboard/MostCoinsPanel.h"
#include "social/Leaderboard/MostWinningPanel.h"

namespace {

template <class T>
T* find(const engine::Node* parent, const char* name) {
    // Accepting a null parent lets init chain its lookups and check the results once at the end.
    return parent != nullptr ? UIChildCaster::findChildByNameRecursively<T>(parent, name) : nullptr;
}

}  // namespace

LeaderboardDialog* LeaderboardDialog::create(unsigned int rowCount, const LeaderboardDataLoadedCallback& onDataLoaded,
                                             const LeaderboardPopupCloseCallback& onClose) {
    engine::RefPtr<LeaderboardDialog> dialog = NodeCreation::adopt(new (std::nothrow) LeaderboardDialog());
    // A failed init runs neither callback, since its failing exits all come before the first panel
    // request.
    if (!dialog || !dialog->init(rowCount, onDataLoaded, onClose)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(dialog);
}

// Gives the caller the same sequence as a failing dialog, with no dialog needed: the analytics
// event, the data callback with false, then the close callback. The key is passed on as given,
// without the prefix that onRequestError adds.
void LeaderboardDialog::reportError(const std::string& key, const LeaderboardDataLoadedCallback& onDataLoaded,
                                    const LeaderboardPopupCloseCallback& onClose) {
    AnalyticsHandler::postErrorEvent({{"category", "error"}, {"severity", "warning"}, {"message", key}}, false);
    if (onDataLoaded) {
        onDataLoaded(false, key);
    }
    if (onClose) {
        onClose();
    }
}

LeaderboardDialog::~LeaderboardDialog() {
    // Both listeners call into this dialog, so they must go before it does.
    removeKeyboardListener();
    ListenerHelpers::unregister(*this, m_closeListener);
}

bool LeaderboardDialog::init(unsigned int rowCount, const LeaderboardDataLoadedCallback& onDataLoaded,
                             const LeaderboardPopupCloseCallback& onClose) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_onDataLoaded = onDataLoaded;
    m_onClose = onClose;
    m_rowCount = rowCount;

    m_sceneRoot = engine::SceneLoader::createNode(kScene);
    if (m_sceneRoot == nullptr) {
        return false;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_sceneRoot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_sceneRoot->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    m_sceneRoot->setContentSize(visible);
    // Runs after the root has its new size, because the children are laid out against it.
    engine::ui::applyLayout(m_sceneRoot);
    addChild(m_sceneRoot);
    // Hidden before the panels ask: one that answers at once must not be covered again.
    m_sceneRoot->setVisible(false);

    engine::Node* center = find<engine::Node>(m_sceneRoot, "centerContainer");
    engine::Node* allContent = find<engine::Node>(center, "allContent");
    engine::Node* topBar = find<engine::Node>(center, "NodeTopBar");
    m_title = find<engine::ui::BitmapText>(topBar, "txtTitle");
    auto* back = find<engine::ui::Button>(topBar, "btnBack");
    auto* close = find<engine::ui::Button>(topBar, "btnClose");
    engine::Node* base = find<engine::Node>(m_sceneRoot, "base");
    m_details = find<engine::Node>(allContent, "NodeFriendCoinLeaderboard");
    m_menu = find<engine::Node>(allContent, "nodeMenu");
    m_list = find<engine::ui::ScrollView>(m_details, "mainView2");
    m_slider = find<engine::ui::Slider>(m_details, "slider2");
    engine::Node* playerItem = find<engine::Node>(m_details, "playerItemNode");
    // m_details is not tested by name: without it the lookup of m_list gives null, and the
    // condition stops before the size of m_details is read. The size tests keep the scale
    // divisions below away from zero.
    if (m_title == nullptr || back == nullptr || close == nullptr || base == nullptr || m_menu == nullptr ||
        m_list == nullptr || m_slider == nullptr || playerItem == nullptr ||
        m_details->getContentSize().width <= 0 || m_menu->getContentSize().width <= 0 ||
        m_menu->getContentSize().height <= 0) {
        return false;
    }
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(m_title, kTitleKey, true);
    back->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
        onBtnBackClick(sender, type);
    });
    close->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
        onBtnCloseClick(sender, type);
    });
    base->setContentSize(visible);

    const engine::Size content = allContent->getContentSize();
    const float s = content.width / m_details->getContentSize().width;
    m_details->setScale(s);
    // The smaller ratio keeps the whole menu inside: content of 800 by 600 and a menu of 1000 by
    // 600 give 0.8, not 1.
    m_menu->setScale(std::min(content.width / m_menu->getContentSize().width,
                              content.height / m_menu->getContentSize().height));

    const float h = content.height;
    // Extra length for the list and the slider, to use the height that scaling the details by s
    // leaves free. With h = 1000 and s = 0.8, 200 is free and e is 1.2 * 200 = 240, which covers
    // 192 once scaled. At s = 1 it is 0, and above 1 it is negative and shortens both.
    const float e = (2 - s) * (h - s * h);
    m_list->setScrollBarEnabled(false);
    m_list->setBounceEnabled(false);
    m_list->setContentSize(engine::Size(m_list->getContentSize().width, m_list->getContentSize().height + e));
    m_list->addEventListener([this](engine::Ref* sender, engine::ui::ScrollView::EventType type) {
        onScrollEvent(sender, type);
    });
    m_slider->setContentSize(engine::Size(m_slider->getContentSize().width + e, m_slider->getContentSize().height));
    m_slider->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) {
        onSliderEvent(sender, type);
    });
    const float w = m_slider->getContentSize().width;
    const float b = m_slider->getBallRenderer() != nullptr ? m_slider->getBallRenderer()->getContentSize().width : 0;
    if (w > 0 && b > 0) {
        // Half the ball's width as a percentage of the slider: a ball of 40 on a slider of 400
        // gives 5, so the ball travels from 5 to 95 and does not stick out at the ends.
        m_sliderMargin = static_cast<int>(b * 50 / w);
    }
    m_slider->setPercent(m_sliderMargin);

    m_ownRow = LeaderboardRankItem::create(playerItem);
    if (m_ownRow == nullptr) {
        return false;
    }
    m_details->addChild(m_ownRow);

    ILeaderboardPanel* panels[] = {
        MostCoinsPanel::create(find<engine::Node>(m_menu, "NodeMostCoinsPanel"), rowCount),
        HighestLevelPanel::create(find<engine::Node>(m_menu, "NodeHighestLevelPanel"), rowCount),
        MostWinningPanel::create(find<engine::Node>(m_menu, "NodeMostWinningPanel"), rowCount),
    };
    for (ILeaderboardPanel* panel : panels) {
        // A scene node that was not found arrives here as a null panel, since the panel's init
        // refuses a null node.
        if (panel == nullptr) {
            return false;
        }
    }
    createLeaderboardViewItems();
    // Fewer items than asked for means that one could not be created.
    if (m_items.size() != rowCount) {
        return false;
    }
    // The list is complete and the delegates are set before any request starts: onAllDataLoaded
    // walks m_panels, and with only some of them in it an immediate answer could show the dialog
    // too early.
    m_panels.assign(std::begin(panels), std::end(panels));
    for (ILeaderboardPanel* panel : m_panels) {
        m_sceneRoot->addChild(panel);
        panel->setDelegate(this);
    }
    addKeyboardListener();
    m_closeListener = engine::CustomEventListener::create(kCloseEvent, [this](engine::CustomEvent*) {
        forceCloseDialog();
    });
    // An own hold keeps the pointer usable until the destructor unregisters it.
    m_closeListener->retain();
    getEventDispatcher()->addEventListenerWithFixedPriority(m_closeListener, 2);
    // Last: a panel may answer, or fail and close the dialog, inside its request.
    for (ILeaderboardPanel* panel : m_panels) {
        // Once a failed request has closed the dialog, the remaining panels are not asked.
        if (!m_isClosed) {
            panel->requestData();
        }
    }
    return true;
}

// Makes the empty rows that populateViewWithPanelData later fills. It stops at the first item that
// cannot be created, and init notices this by the count.
void LeaderboardDialog::createLeaderboardViewItems() {
    m_list->removeAllChildren();
    m_items.clear();
    if (m_rowCount == 0) {
        return;
    }
    LeaderboardItem* first = LeaderboardItem::create(0, sLeaderboardData());
    if (first == nullptr) {
        return;
    }
    const float ih = first->getContentSize().height;
    setScrollViewSize(m_rowCount, first);
    // Positions count from the bottom, so the first row sits highest. With 50 rows of height 100
    // the inner height is 5000, the first row is at 4900 and the last at 0.
    float y = m_list->getInnerContainerSize().height - ih;
    first->setAnchorPoint(engine::Vec2(0, 0));
    first->setPosition(0, y);
    m_list->addChild(first);
    m_items.push_back(first);
    for (unsigned int index = 1; index < m_rowCount; ++index) {
        LeaderboardItem* item = LeaderboardItem::create(index, sLeaderboardData());
        if (item == nullptr) {
            return;
        }
        y -= ih;
        item->setAnchorPoint(engine::Vec2(0, 0));
        item->setPosition(0, y);
        m_list->addChild(item);
        m_items.push_back(item);
    }
    updateSliderUse();
}

void LeaderboardDialog::setScrollViewSize(size_t count, const engine::Node* item) {
    const engine::Size size = item->getContentSize();
    // Not lower than the view, so that a short list still hangs from the top: 3 rows of 100 in a
    // view of 800 keep an inner height of 800, with the first row at 700.
    m_list->setInnerContainerSize(engine::Size(
        size.width, std::max(static_cast<float>(count) * size.height, m_list->getContentSize().height)));
}

// The distance the content can travel: an inner height of 5000 in a view of 800 gives 4200, and a
// list that fits gives 0.
float LeaderboardDialog::scrollRange() const {
    return m_list->getInnerContainerSize().height - m_list->getContentSize().height;
}

void LeaderboardDialog::updateSliderUse() {
    // A list that fits its view does not scroll: the slider rests at the top, unused.
    const bool scrolls = scrollRange() > 0;
    m_slider->setEnabled(scrolls);
    if (!scrolls) {
        m_slider->setPercent(m_sliderMargin);
    }
}

// Called as each panel finishes, so the last one to have both its list and its own row shows the
// dialog. Until then m_allDataLoaded stays false, which forceCloseDialog takes as still loading.
void LeaderboardDialog::onAllDataLoaded(ILeaderboardPanel* /*panel*/) {
    m_allDataLoaded = true;
    for (ILeaderboardPanel* panel : m_panels) {
        if (!panel->isPlayersDataLoaded() || !panel->isOwnDataLoaded()) {
            m_allDataLoaded = false;
            return;
        }
    }
    m_sceneRoot->setVisible(true);
    reportDataLoaded(true, "");
}

void LeaderboardDialog::reportDataLoaded(bool success, const std::string& message) {
    // The first report wins; a later success cannot replace a reported error.
    if (m_isDataReported) {
        return;
    }
    m_isDataReported = true;
    if (m_onDataLoaded) {
        m_onDataLoaded(success, message);
    }
}

void LeaderboardDialog::onRequestError(ILeaderboardPanel* /*panel*/, const std::string& error) {
    // Several panels can fail one after another; only the first failure is posted and reported.
    if (m_isClosed) {
        return;
    }
    const std::string key = kErrorPrefix + error;
    AnalyticsHandler::postErrorEvent({{"category", "error"}, {"severity", "warning"}, {"message", key}}, false);
    // Reported before closing, so the caller learns of the failure before its close callback runs.
    reportDataLoaded(false, key);
    closeAndRemove();
}

void LeaderboardDialog::onShowDetails(ILeaderboardPanel* panel) {
    // Filled before the view is switched, so the rows of the panel shown before do not appear.
    populateViewWithPanelData(panel);
    if (m_menu->isVisible()) {
        m_menu->setVisible(false);
        m_details->setVisible(true);
        CommonModuleUtils::setCaptionAndFitBounds(m_title, panel->getTitle(), true);
    }
}

void LeaderboardDialog::populateViewWithPanelData(ILeaderboardPanel* panel) {
    // The rows already show this panel, so they stay as they are; the empty check protects the
    // front() calls below.
    if (panel == m_shownPanel || m_items.empty()) {
        return;
    }
    m_shownPanel = panel;
    m_ownRow->setPlayerData(panel->getOwnRow(), panel->getOwnRankPosition());
    const std::vector<sLeaderboardData>& rows = panel->getPlayers();
    // With 50 items and 4 rows only 4 items are filled and the other 46 are hidden, not destroyed,
    // so a longer list can use them again.
    const size_t k = std::min(m_items.size(), rows.size());
    // Must come before top is computed, because the inner height changes with the number of rows
    // shown.
    setScrollViewSize(k, m_items.front());
    const float ih = m_items.front()->getContentSize().height;
    const float top = m_list->getInnerContainerSize().height - ih;
    for (size_t i = 0; i < m_items.size(); ++i) {
        LeaderboardItem* item = m_items[i];
        if (i < k) {
            item->setPlayerData(rows[i]);
            item->setPosition(0, top - static_cast<float>(i) * ih);
        }
        item->setVisible(i < k);
    }
    updateSliderUse();
}

void LeaderboardDialog::onScrollEvent(engine::Ref* /*sender*/, engine::ui::ScrollView::EventType type) {
    if (type != engine::ui::ScrollView::EventType::ContainerMoved) {
        return;
    }
    const float range = scrollRange();
    if (range <= 0) {
        m_slider->setPercent(m_sliderMargin);
        return;
    }
    const double y = m_list->getInnerContainerPosition().y;
    const double m = m_sliderMargin;
    // The container's y runs from -range at the top to 0 at the bottom, which becomes 0 to 100 and
    // is then squeezed between the margins. With a range of 4200, y = -2100 and a margin of 5 the
    // result is 5 + 50 * 90 / 100 = 50.
    m_slider->setPercent(static_cast<int>(m + (y * 100 / range + 100) * (100 - 2 * m) / 100));
}

void LeaderboardDialog::onSliderEvent(engine::Ref* /*sender*/, engine::ui::Slider::EventType /*type*/) {
    const int m = m_sliderMargin;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a margin of 60 would otherwise give the bounds 60 and 40.
    const int p = std::clamp(m_slider->getPercent(), m, std::max(m, 100 - m));
    const float range = scrollRange();
    if (range > 0 && 100 - 2 * m > 0) {
        // The reverse of the mapping in onScrollEvent: 50 percent with a margin of 5 and a range
        // of 4200 gives 4200 * 45 / 90 - 4200 = -2100.
        const float y = range * static_cast<float>(p - m) / static_cast<float>(100 - 2 * m) - range;
        m_list->setInnerContainerPosition(engine::Vec2(m_list->getInnerContainerPosition().x, y));
        // Puts the ball back inside the margins: one dragged to 2 with a margin of 5 returns to 5.
        m_slider->setPercent(p);
        return;
    }
    m_slider->setPercent(m);
}

void LeaderboardDialog::onBtnBackClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, 0.9f);
    if (type != engine::ui::TouchEventType::Ended) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    // Back leaves the dialog only from the menu; from the details it returns to the menu.
    if (!m_details->isVisible()) {
        closeAndRemove();
        return;
    }
    // Rewound here because opening the same panel again returns early from
    // populateViewWithPanelData and would keep the old scroll position.
    m_list->jumpToTop();
    m_details->setVisible(false);
    m_menu->setVisible(true);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(m_title, kTitleKey, true);
}

void LeaderboardDialog::onBtnCloseClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, 0.9f);
    if (type != engine::ui::TouchEventType::Ended) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    closeAndRemove();
}

void LeaderboardDialog::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    // Keeps the same key press from also reaching listeners behind the dialog.
    event->stopPropagation();
    forceCloseDialog();
}

// Closes from either view, even during loading. In that case the outstanding leaderboard callbacks
// are dropped first, and the caller is told that loading ended, with success as true, so that it
// does not go on waiting.
void LeaderboardDialog::forceCloseDialog() {
    if (!m_allDataLoaded) {
        LeaderboardHandler::invalidateLeaderboardLoadCallback();
        LeaderboardHandler::invalidatePlayerDataLoadCallback();
        LeaderboardHandler::invalidatePlayerRankCallback();
        reportDataLoaded(true, "");
    }
    closeAndRemove();
}

void LeaderboardDialog::hide() { closeAndRemove(); }

void LeaderboardDialog::closeAndRemove() {
    if (m_isClosed) {
        return;
    }
    // Set before the callback, so a callback that calls hide() returns at once and does not close
    // a second time.
    m_isClosed = true;
    // Kept alive through the callbacks: the caller may drop its last hold on the dialog.
    engine::RefPtr<LeaderboardDialog> self(this);
    if (m_onClose) {
        m_onClose();
    }
    removeFromParent(true);
}

void LeaderboardDialog::addKeyboardListener() {
    // Registered once: a second call keeps the listener that is already there.
    if (m_keyboardListener == nullptr) {
        m_keyboardListener = ListenerHelpers::registerBackKeyListener(*getEventDispatcher(), this);
    }
}

void LeaderboardDialog::removeKeyboardListener() { ListenerHelpers::unregister(*this, m_keyboardListener); }
