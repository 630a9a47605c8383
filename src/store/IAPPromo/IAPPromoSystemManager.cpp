/*
 * Holds one manager per usable promotion row and answers which of them may be shown now. Rows come
 * from a local table, are parsed and filtered, and are keyed by lower-cased name; the backend's
 * answer goes to the cache file and leaves the map alone. Within a run, data flows from the table
 * into the managers, then shop items reach them through validatePromotions, and the queries walk
 * the map in key order and return the first match or null. The session-end event is passed on to
 * the managers in the same way.
 */
#include "store/IAPPromo/IAPPromoSystemManager.h"

#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ParseHandler.h"
#include "store/IAPPromo/IAPPromoModel.h"
#include "store/IAPPromo/IAPPromoParser.h"
#include "store/IAPPromoManager.h"
#include "store/PurchaseShopHandler.h"
#include "store/ShopItemModel.h"

namespace {

constexpr const char* kLogTag = "IAPPromoSystemManager";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

}  // namespace

IAPPromoSystemManager::IAPPromoSystemManager() { addSearchPath(); }

// The listener's callback holds `this`, so it must not outlive the registry. The director is
// tested too, for a shutdown in which it is gone before the store.
IAPPromoSystemManager::~IAPPromoSystemManager() {
    if (m_sessionListener != nullptr && engine::Director::getInstance() != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_sessionListener);
    }
}

void IAPPromoSystemManager::listenForNewSessions() {
    // Heard from the first table on: a registry that never held promotions has no session to
    // start again, and a store made only to be asked leaves nothing registered behind.
    if (m_sessionListener != nullptr) {
        return;
    }
    m_sessionListener = engine::CustomEventListener::create(EventNames::PROMO_LIMIT_SESSION_ENDED,
                                                            [this](engine::CustomEvent*) { refreshSessions(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_sessionListener, 1);
}

void IAPPromoSystemManager::addSearchPath() const {
    std::vector<std::string> paths = files()->getSearchPaths();
    // Appended at the end, so the paths already listed keep their place ahead of it.
    // loadLocalParseConfiguration finds the shipped table through this entry, by its bare file
    // name.
    paths.push_back(std::string(PurchaseShopHandler::kResourcesFolder) + "/Configs");
    files()->setSearchPaths(paths);
}

std::string IAPPromoSystemManager::cachedTablePath() {
    return files()->getWritablePath() + IAPPromoManager::kPromotionFolder + kTableName + ".plist";
}

// The local read is finished before the backend is asked, so an answer that rewrites the cache
// cannot change the table of this run.
void IAPPromoSystemManager::initialize() {
    loadLocalParseConfiguration(kTableName);
    ParseHandler::getParseClassData(kTableName, this, kRowLimit);
}

void IAPPromoSystemManager::loadLocalParseConfiguration(const std::string& tableName) {
    const std::string cached = cachedTablePath();
    if (files()->fileExists(cached)) {
        const engine::ValueMap document = files()->readValueMap(cached);
        const auto results = document.find(ParseHandler::kResultsKey);
        if (results != document.end() && results->second.isVector()) {
            loadParseLocalConfiguration(tableName, results->second.asValueVector());
            return;
        }
        // Out of the way of every later start, kept for a look; the shipped table serves.
        engine::log(engine::LogLevel::Error, kLogTag, "%s is no promotion table: set aside", cached.c_str());
        // When the rename fails the file is deleted instead, or the same bad cache would be met
        // again at the next start.
        if (!files()->renameFile(cached, cached + ".bad")) {
            files()->removeFile(cached);
        }
    }
    const std::string shipped = tableName + ".plist";
    // With neither table at hand, the registry and the session listener stay as they were.
    if (!files()->fileExists(shipped)) {
        return;
    }
    const engine::ValueMap document = files()->readValueMap(shipped);
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results != document.end() && results->second.isVector()) {
        loadParseLocalConfiguration(tableName, results->second.asValueVector());
    }
}

void IAPPromoSystemManager::loadParseLocalConfiguration(const std::string& tableName, const engine::ValueVector& rows) {
    listenForNewSessions();
    m_promotions.clear();
    for (const engine::Value& row : rows) {
        if (!row.isMap()) {
            engine::log(engine::LogLevel::Error, kLogTag, "%s: a row that is no dictionary skipped", tableName.c_str());
            continue;
        }
        auto model = std::make_shared<IAPPromoModel>();
        IAPPromoParser::parseAndMakeIAPPRomoModel(row, model);
        // Rows without a known type and offer end here, ahead of the erase below, so a row that is
        // dropped does not push out an earlier good one of the same name.
        if (model->m_type == IAPPromoType::UNDEFINED || model->m_offer == IAPPromoOffer::NONE) {
            continue;
        }
        const std::string key = CommonModuleUtils::toLower(model->m_name);
        // A later row of the same name replaces the earlier one, manager and all.
        m_promotions.erase(key);
        // The key had to be taken from the model before this move empties the pointer. emplace
        // alone would keep an existing entry, hence the erase first.
        m_promotions.emplace(key, std::make_shared<IAPPromoManager>(std::move(model)));
    }
}

void IAPPromoSystemManager::parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) {
    // The registry stays as it is; the table takes effect at the next start.
    const engine::ValueMap& document = value.asValueMap();
    const auto results = document.find(ParseHandler::kResultsKey);
    // The same shape the loader asks for at the next start; a refused answer leaves the earlier
    // cache in place.
    if (!value.isMap() || results == document.end() || !results->second.isVector()) {
        engine::log(engine::LogLevel::Error, kLogTag, "remote %s table refused: no \"results\" array",
                    tableName.c_str());
        return;
    }
    writeParseDataToDocument(tableName + ".plist", document);
}

