#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

struct ShopItemModel;
class IAPPromoManager;

namespace engine {
class EventListener;
}

// The registry of the purchase promotions, owned by the store: the "IAPPromo" table (the cached
// backend answer, else the copy shipped in the store's configuration folder) read once at
// start-up into one manager per accepted row, keyed by the lower-case name and walked in byte
// order of the names. A fresh backend answer is only cached for the next start; a cache that is
// not a table is set aside and the shipped copy used, so a bad download never loses the
// promotions. Every session started anew resets each promotion's session window, heard from the
// first table read on. Main thread only.
class IAPPromoSystemManager : public iParseHandler {
public:
    static constexpr const char* kTableName = "IAPPromo";
    static constexpr int kRowLimit = 100;

    IAPPromoSystemManager();
    ~IAPPromoSystemManager() override;
    IAPPromoSystemManager(const IAPPromoSystemManager&) = delete;
    IAPPromoSystemManager& operator=(const IAPPromoSystemManager&) = delete;

    void addSearchPath() const;
    // The local table now, the backend's for the next start.
    void initialize();
    void loadLocalParseConfiguration(const std::string& tableName);
    // Rebuilds the registry from the rows; rows that are not dictionaries are skipped.
    void loadParseLocalConfiguration(const std::string& tableName, const engine::ValueVector& rows);
    void parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;
    // Atomic: a failed write leaves the earlier cache whole. False when nothing was written.
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& value) const;
    // writable + "IAPPromo/IAPPromo.plist".
    static std::string cachedTablePath();

    // Called with the catalogue once the product list was applied.
    void validatePromotions(const std::vector<ShopItemModel>& shopItems);

    // The first promotion in name order that is time-limited, first-time and active.
    std::shared_ptr<IAPPromoManager> getActiveTimeLimitedIAPPromotion() const;
    // The first low-coins promotion whose items were validated and that may show now.
    std::shared_ptr<IAPPromoManager> getActiveLowCoinPromotion() const;
    // Whatever the letter case of the name.
    std::shared_ptr<IAPPromoManager> getIapPromotionWithName(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<IAPPromoManager>>& getPromotions() const { return m_promotions; }

private:
    void listenForNewSessions();
    void refreshSessions();

    std::map<std::string, std::shared_ptr<IAPPromoManager>> m_promotions;
    engine::EventListener* m_sessionListener = nullptr;
};
