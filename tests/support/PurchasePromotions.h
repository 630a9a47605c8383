#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/services/Value.h"
#include "store/IAPPromo/IAPPromoSystemManager.h"
#include "store/IAPPromoManager.h"
#include "store/PurchaseShopHandler.h"

namespace test_support {

// One "IAPPromo" row: a first-time "price" promotion named `name` over two catalogue ids, with
// free limits, changed by the members given.
inline engine::ValueMap promotionRow(const std::string& name,
                                     std::initializer_list<std::pair<const std::string, engine::Value>> changes = {}) {
    engine::ValueMap row{{"objectId", engine::Value("id" + name)},
                         {"Name", engine::Value(name)},
                         {"Type", engine::Value("firsttime")},
                         {"Offer", engine::Value("price")},
                         {"IAP1", engine::Value("coinsPackMedium")},
                         {"IAP2", engine::Value("coinsPackSmall")},
                         {"LimitDay", engine::Value(100)},
                         {"LimitSession", engine::Value(100)}};
    for (const auto& [key, value] : changes) {
        row[key] = value;
    }
    return row;
}

// The store's registry rebuilt from these rows, as a start-up reads them.
inline IAPPromoSystemManager* loadPromotions(std::initializer_list<engine::ValueMap> rows) {
    engine::ValueVector table;
    for (const engine::ValueMap& row : rows) {
        table.emplace_back(row);
    }
    IAPPromoSystemManager* promotions = PurchaseShopHandler::getInstance()->getIAPPromoSystemManager();
    promotions->loadParseLocalConfiguration(IAPPromoSystemManager::kTableName, table);
    return promotions;
}

// A time-limited first-time promotion of that length, activated now, its items found.
inline std::shared_ptr<IAPPromoManager> runningDeal(const std::string& name, int minutes) {
    std::shared_ptr<IAPPromoManager> promotion =
        loadPromotions({promotionRow(name, {{"Timer", engine::Value(minutes)}})})->getIapPromotionWithName(name);
    promotion->activatePromotion();
    promotion->m_isStoreItemsValidated = true;
    return promotion;
}

}  // namespace test_support
