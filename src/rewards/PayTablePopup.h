#pragma once

#include <string>
#include <vector>

#include "commonui/BasicPopup.h"
#include "engine/services/Value.h"

struct PayTableRecords;

// The in-game help of the open machine, opened by the game factory over the running scene
// (outside the popup queue). It reads the level's own file and its pay-table file from the
// level's folder and explains the machine on four pages that its pager steps through: the
// special symbols, the paying symbols, the pay lines with examples, and how to play. It
// changes no game state; every opening reads both files again. Closed by its close button, its
// back button or the back key.
class PayTablePopup : public BasicPopup {
public:
    static constexpr const char* kScene = "PayTablePopup.csb";
    // Read from the level's folder, never from anywhere else.
    static constexpr const char* kLevelConfigFile = "LevelConfig.json";
    static constexpr const char* kPayTableFile = "PayTable.json";

    // Neither attached nor shown. Null when it cannot be initialised: its scene is missing, or
    // a file of the level is missing or lacks what the pages need (one crash-report line says
    // which file and member), so a downloaded level with a bad pay table never stops the game.
    // `levelPath` is the level's folder ending in "/"; `rewardMultiplier` is 1 or more.
    static PayTablePopup* create(const std::string& levelPath, float rewardMultiplier);

    using BasicPopup::init;
    virtual bool init(const std::string& levelPath, float rewardMultiplier);

    void btnBackClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);

    const std::string& getLevelPath() const { return m_levelPath; }
    float getRewardMultiplier() const { return m_rewardMultiplier; }
    float getScaleFactor() const { return m_scaleFactor; }
    // The page layouts in page order.
    const std::vector<engine::Node*>& getPages() const { return m_pages; }

private:
    PayTablePopup() = default;

    bool initPaytableData(const std::string& levelPath);
    bool createSymbolPages(const PayTableRecords& records);
    bool createPayLinesPage(const PayTableRecords& records);
    bool createHowToPlayPage(const PayTableRecords& records);
    // The page layout `name` of the popup node, appended to the pages; null when missing.
    engine::Node* addPage(const char* name);

    engine::Node* m_popupNode = nullptr;  // the scene's "popup": parent of the pages and the pager
    engine::ValueMap m_payTableData;
    engine::ValueMap m_levelConfigData;
    std::vector<engine::Node*> m_pages;
    std::string m_levelPath;
    float m_rewardMultiplier = 1.0f;
    // Visible width over the design width the pages are laid out for; handed to every page.
    float m_scaleFactor = 1.0f;
};
