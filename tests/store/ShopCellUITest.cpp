/*
 * Checks a single shop cell, built around the shipped cell scene without the popup that normally
 * holds it. Each test makes an item, lets the cell fill its nodes from it, and then reads those
 * nodes by path: texts, icon, badge, ribbons and shine. The buy button is followed as far as the
 * callback that receives the item. A scene lacking one node shows that the remaining parts are
 * still filled.
 */
#include <gtest/gtest.h>

#include "ShopPopupTestSupport.h"
#include "engine/testing/LogCapture.h"
#include "engine/editor/SceneLoader.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

using namespace storetest;

// Cells wrapped around a scene of the shipped cell, at two popup sizes.
class ShopCellUITest : public ShopPopupTest {
protected:
    ShopCellUI* cellFor(const ShopItemModel& item, int index) {
        // The pack icons come from this sheet, so its frames are loaded before the cell scene is
        // created.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(ShopUI::kPackIconSheet);
        engine::Node* node = engine::SceneLoader::createNode("ModuleInappPurchaseResources/ShopCell.csb");
        EXPECT_NE(node, nullptr);
        scene->addChild(node);
        ShopCellUI* cell = ShopCellUI::create(node, [this](const ShopItemModel& bought) { buys.push_back(bought); });
        // The scene holds only the node, not the cell wrapped around it, so the fixture keeps a
        // reference until the test ends.
        m_kept.emplace_back(cell);
        cell->setupShopCellWithItem(item, index);
        cell->startAnimation();
        return cell;
    }
    // A missing node is reported with its path, but null is still returned, and the callers use
    // the result without a check.
    engine::Node* at(ShopCellUI* cell, const std::string& path) {
        engine::Node* node = harness.find("rootNode/" + path, cell->getCellNode());
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    std::string text(ShopCellUI* cell, const std::string& path) {
        // The cast is unchecked, so the path must name a bitmap text.
        return static_cast<engine::ui::BitmapText*>(at(cell, path))->getString();
    }
    // Uses the bounding box so that the scaling which makes a long text fit is included.
    static float fittedWidth(engine::Node* text) { return text->getBoundingBox().size.width; }

    std::vector<ShopItemModel> buys;

private:
    std::vector<engine::RefPtr<ShopCellUI>> m_kept;
};

TEST_F(ShopCellUITest, ACellShowsItsPackAmountIconBadgeRibbonAndShine) {
    const struct {
        const char* what;
        ShopItemRewardType type;
        int index;
        float freePercent;
        bool bestValue, popular;
        int icon;
        const char* badge;  // null: hidden
        bool shine;
    } cases[] = {
        {"plain coins", ShopItemRewardType::COINS, 0, 0.0f, false, false, 0, nullptr, false},
        {"best value coins", ShopItemRewardType::COINS, 4, 24.6f, true, false, 4, "25%", true},
        {"popular gems", ShopItemRewardType::GEMS, 2, 10.0f, false, true, 8, "10%", true},
        {"plain gems", ShopItemRewardType::GEMS, 5, 0.0f, false, false, 11, nullptr, false},
    };
    // The badge shows the percent rounded to a whole number, so 24.6 gives "25%", and 0 hides it.
    // Gem icons start at 6: index 2 shows icon 8 and index 5 shows icon 11. The shine appears for
    // best value and for popular packs, and not for plain ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShopItemModel item = shopItem("pack", c.type, 4.99f, 1000000);
        item.m_priceText = "%s%n$4.99";  // store text, never a format
        item.m_freePercent = c.freePercent;
        item.m_isBestValue = c.bestValue;
        item.m_isPopular = c.popular;
        ShopCellUI* cell = cellFor(item, c.index);
        EXPECT_EQ(text(cell, "txtRewardAmount"), "1,000,000");
        EXPECT_EQ(text(cell, "txtPrice"), "%s%n$4.99");
        EXPECT_EQ(iconsShown(cell), (std::vector<int>{c.icon}));
        EXPECT_EQ(at(cell, "nodeFreeBadge")->isVisible(), c.badge != nullptr);
        if (c.badge != nullptr) {
            EXPECT_EQ(text(cell, "nodeFreeBadge/txtDiscount"), c.badge);
        }
        EXPECT_EQ(at(cell, "allRewardIcons/ImgBestValue")->isVisible(), c.bestValue);
        EXPECT_EQ(at(cell, "allRewardIcons/ImgMostPopular")->isVisible(), c.popular);
        EXPECT_EQ(at(cell, "shinePanel")->isVisible(), c.shine);
        // Stopping must hide the shine even on a pack that had it running.
        cell->stopAnimation();
        EXPECT_FALSE(at(cell, "shinePanel")->isVisible());
    }
}

TEST_F(ShopCellUITest, TheAmountFitsItsBoundsLessTenPointsEachSide) {
    // Fifteen digits are too wide for the bounds, which forces the text to shrink, and they also
    // need more than 32 bits.
    ShopCellUI* cell = cellFor(shopItem("pack", ShopItemRewardType::COINS, 1.0f, 123456789012345LL), 0);
    const float bounds = at(cell, "txtRewardAmountBounds")->getContentSize().width;
    // The margin counts once for each side. The extra half point leaves room for rounding in the
    // scale.
    EXPECT_LE(fittedWidth(at(cell, "txtRewardAmount")), bounds - 2 * ShopCellUI::kTextMargin + 0.5f);
    EXPECT_LT(at(cell, "txtRewardAmount")->getScaleX(), 1.0f);
}

TEST_F(ShopCellUITest, TheBuyButtonHandsTheCellsItemOnWithAClick) {
    ShopCellUI* cell = cellFor(shopItem("pack", ShopItemRewardType::GEMS, 1.0f, 50), 1);
    EXPECT_TRUE(harness.tap(at(cell, "btnBuy")));
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].m_productId, "pack");
    EXPECT_EQ(soundsNamed("btn-click"), 1u);
}

TEST_F(ShopCellUITest, ACellWithoutItsShineLogsOnceAndShowsTheRest) {
    withoutNode("ModuleInappPurchaseResources/ShopCell.csb", "shinePanel");
    engine::testing::LogCapture log;
    const size_t lookups = failedLookups();
    ShopItemModel item = shopItem("pack", ShopItemRewardType::COINS, 1.0f, 5000);
    // Best value makes the cell want its shine, so that the missing panel really matters.
    item.m_isBestValue = true;
    ShopCellUI* cell = cellFor(item, 1);
    cell->stopAnimation();
    // Setup, start and stop have all run by now with a single failed lookup, so the panel is
    // searched for once and not at every use.
    EXPECT_EQ(failedLookups(), lookups + 1);
    EXPECT_TRUE(log.anyContains("\"shinePanel\""));
    EXPECT_EQ(text(cell, "txtRewardAmount"), "5,000");
}

}  // namespace
