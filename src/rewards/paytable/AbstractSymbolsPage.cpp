/*
 * Fills the rows of a symbols page: a picture scaled into its panel, and a block of count and
 * value lines copied from one line made in the editor. addPayouts sets the block's height to the
 * number of lines, payoutsExcess measures how far that goes beyond the bounds node, and growHeight
 * adds such an amount to a named node. So addPayouts has to run before payoutsExcess says anything
 * about the filled block.
 */
#include "rewards/paytable/AbstractSymbolsPage.h"

#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ListView.h"
#include "rewards/paytable/SymbolData.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

// The copy joins the model's own parent under a new name, so it can be found by name and starts at
// the model's position. Null when there is no such widget.
engine::ui::Widget* cloneNamed(engine::Node* parent, const std::string& name, const std::string& cloneName) {
    auto* model = UIChildCaster::getChildByName<engine::ui::Widget>(parent, name);
    if (model == nullptr) {
        return nullptr;
    }
    engine::ui::Widget* copy = model->clone();
    copy->setName(cloneName);
    parent->addChild(copy);
    return copy;
}

}  // namespace

void AbstractSymbolsPage::autoLayoutScroller() {
    AbstractPayTablePage::autoLayoutScroller();
    // The base call has just decided whether the slider is needed. Without one beside it, the list
    // moves to the middle of the visible width.
    if (!m_slider->isVisible()) {
        m_listView->setPositionX(engine::Director::getInstance()->getVisibleSize().width / 2);
    }
}

void AbstractSymbolsPage::addImage(engine::Node* row, const std::string& image) const {
    engine::Node* panel = UIChildCaster::getChildByName<engine::Node>(row, "imagePanel");
    engine::Sprite* picture = engine::Sprite::createFromFrameName(image);
    if (panel == nullptr || picture == nullptr) {
        return;
    }
    const engine::Size size = picture->getContentSize();
    // An empty picture would divide by zero in the scale below, so it is logged and the panel
    // stays empty.
    if (size.width * size.height <= FLT_EPSILON) {
        AnalyticsHandler::postCrashlyticsCustomLog("AbstractSymbolsPage::addImage: Image Width and Height should not be 0");
        return;
    }
    const engine::Size box = panel->getContentSize();
    picture->setName(image);
    // The smaller ratio fits the whole picture in and keeps its proportions: 200 x 100 in a box of
    // 100 x 80 takes 0.5 rather than 0.8 and shows as 100 x 50.
    picture->setScale(std::min(box.width / size.width, box.height / size.height));
    picture->setPosition(box.width / 2, box.height / 2);
    panel->addChild(picture);
}

void AbstractSymbolsPage::addPayouts(engine::Node* payoutsNode, const SymbolData& symbol, bool showFreeSpins) const {
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        UIChildCaster::getChildByName<engine::ui::BitmapText>(payoutsNode, "txtPays"),
        showFreeSpins ? "paytable_txt_free_spins" : "paytable_txt_pays", false);
    engine::Node* block = UIChildCaster::getChildByName<engine::Node>(payoutsNode, "payoutsBlock");
    if (block == nullptr) {
        return;
    }
    const auto& entries = showFreeSpins ? symbol.freeSpins : symbol.payouts;
    // The block's editor height is the height of one line. It is read before the block grows
    // below, so the node must not have been filled before: a second call would take the height of
    // all the lines for that of one.
    const int lineHeight = static_cast<int>(block->getContentSize().height);
    // The lowest count takes the editor's own line at the bottom; each higher count a copy of
    // that line, with its bounds, one line further up.
    const auto lineLabel = [&](const std::string& stem, int line) -> engine::ui::BitmapText* {
        if (line == 1) {
            return UIChildCaster::getChildByName<engine::ui::BitmapText>(block, stem + "1");
        }
        const float shift = static_cast<float>(lineHeight * (line - 1));
        engine::ui::Widget* bounds = cloneNamed(block, stem + "1Bounds", stem + std::to_string(line) + "Bounds");
        engine::ui::Widget* label = cloneNamed(block, stem + "1", stem + std::to_string(line));
        for (engine::ui::Widget* copy : {bounds, label}) {
            if (copy != nullptr) {
                copy->setPositionY(copy->getPositionY() + shift);
            }
        }
        // Null when the label was not found or is no bitmap text; the null is kept in the list so
        // that the line numbers still match the entries.
        return dynamic_cast<engine::ui::BitmapText*>(label);
    };
    // Every copy is made before any text is fitted, so each starts from the editor's scale.
    std::vector<std::pair<engine::ui::BitmapText*, engine::ui::BitmapText*>> lines;
    // The test decrements i, so the unsigned index stops at 0 without wrapping. With three entries
    // i takes 2, 1, 0 and the lines made are 1, 2, 3.
    for (size_t i = entries.size(); i-- > 0;) {
        const int line = static_cast<int>(entries.size() - i);
        lines.emplace_back(lineLabel("textMultiply", line), lineLabel("textPay", line));
    }
    for (size_t line = 0; line < lines.size(); ++line) {
        // Lines are stored from the bottom up and entries are read from the end: with three
        // entries, lines[0] takes entries[2] and lines[2] takes entries[0].
        const SymbolData::CountedValue& entry = entries[entries.size() - 1 - line];
        CommonModuleUtils::setCaptionAndFitBounds(lines[line].first, TextUtils::formatWithCommas(entry.first, 0) + "x",
                                                  false);
        CommonModuleUtils::setCaptionAndFitBounds(lines[line].second, TextUtils::formatWithCommas(entry.second, 0),
                                                  false);
    }
    // Four lines of 30 make a block 120 high, and no entries make it 0 high.
    block->setContentSize(
        engine::Size(block->getContentSize().width, static_cast<float>(lineHeight) * static_cast<float>(entries.size())));
}

// A block of 120 over bounds of 90 gives 30. A block that fits, or a missing node, gives 0, so the
// result is never negative; a fraction is cut off.
int AbstractSymbolsPage::payoutsExcess(const engine::Node* payoutsNode) {
    const auto* block = UIChildCaster::getChildByName<engine::Node>(payoutsNode, "payoutsBlock");
    const auto* bounds = UIChildCaster::getChildByName<engine::Node>(payoutsNode, "payoutsBlockBounds");
    if (block == nullptr || bounds == nullptr) {
        return 0;
    }
    const float difference = block->getContentSize().height - bounds->getContentSize().height;
    return difference > 0 ? static_cast<int>(difference) : 0;
}

// Adds to the present height, so repeated calls on the same node add up. A name that is not found
// is skipped, and the width stays as it was.
void AbstractSymbolsPage::growHeight(engine::Node* parent, const std::string& name, float excess) {
    if (auto* node = UIChildCaster::getChildByName<engine::Node>(parent, name)) {
        const engine::Size size = node->getContentSize();
        node->setContentSize(engine::Size(size.width, size.height + excess));
    }
}
