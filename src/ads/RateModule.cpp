/*
 * Decides once per table load whether the rate prompt may appear in this launch, and shows it on
 * request. Constructing the module reads the local table and runs decide(), then asks for the
 * remote table, whose answer is only stored. The result lives in RateUtils::isRatePopupScheduled,
 * where true means that no prompt may be shown, either because it is not due or because it was
 * already shown. showRatePopup() reads that flag and reports back through the close callback, even
 * when no dialog comes up.
 */
#include "ads/RateModule.h"

#include <cmath>
#include <optional>
#include <utility>

#include "ads/ModuleTable.h"
#include "ads/Rate/RatePopup.h"
#include "core/ConfigurationKeys.h"
#include "engine/services/FileUtils.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"

namespace {
constexpr int64_t kSecondsPerDay = 86400;
}  // namespace

// --- Life cycle ---------------------------------------------------------------------------------

RateModule::RateModule() { getConfigurationsFromParse(); }

RateModule::~RateModule() = default;

void RateModule::initialize() {
    // Construction runs decide() with the count left by the previous launch, and the increment
    // follows. A new version is judged with 1 and stores 2, so with "Session" 3 the third launch
    // is the first to qualify. Each call of initialize() adds a session.
    createInstance();
    RateUtils::setSessionsCount(RateUtils::getSessionsCount() + 1);
}

RateModule* RateModule::getInstance() { return createInstance(); }

void RateModule::destroyInstance() {
    RateUtils::isRatePopupScheduled = false;
    Singleton<RateModule>::destroyInstance();
}

// --- The prompt ---------------------------------------------------------------------------------

bool RateModule::shouldShowRatePopup() { return !RateUtils::isRatePopupScheduled; }

void RateModule::showRatePopup(engine::Node* parent, std::function<void()> onClose) {
    getInstance()->_showRatePopup(parent, std::move(onClose));
}

void RateModule::_showRatePopup(engine::Node* parent, std::function<void()> onClose) {
    m_parent = engine::WeakRef<engine::Node>(parent);
    m_onClose = std::move(onClose);
    if (RateUtils::isRatePopupScheduled || parent == nullptr) {
        ratePopupClosed();
        return;
    }
    if (RatePopup::create(m_rateData, parent, [] {
            // The dialog owns itself and may outlive the module. Without this check getInstance()
            // would build a new module just to report the end.
            if (RateModule::hasInstance()) {
                RateModule::getInstance()->ratePopupClosed();
            }
        }) == nullptr) {
        // A dialog that could not start does not call its callback, so the caller is told here.
        ratePopupClosed();
        return;
    }
    // From now on decide() goes by the waiting days instead of the session count, until the
    // version changes.
    RateUtils::setHasRatePopupDisplayed(true);
    RateUtils::isRatePopupScheduled = true;
}

void RateModule::ratePopupClosed() {
    // Taken out first: the caller may ask for the prompt again from inside its callback.
    std::function<void()> onClose = std::move(m_onClose);
    m_onClose = nullptr;
    if (onClose) {
        onClose();
    }
}

// --- Configuration ------------------------------------------------------------------------------

void RateModule::getConfigurationsFromParse() {
    loadLocalParseConfiguration(kTableName);
    ParseHandler::getParseClassData(kTableName, this, kRowLimit);
}

void RateModule::loadLocalParseConfiguration(const std::string& name) {
    const std::string cached = engine::FileUtils::getInstance()->getWritablePath() + name + ".plist";
    // A cached file that exists but yields no row for this platform falls through to the shipped
    // table. If that fails too, decide() does not run and the flag stays as it was.
    if (engine::FileUtils::getInstance()->fileExists(cached) && loadParseLocalConfiguration(cached)) {
        return;
    }
    loadParseLocalConfiguration(name + ".plist");
}

bool RateModule::loadParseLocalConfiguration(const std::string& path) {
    const std::optional<engine::ValueMap> row = ModuleTable::readPlatformRow(path);
    if (!row) {
        return false;
    }
    m_rateData.m_sessionsRequired = ModuleTable::integerOf(*row, "Session");
    m_rateData.m_daysWait = ModuleTable::integerOf(*row, ModuleTable::kDaysWaitKey);
    decide();
    return true;
}

void RateModule::decide() {
    const std::string version = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION);
    // A changed version starts the count afresh: the rating counts as not done, and the session
    // rule applies again.
    if (version != RateUtils::getLastSessionVersion()) {
        RateUtils::setIsGameRatingDone(false);
        RateUtils::setSessionsCount(1);
        RateUtils::setRateTime();
        RateUtils::setHasRatePopupDisplayed(false);
    }
    RateUtils::setLastSessionVersion(version);

    bool eligible = false;
    if (RateUtils::getIsGameRatingDone()) {
        eligible = false;
    } else if (RateUtils::getHasRatePopupDisplayed()) {
        const double left = static_cast<double>(m_rateData.m_daysWait * kSecondsPerDay) -
                            RateUtils::getResultTimeLeft(RateUtils::getRateTime());
        // With "DaysWait" 3 the wait is 259200 seconds. If getResultTimeLeft() gives 259199.5, the
        // remaining 0.5 truncates to 0 and the prompt is due; at 259199 the remainder is 1 and it
        // is not.
        eligible = std::trunc(left) < 1;
    } else {
        eligible = RateUtils::getSessionsCount() >= m_rateData.m_sessionsRequired;
    }
    RateUtils::isRatePopupScheduled = !eligible;
}

void RateModule::parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) {
    // Read at the next launch: this launch's decision is made.
    if (ModuleTable::isTableAnswer(name, value)) {
        writeParseDataToDocument(name + ".plist", value.asValueMap());
    }
}

// A failed request needs no handling, since the decision rests on the local table alone.
void RateModule::parseDataRetrievedFailed(const std::string& /*error*/) {}

bool RateModule::writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& map) {
    return ModuleTable::write(fileName, map);
}
