/*
 * Sends installation queries to the Java part and hands its answers to the callbacks stored for
 * them. A query stores its callback in the singleton, which also makes sure the answer selectors
 * are registered, and then sends a message; the matching Status method later unpacks the
 * dictionary and calls back. The file also starts the cross-promotion module and owns one
 * reference to its manager, from which the list of promoted games is read. Until initialize() has
 * made that manager, the game list is empty and the all-games queries ask about no package.
 */
#include "ads/InstallationDetection/InstallationDetectionHandler.h"

#include <utility>

#include "ads/InstallationDetection/InstallationDetectionManager.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ResolutionSelector.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "services/bridge/NDKHelper.h"

namespace {

constexpr const char* kLogTag = "InstallationDetection";
constexpr const char* kPackageNamesKey = "packageNames";

// Wraps the names in the dictionary shared by the queries that ask about several packages: one
// member holding a list of strings, in the order given.
engine::Value packageList(const std::vector<std::string>& packageNames) {
    engine::ValueVector names;
    for (const std::string& name : packageNames) {
        names.push_back(engine::Value(name));
    }
    return engine::Value(engine::ValueMap{{kPackageNamesKey, engine::Value(std::move(names))}});
}

// The Java part answers with a dictionary; anything else is not an answer.
const engine::ValueMap* answerOf(const engine::Value& payload, const char* callback) {
    if (payload.isMap()) {
        return &payload.asValueMap();
    }
    engine::log(engine::LogLevel::Warn, kLogTag, "%s: an answer that is not a dictionary is ignored", callback);
    return nullptr;
}

// Gives null for a missing key, so that each answer method can choose its own default. The pointer
// leads into the map and is valid only as long as the map's entry is.
const engine::Value* member(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

}  // namespace

// --- Life cycle -----------------------------------------------------------------------------------

InstallationDetectionHandler* InstallationDetectionHandler::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

void InstallationDetectionHandler::destroyInstance() {
    if (hasInstance()) {
        // Removed before the instance goes: the selectors call getInstance(), so an answer
        // arriving later would otherwise create the handler anew.
        NDKHelper::removeSelectorsInGroup(kSelectorGroup);
    }
    Singleton<InstallationDetectionHandler>::destroyInstance();
}

InstallationDetectionHandler::~InstallationDetectionHandler() {
    if (m_manager != nullptr) {
        // A transfer still on its way keeps the manager a while; it answers nobody.
        m_manager->stop();
        m_manager->release();
        m_manager = nullptr;
    }
}

bool InstallationDetectionHandler::init() {
    NDKHelper::removeSelectorsInGroup(kSelectorGroup);  // registered once however often made
    // The selectors capture nothing and look the handler up when an answer arrives, so none of
    // them holds a pointer to a destroyed handler.
    NDKHelper::addSelector(
        kSelectorGroup, "isGameInstalledStatus",
        [](engine::Node*, engine::Value payload) { getInstance()->isGameInstalledStatus(payload); }, nullptr);
    NDKHelper::addSelector(
        kSelectorGroup, "numberOfGameInstalledStatus",
        [](engine::Node*, engine::Value payload) { getInstance()->numberOfGameInstalledStatus(payload); }, nullptr);
    NDKHelper::addSelector(
        kSelectorGroup, "checkListOfGameInstalledStatus",
        [](engine::Node*, engine::Value payload) { getInstance()->checkListOfGameInstalledStatus(payload); }, nullptr);
    NDKHelper::addSelector(
        kSelectorGroup, "checkAllGamesInstalledStatus",
        [](engine::Node*, engine::Value payload) { getInstance()->checkAllGamesInstalledStatus(payload); }, nullptr);
    return true;
}

void InstallationDetectionHandler::initialize() {
    InstallationDetectionHandler* handler = getInstance();
    if (handler->m_manager != nullptr) {
        return;  // started already: one manager for the run
    }
    addSearchPaths();
    CommonModuleUtils::setupJavaModule(kJavaClass, "initialize", false);
    handler->m_manager = InstallationDetectionManager::create();
    if (handler->m_manager == nullptr) {
        return;
    }
    // create() returns an autoreleased object; this reference keeps the manager for the run and is
    // given back in the destructor.
    handler->m_manager->retain();
    handler->m_manager->initialize();
    // Brought up last, when the manager is already stored and has tried to read its start-up
    // configuration, so the games list can be read through this class from here on.
    MoreGamesHandler::getInstance();
}

void InstallationDetectionHandler::addSearchPaths() {
    const std::string folder = ResolutionSelector::getModuleResolutionFolder();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Appended after the existing paths, so a file of the same name found there is preferred, and
    // the folder for the current resolution comes before the module's common folder.
    paths.push_back(std::string(kResourcesFolder) + "/" + folder);
    paths.push_back(kResourcesFolder);
    files->setSearchPaths(paths);
}

// --- Queries --------------------------------------------------------------------------------------

void InstallationDetectionHandler::checkIsGameInstalled(const std::string& packageName, SingleCallback callback) {
    // Stored before the message is sent, so that an answer finds its callback however soon it
    // comes. A callback still waiting from an earlier query is replaced and will not be called for
    // it.
    getInstance()->m_singleCallback = std::move(callback);
    sendMessageWithParams("isGameInstalled", engine::Value(engine::ValueMap{{kPackageNameKey, engine::Value(packageName)}}),
                          kJavaReceiver);
}

void InstallationDetectionHandler::checkNumerOfGameInstalled(const std::vector<std::string>& packageNames,
                                                             CountCallback callback) {
    getInstance()->m_countCallback = std::move(callback);
    sendMessageWithParams("checkNumerOfGameInstalled", packageList(packageNames), kJavaReceiver);
}

void InstallationDetectionHandler::checkListOfGameInstalled(const std::vector<std::string>& packageNames,
                                                            ListCallback callback) {
    getInstance()->m_listCallback = std::move(callback);
    sendMessageWithParams("checkListOfGameInstalled", packageList(packageNames), kJavaReceiver);
}

void InstallationDetectionHandler::getAllGamesInstallStatus(AllGamesCallback callback) {
    // The same order as in the other queries. With an empty games list the message still goes out,
    // with an empty list of packages.
    getInstance()->m_allGamesCallback = std::move(callback);
    sendMessageWithParams("checkAllGamesInstalled", packageList(gamePackages()), kJavaReceiver);
}

void InstallationDetectionHandler::checkNumberOfGameInstalled(CountCallback callback) {
    checkNumerOfGameInstalled(gamePackages(), std::move(callback));
}

std::vector<std::string> InstallationDetectionHandler::gamePackages() {
    std::vector<std::string> packages;
    for (const engine::Value& game : getGamesData()) {
        const engine::Value* scheme = member(game.asValueMap(), InstallationDetectionManager::kGameUrlSchemeKey);
        // A game without a URL scheme adds an empty string instead of being left out, so the
        // result has one entry for each game, at the same index. Reading each game as a dictionary
        // relies on the manager, which drops other records when it applies a configuration.
        packages.push_back(scheme != nullptr ? scheme->asString() : std::string());
    }
    return packages;
}

// --- Answers --------------------------------------------------------------------------------------

void InstallationDetectionHandler::isGameInstalledStatus(const engine::Value& payload) {
    const engine::ValueMap* answer = answerOf(payload, "isGameInstalledStatus");
    if (answer == nullptr || !m_singleCallback) {
        return;
    }
    const engine::Value* installed = member(*answer, "isInstalled");
    const engine::Value* package = member(*answer, kPackageNameKey);
    // A missing flag counts as not installed and a missing package name is passed as empty text.
    // The callback is called where it is stored and is not cleared, so a further answer reaches it
    // too.
    m_singleCallback(installed != nullptr && installed->asBool(), package != nullptr ? package->asString() : "");
}

void InstallationDetectionHandler::numberOfGameInstalledStatus(const engine::Value& payload) {
    const engine::ValueMap* answer = answerOf(payload, "numberOfGameInstalledStatus");
    if (answer == nullptr || !m_countCallback) {
        return;
    }
    const engine::Value* count = member(*answer, "numberOfGamesInstalled");
    // An answer without the count is reported as 0 games; the callback still hears it.
    m_countCallback(count != nullptr ? count->asInt() : 0);
}

void InstallationDetectionHandler::checkListOfGameInstalledStatus(const engine::Value& payload) {
    const engine::ValueMap* answer = answerOf(payload, "checkListOfGameInstalledStatus");
    if (answer == nullptr || !m_listCallback) {
        return;
    }
    std::map<std::string, bool> installed;
    // The answer's keys are the package names themselves, so {"a": true, "b": false} becomes the
    // same two pairs.
    for (const auto& [package, value] : *answer) {
        installed[package] = value.asBool();
    }
    // Taken out first: the callback may ask again.
    ListCallback callback = std::move(m_listCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. This has to
    // come before the call: clearing afterwards would wipe a callback stored by a new query made
    // inside it.
    m_listCallback = nullptr;
    callback(installed);
}

void InstallationDetectionHandler::checkAllGamesInstalledStatus(const engine::Value& payload) {
    const engine::ValueMap* answer = answerOf(payload, "checkAllGamesInstalledStatus");
    if (answer == nullptr || !m_allGamesCallback) {
        return;
    }
    std::map<std::string, std::map<std::string, bool>> status;
    for (const auto& [package, flags] : *answer) {
        // The entry is made before its flags are read, so a package with no flags still appears,
        // with an empty map.
        std::map<std::string, bool>& packageFlags = status[package];
        for (const auto& [flag, value] : flags.asValueMap()) {
            packageFlags[flag] = value.asBool();
        }
    }
    AllGamesCallback callback = std::move(m_allGamesCallback);
    // Emptied before the call for the same reason as the list callback: a query made inside it
    // stores its own.
    m_allGamesCallback = nullptr;
    callback(status);
}

// --- The promoted games ---------------------------------------------------------------------------

int InstallationDetectionHandler::getTotalNumberOfGame() { return static_cast<int>(getGamesData().size()); }

const engine::ValueVector& InstallationDetectionHandler::getGamesData() {
    // The function returns a reference, so the empty list has to outlive the call.
    static const engine::ValueVector kNoGames;
    InstallationDetectionManager* manager = getManager();
    return manager != nullptr ? manager->getGamesData() : kNoGames;
}

bool InstallationDetectionHandler::shouldShowMoreGames() {
    InstallationDetectionManager* manager = getManager();
    return manager != nullptr && manager->shouldShowMoreGames();
}

std::string InstallationDetectionHandler::getOutputResourcePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + InstallationDetectionManager::kOutputFolder;
}

// Creates and registers the handler if there is none yet, but not the manager; that is left to
// initialize(), so callers check for null.
InstallationDetectionManager* InstallationDetectionHandler::getManager() { return getInstance()->m_manager; }
