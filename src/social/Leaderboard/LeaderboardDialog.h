#pragma once

#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "social/Leaderboard/ILeaderboardPanelDelegate.h"
#include "social/LeaderboardHandler.h"

namespace engine {
class Event;
class EventListener;
class KeyboardListener;
namespace ui {
class BitmapText;
}
}  // namespace engine

class LeaderboardItem;
class LeaderboardRankItem;

// The full-screen leaderboard: a menu of three panels, and for one panel at a time a details
// view with its rows in a list, a slider tied to the list's scroll position and the player's own
// row. It stays invisible until every panel has its data and then reports success once; a
// panel's error closes it with the error key. Main thread only.
class LeaderboardDialog : public engine::Layer, public ILeaderboardPanelDelegate {
public:
    static constexpr const char* kScene = "LeaderBoard.csb";
    static constexpr const char* kCloseEvent = "LEADERBOARD_CLOSE_NOTIFICATION";
    static constexpr const char* kTitleKey = "LEADERBOARD/TITLE";
    static constexpr const char* kErrorPrefix = "LEADERBOARD/ERRORS/";
    static constexpr const char* kClickSound = "btn-click";

    // Null when the scene cannot be loaded or lacks its nodes.
    static LeaderboardDialog* create(unsigned int rowCount, const LeaderboardDataLoadedCallback& onDataLoaded,
                                     const LeaderboardPopupCloseCallback& onClose);
    // The end of a dialog that cannot show: the error event, (false, key), then the close callback.
    static void reportError(const std::string& key, const LeaderboardDataLoadedCallback& onDataLoaded,
                            const LeaderboardPopupCloseCallback& onClose);

    using engine::Layer::init;
    bool init(unsigned int rowCount, const LeaderboardDataLoadedCallback& onDataLoaded,
              const LeaderboardPopupCloseCallback& onClose);

    void hide();
    // Late backend answers reach no panel; a dialog still loading reports (true, "").
    void forceCloseDialog();
    void addKeyboardListener();
    void removeKeyboardListener();
    void setScrollViewSize(size_t count, const engine::Node* item);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void onShowDetails(ILeaderboardPanel* panel) override;
    void populateViewWithPanelData(ILeaderboardPanel* panel) override;
    void onRequestError(ILeaderboardPanel* panel, const std::string& error) override;
    void onAllDataLoaded(ILeaderboardPanel* panel) override;

    void onScrollEvent(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void onSliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type);
    void onBtnBackClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnCloseClick(engine::Ref* sender, engine::ui::TouchEventType type);

    const std::vector<ILeaderboardPanel*>& getPanels() const { return m_panels; }
    engine::Node* getSceneRoot() const { return m_sceneRoot; }
    engine::ui::ScrollView* getList() const { return m_list; }
    engine::ui::Slider* getSlider() const { return m_slider; }
    engine::Node* getDetailsNode() const { return m_details; }
    engine::Node* getMenuNode() const { return m_menu; }
    engine::ui::BitmapText* getTitleLabel() const { return m_title; }
    LeaderboardRankItem* getOwnRowItem() const { return m_ownRow; }
    ILeaderboardPanel* getShownPanel() const { return m_shownPanel; }
    int getSliderMargin() const { return m_sliderMargin; }
    bool isAllDataLoaded() const { return m_allDataLoaded; }
    // True once the dialog removed itself (a panel's error may do so while it is being built).
    bool isClosed() const { return m_isClosed; }

protected:
    LeaderboardDialog() = default;
    ~LeaderboardDialog() override;

private:
    void createLeaderboardViewItems();
    void closeAndRemove();
    // The data-loaded callback, once per dialog.
    void reportDataLoaded(bool success, const std::string& message);
    void updateSliderUse();
    // Whether the list is taller than its view: only then the slider moves it.
    float scrollRange() const;

    engine::KeyboardListener* m_keyboardListener = nullptr;  // retained
    std::vector<ILeaderboardPanel*> m_panels;
    engine::EventListener* m_closeListener = nullptr;  // retained
    engine::Node* m_sceneRoot = nullptr;
    engine::ui::BitmapText* m_title = nullptr;
    engine::ui::ScrollView* m_list = nullptr;
    engine::ui::Slider* m_slider = nullptr;
    ILeaderboardPanel* m_shownPanel = nullptr;
    LeaderboardRankItem* m_ownRow = nullptr;
    unsigned int m_rowCount = 0;
    bool m_allDataLoaded = false;
    engine::Node* m_details = nullptr;
    engine::Node* m_menu = nullptr;
    LeaderboardPopupCloseCallback m_onClose;
    LeaderboardDataLoadedCallback m_onDataLoaded;
    int m_sliderMargin = 0;
    std::vector<LeaderboardItem*> m_items;
    bool m_isDataReported = false;
    bool m_isClosed = false;
};
