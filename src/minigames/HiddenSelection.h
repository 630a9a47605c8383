#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commonui/BasicPopup.h"

namespace engine::ui {
class Widget;
}

// Called once, after the popup has hidden, with the prize of the chest the player opened.
using HiddenSelectionCallback = std::function<void(int)>;

// Five closed chests before a game-mode transition whose reward the player picks: the prizes
// are dealt to the chests in random order (CommonModuleUtils::shuffleVector), the player opens
// one, sees its prize, and the popup closes and reports it. Free-spin prizes show as counts,
// other prizes as multipliers ("X3"). It can only end by a pick: the back key does nothing.
class HiddenSelection : public BasicPopup {
public:
    static constexpr const char* kScene = "HiddenSelection.csb";
    static constexpr int kChestCount = 5;
    static constexpr float kChestHideDelaySeconds = 0.2f;

    // Shows the popup on `parent`; nothing when it cannot be initialised. Exactly five prizes.
    static void displayHiddenSelection(engine::Node* parent, const std::string& message, bool freeSpinsDisplay,
                                       const std::vector<int>& prizeList, const HiddenSelectionCallback& callback);
    ~HiddenSelection() override;

    using BasicPopup::init;
    bool init() override;

    void onFrameEvent(engine::TimelineEvent* frame) override;
    void onShowStarted() override;
    void onHideFinished() override;
    void onBackButtonPressed() override;
    void onBoxPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The prizes in chest order after the deal; entry i is chest i + 1's.
    const std::vector<int>& getPrizeList() const { return m_prizeList; }
    int getPrizeNum() const { return m_prizeNum; }

private:
    HiddenSelection(const std::string& message, bool freeSpinsDisplay, const std::vector<int>& prizeList,
                    const HiddenSelectionCallback& callback);

    void initChests();
    static std::string multiplierText(int prize);

    std::string m_message;
    bool m_freeSpinsDisplay;
    std::vector<int> m_prizeList;
    int m_prizeNum = -1;
    HiddenSelectionCallback m_callback;
    engine::Node* m_allChests = nullptr;
};
