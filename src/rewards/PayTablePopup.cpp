/*
 * Reads the level's two JSON files, has PayTableRecords turn them into checked records, and hands
 * each page the part it shows. The order in init matters: the scale factor must be known before
 * the pages are created, the records before any page, and the pages before the pager, which
 * receives the finished list. Every failure on the way makes init return false and create return
 * null, so the caller gets either a complete popup or none.
 */
#include "rewards/PayTablePopup.h"

#include <new>
#include <optional>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "rewards/paytable/HowToPlayPage.h"
#include "rewards/paytable/PayLinesPage.h"
#include "rewards/paytable/PayTablePager.h"
#include "rewards/paytable/PayTableRecords.h"
#include "rewards/paytable/RegularSymbolsPage.h"
#include "rewards/paytable/SpecialSymbolsPage.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

// The top-level map of a JSON file; false when the file is missing, empty or not a JSON map.
bool readMap(const std::string& path, engine::ValueMap& map) {
    const std::string text = engine::FileUtils::getInstance()->readText(path);
    if (text.empty()) {
        return false;
    }
    engine::Value value = CommonModuleUtils::convertDocumentToCObject(text.c_str());
    if (!value.isMap()) {
        return false;
    }
    // The caller's map is written only on success; a failed read leaves it as it was. The value is
    // a local about to go away, so its map is moved and not copied.
    map = std::move(value.asValueMap());
    return true;
}

void log(const std::string& line) { AnalyticsHandler::postCrashlyticsCustomLog(line); }

}  // namespace

PayTablePopup* PayTablePopup::create(const std::string& levelPath, float rewardMultiplier) {
    engine::RefPtr<PayTablePopup> popup = NodeCreation::adopt(new (std::nothrow) PayTablePopup());
    if (!popup || !popup->init(levelPath, rewardMultiplier)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

bool PayTablePopup::init(const std::string& levelPath, float rewardMultiplier) {
    // The popup base stops the program on a missing scene; a missing pay table only fails.
    if (engine::FileUtils::getInstance()->fullPathFor(kScene).empty() || !BasicPopup::init(kScene)) {
        return false;
    }
    m_levelPath = levelPath;
    m_rewardMultiplier = rewardMultiplier;
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    m_popupNode = RequiredNode::child<engine::Node>(container, "popup");
    engine::Node* upperBase = RequiredNode::child<engine::Node>(m_popupNode, "upperBase");
    initCloseButton(upperBase, "btnClose");
    RequiredNode::child<engine::ui::Button>(upperBase, "btnBack")
        ->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            btnBackClicked(sender, type);
        });
    // The upper bar keeps the design width the pages are laid out for; the popup layer itself
    // already spans the visible area.
    const float designWidth = upperBase->getContentSize().width;
    // A bar without a width would mean a division by zero, so the factor then keeps its default of
    // 1. With a visible width of 1600 and a design width of 1280 it is 1.25, and the bar and all
    // pages are enlarged alike.
    if (designWidth > 0) {
        m_scaleFactor = engine::Director::getInstance()->getVisibleSize().width / designWidth;
    }
    upperBase->setScale(m_scaleFactor);
    if (!initPaytableData(levelPath)) {
        return false;
    }
    std::string error;
    // The record builder gets the test for sprite frames as a function and so needs no access to
    // the cache itself. It answers with no value when the data cannot be used and describes the
    // reason in error, which goes to the log below.
    const std::optional<PayTableRecords> records = PayTableRecords::build(
        m_levelConfigData, m_payTableData, rewardMultiplier,
        [](const std::string& frame) { return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame); }, error);
    if (!records) {
        log("PayTablePopup::init: " + error);
        return false;
    }
    // Misfits are reported but do not stop the popup, unlike an error from build: the pages are
    // still made from the records that came out.
    for (const std::string& misfit : records->misfits) {
        log("PayTablePopup::createPayLinesPage: " + misfit);
    }
    // The calls run from left to right and stop at the first failure. Their order is also the page
    // order, because each one appends to m_pages: special symbols, regular symbols, pay lines, how
    // to play. The pager has to stay last, since it is given that list.
    if (!createSymbolPages(*records) || !createPayLinesPage(*records) || !createHowToPlayPage(*records) ||
        PayTablePager::create(m_popupNode, m_pages) == nullptr) {
        log("PayTablePopup::init: the pages cannot be built from " + std::string(kScene));
        return false;
    }
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void PayTablePopup::btnBackClicked(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType touchType) {
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    closePopupImpl();  // plays the click sound itself
}

bool PayTablePopup::initPaytableData(const std::string& levelPath) {
    // Only the two fixed names inside the caller's level folder are ever read.
    if (!readMap(levelPath + kLevelConfigFile, m_levelConfigData)) {
        log("PayTablePopup::initPaytableData: Levels JSON file contains error.");
        return false;
    }
    if (!readMap(levelPath + kPayTableFile, m_payTableData)) {
        log("PayTablePopup::initPaytableData: Paytable JSON file contains error.");
        return false;
    }
    return true;
}

// The lookup may fail without stopping the program, unlike the RequiredNode lookups in init. A
// missing page is not appended, so m_pages holds no null entries; the callers turn the null result
// into a failed init.
engine::Node* PayTablePopup::addPage(const char* name) {
    engine::Node* page = UIChildCaster::getChildByName<engine::Node>(m_popupNode, name);
    if (page != nullptr) {
        m_pages.push_back(page);
    }
    return page;
}

bool PayTablePopup::createSymbolPages(const PayTableRecords& records) {
    engine::Node* special = addPage("nodeSpecialSymbols");
    // The null check must come first, as the page is built on the node that addPage returned.
    if (special == nullptr || SpecialSymbolsPage::create(special, records.specialSymbols, m_scaleFactor) == nullptr) {
        return false;
    }
    engine::Node* regular = addPage("nodeRegularSymbols");
    return regular != nullptr && RegularSymbolsPage::create(regular, records.payingSymbols, m_scaleFactor) != nullptr;
}

bool PayTablePopup::createPayLinesPage(const PayTableRecords& records) {
    engine::Node* payLines = addPage("nodePayLines");
    return payLines != nullptr && PayLinesPage::create(payLines, records.payLineData, m_scaleFactor) != nullptr;
}

bool PayTablePopup::createHowToPlayPage(const PayTableRecords& records) {
    engine::Node* howToPlay = addPage("nodeHowToPlay");
    return howToPlay != nullptr && HowToPlayPage::create(howToPlay, records.howToPlayRows, m_scaleFactor) != nullptr;
}