void IAPPromoSystemManager::parseDataRetrievedFailed(const std::string& /*error*/) {
    // The cached or shipped table stays in use.
}

bool IAPPromoSystemManager::writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& value) const {
    const std::string folder = files()->getWritablePath() + IAPPromoManager::kPromotionFolder;
    ContextLogManager::getInstance()->postWriteToFileLogs(fileName);
    // The folder has to exist before the write; when it cannot be made, the write is not tried.
    if (!files()->createDirectory(folder) || !files()->writeValueMap(value, folder + fileName)) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", fileName.c_str());
        return false;
    }
    return true;
}

void IAPPromoSystemManager::validatePromotions(const std::vector<ShopItemModel>& shopItems) {
    std::map<std::string, ShopItemModel> byObjectId;
    for (const ShopItemModel& item : shopItems) {
        // Indexed once for all promotions; of two items with the same object id the later one
        // counts.
        byObjectId[item.m_objectId] = item;
    }
    for (const auto& [name, promotion] : m_promotions) {
        promotion->validateStoreItems(byObjectId);
    }
}

void IAPPromoSystemManager::refreshSessions() {
    for (const auto& [name, promotion] : m_promotions) {
        promotion->refreshSession();
    }
}

std::shared_ptr<IAPPromoManager> IAPPromoSystemManager::getActiveTimeLimitedIAPPromotion() const {
    for (const auto& [name, promotion] : m_promotions) {
        if (promotion->isPromotionTimeLimited() && promotion->isFirstTimePromotion() &&
            promotion->isPromotionActive()) {
            return promotion;
        }
    }
    return nullptr;
}

std::shared_ptr<IAPPromoManager> IAPPromoSystemManager::getActiveLowCoinPromotion() const {
    for (const auto& [name, promotion] : m_promotions) {
        if (promotion->isLowCoinsPromotion() && promotion->m_isStoreItemsValidated && promotion->canShowPromotion()) {
            return promotion;
        }
    }
    return nullptr;
}

std::shared_ptr<IAPPromoManager> IAPPromoSystemManager::getIapPromotionWithName(const std::string& name) const {
    // The keys were lower-cased the same way at loading, so "Summer" finds "summer"; an unknown
    // name gives null.
    const auto found = m_promotions.find(CommonModuleUtils::toLower(name));
    return found != m_promotions.end() ? found->second : nullptr;
}
