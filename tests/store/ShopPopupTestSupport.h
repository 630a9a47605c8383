/*
 * Gives the shop popup tests a running store and short ways to look into its popups. The fixture
 * starts the store before it runs the scene, and popups opened on that scene are found again as
 * its direct children, by type. Product lists come in through the same Java answers a running
 * store gets, while taps and waits go through the harness. Reward answers land in one shared list,
 * in the order they arrive, so a test can check both their values and their number.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "StoreTestSupport.h"
#include "commonui/CollectPopup.h"
#include "commonui/NormalPopup.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/services/ScratchFolder.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "store/MiniShopUI.h"
#include "store/PurchaseShopUI.h"
#include "store/ShopCellUI.h"

namespace storetest {

// Frames enough for a shop popup (or a popup it opens) to finish appearing or hiding.
constexpr int kSettleFrames = 40;

// The price text comes from std::to_string, which writes six decimals: 4.99f gives "$4.990000",
// not the "$4.99" of a store entry. The object id is the product id behind "object.", so two items
// with different product ids never share one.
inline ShopItemModel shopItem(const std::string& productId, ShopItemRewardType type, float price,
                              int64_t amount = 1000) {
    ShopItemModel item;
    item.m_objectId = "object." + productId;
    item.m_productId = productId;
    item.m_rewardType = type;
    item.m_price = price;
    item.m_priceText = "$" + std::to_string(price);
    item.m_currencyCode = "USD";
    item.m_rewardAmount = amount;
    return item;
}

// The store started on the shipped catalogue in a running scene; every reward answer recorded.
class ShopPopupTest : public StoreTest {
protected:
    using Reward = std::pair<Currency, long long>;

    explicit ShopPopupTest(engine::testing::HarnessOptions options = onResources()) : StoreTest(std::move(options)) {
        startStore();
        scene = harness.runScene();
    }

    // The callback holds a pointer to the fixture and appends without merging, so a popup that
    // answers twice shows up as two entries.
    PurchaseShopHandler::RewardCallback recorder() {
        return [this](Currency currency, long long amount) { rewards.emplace_back(currency, amount); };
    }
    // The shipped catalogue's products arrive from the store.
    static void verifyCatalogue() {
        javaAnswers("onProductRequestSuccess",
                    productList({productEntry("com.vividoza.slots.coins1000", 0.99f, "$0.99"),
                                 productEntry("com.vividoza.slots.coins5000", 4.99f, "$4.99"),
                                 productEntry("com.vividoza.slots.coins25000", 19.99f, "$19.99"),
                                 productEntry("com.vividoza.slots.gems50", 1.99f, "$1.99"),
                                 productEntry("com.vividoza.slots.gems300", 9.99f, "$9.99"),
                                 productEntry("com.vividoza.slots.offer1", 2.99f, "$2.99")}));
    }

    // Looks one level deep and matches by dynamic_cast, so asking for a base class also finds the
    // classes derived from it. The result keeps the order of the children and is empty when
    // nothing matches.
    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // With no match or several, the expectation fails but the test goes on with a null pointer, so
    // check the result before using it where that can happen.
    template <class T>
    T* only() const {
        const auto all = childrenOf<T>(scene);
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? all[0] : nullptr;
    }
    engine::Node* body(ShopUI* shop) { return harness.find("centerContainer/popup", shop->getPopupLayer()); }
    engine::Node* cellRoot(ShopUI* shop, int index) {
        return shop->getCells().at(static_cast<size_t>(index))->getCellNode()->getChildByName("rootNode");
    }
    std::string cellText(ShopUI* shop, int index, const std::string& path) {
        auto* text = harness.findAs<engine::ui::BitmapText>(path, cellRoot(shop, index));
        // A missing label becomes a readable text, so the comparison in the test fails with the
        // path instead of crashing on null.
        return text != nullptr ? text->getString() : "<missing " + path + ">";
    }
    // The tags of the pack icons a cell shows.
    std::vector<int> iconsShown(ShopUI* shop, int index) {
        return iconsShown(shop->getCells().at(static_cast<size_t>(index)));
    }
    std::vector<int> iconsShown(ShopCellUI* cell) {
        std::vector<int> tags;
        for (engine::Node* icon : harness.find("rootNode/allRewardIcons", cell->getCellNode())->getChildren()) {
            // Children with a negative tag do not count as pack icons, and hidden icons are left
            // out.
            if (icon->getTag() >= 0 && icon->isVisible()) {
                tags.push_back(icon->getTag());
            }
        }
        return tags;
    }
    // The product ids of the shown cells, in cell order.
    std::vector<std::string> shownProducts(ShopUI* shop) {
        std::vector<std::string> ids;
        for (ShopCellUI* cell : shop->getCells()) {
            if (cell->isItemVisible()) {
                ids.push_back(cell->getItem().m_productId);
            }
        }
        return ids;
    }
    std::vector<std::unordered_map<std::string, Value>> businessEvents(const std::string& name) const {
        std::vector<std::unordered_map<std::string, Value>> found;
        for (const auto& event : appEvents.events) {
            const auto entry = event.find("event_name");
            // Events without an "event_name" are skipped, and matching ones are copied whole so a
            // test can read their other fields.
            if (entry != event.end() && entry->second.asString() == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    size_t soundsNamed(const std::string& name) {
        size_t count = 0;
        for (const auto& call : harness.audio().calls()) {
            // The slash and the dot pin the whole file name: "win" matches "sfx/win.mp3" but not
            // "sfx/bigwin.mp3" or "sfx/wins.mp3". Only "open" calls count, so later calls on the
            // same sound add nothing.
            count += call.op == "open" && call.file.find("/" + name + ".") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Crash-report lines of lookups that found nothing.
    size_t failedLookups() const {
        const auto lines = javaPart->crashLogLines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), "UIChildCaster::getChildByName"));
    }
    // A missing button ends this helper only. The calling test carries on, since a fatal assertion
    // returns just from the function it stands in.
    void pressButton(ShopUI* shop, const std::string& path) {
        engine::Node* button = harness.find(path, body(shop));
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(harness.tap(button)) << path;
    }
    void buyCell(ShopUI* shop, int index) { EXPECT_TRUE(harness.tap(harness.find("btnBuy", cellRoot(shop, index)))); }

    // A copy of the shipped scene `file` (relative to the resources) with the node `name` renamed,
    // found before the shipped one from now on.
    void withoutNode(const std::string& file, const std::string& name) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string text = files->readText(file);
        ASSERT_FALSE(text.empty()) << file;
        // The quotes are part of the search, so "btn" does not hit "btnBuy". Only the first
        // occurrence in the file is renamed.
        const std::string quoted = "\"" + name + "\"";
        const size_t at = text.find(quoted);
        ASSERT_NE(at, std::string::npos) << name;
        text.replace(at, quoted.size(), "\"" + name + "Gone\"");
        const std::string path = m_variants.path() + "/" + file;
        ASSERT_TRUE(files->createDirectory(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(files->writeText(path, text));
        // Two roots are added because a scene can be asked for by its path from the resources or
        // by its path inside the module folder. With one of them missing, the other form would
        // still load the shipped scene.
        files->addSearchPath(m_variants.path() + "/", true);
        files->addSearchPath(m_variants.path() + "/ModuleInappPurchaseResources/", true);
    }

    engine::Scene* scene = nullptr;
    std::vector<Reward> rewards;

private:
    engine::ScratchFolder m_variants{"shop-scenes"};
};

}  // namespace storetest
