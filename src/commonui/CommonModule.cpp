/*
 * Runs the start-up chain of the common UI and answers app-wide questions through static methods
 * that reach one shared instance. initialize fixes the order: search paths first, then images and
 * their sheets, texts, the Java call, the install time and finally the settings. A start-up
 * texture passes through imageLoadedCallback, which registers its sheet and pins the frames until
 * the instance is destroyed; level textures are only registered. The install time and the version
 * checker are filled in on first use and then kept, while the settings are read anew at each call.
 */
#include "commonui/CommonModule.h"

#include <charconv>
#include <cmath>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "services/config/ConfigurationStorageHandler.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Loaded synchronously during start-up; their frames stay resident for the app's life.
constexpr const char* kStartupImages[] = {
    "CommonResource8.png",  "CommonResource9.png",  "CommonResource10.png", "CommonResource13.png",
    "CommonResource14.png", "CommonResource15.png", "CommonResource16.png", "CommonResource17.png",
    "CommonResource18.png", "misc-img/AT_4360_mask.png",
};

// Reloaded in the background while a level loads.
constexpr const char* kLevelImages[] = {
    "CommonResource11.png", "CommonResource12.png", "CommonResource14.png", "CommonResource8.png",
    "CommonResource9.png",  "CommonResource10.png", "CommonResource13.png", "CommonResource15.png",
    "CommonResource16.png", "CommonResource17.png", "CommonResource18.png",
};

// "dir/CommonResource8.png" gives "CommonResource8.plist".
std::string sheetNameFor(const std::string& imagePath) {
    // The folder is cut off before the dot is looked for, so a dot in a folder name does no harm.
    // "misc-img/AT_4360_mask.png" gives "AT_4360_mask.plist"; a name without a dot just gets the
    // ending added.
    const size_t slash = imagePath.rfind('/');
    std::string name = slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name + ".plist";
}

// Registers the frames of the texture's sheet; the sheet's name when it is found, else "".
std::string registerSheetOf(engine::Texture* texture) {
    const std::string sheet = sheetNameFor(texture->getPath());
    // Looking the file up first turns a missing sheet into a warning that names the image, and the
    // cache is not asked to load it.
    if (engine::FileUtils::getInstance()->fullPathFor(sheet).empty()) {
        engine::log(engine::LogLevel::Warn, "CommonModule", "no sheet %s for %s", sheet.c_str(),
                    texture->getPath().c_str());
        return std::string();
    }
    // A sheet that exists but cannot be registered also gives "", so callers need to test just one
    // thing.
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(sheet, texture->getPath())) {
        return std::string();
    }
    return sheet;
}

}  // namespace

CommonModule* CommonModule::getInstance() {
    if (!hasInstance()) {
        // init runs only in the call that creates the instance, and its result is not used.
        createInstance()->init();
    }
    return existingInstance();
}

CommonModule::~CommonModule() {
    // Each entry stands for one retain made in imageLoadedCallback. A frame listed twice was
    // retained twice, so one release per entry balances.
    for (engine::SpriteFrame* frame : m_pinnedFrames) {
        frame->release();
    }
}

bool CommonModule::initialize() {
    // The folders must be in place before the next steps, which name images, sheets and the
    // language file without the common folders.
    addSearchPath();
    preLoadCommonGraphics();
    setupLocalization();
    setupEasyNDK();
    configureGameInstallTime();
    getInstance()->m_gameCommonSettings.initialize();
    return true;
}

void CommonModule::addSearchPath() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // The folders go behind the paths already set, which keep their places. Each call appends all
    // five again, so this belongs in start-up once.
    paths.push_back("ModuleCommonResources/CSB");
    paths.push_back("ModuleCommonResources/" + ResolutionSelector::getResultionString());
    paths.push_back("ModuleCommonResources");
    paths.push_back("ModuleCommonResources/ModuleCommonFiles");
    paths.push_back("ModuleCommonResources/particles");
    files->setSearchPaths(paths);
}

void CommonModule::preLoadCommonGraphics() {
    for (const char* image : kStartupImages) {
        // An image that fails to load arrives in the callback as null and is skipped there; the
        // loop goes on with the next one.
        imageLoadedCallback(engine::TextureCache::getInstance()->addImage(image));
    }
}

void CommonModule::imageLoadedCallback(engine::Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    const std::string sheet = registerSheetOf(texture);
    if (sheet.empty()) {
        return;
    }
    // The sheet is read a second time here because registering it does not hand back the frame
    // names, and those are needed to fetch and pin each frame.
    const engine::ValueMap document = engine::FileUtils::getInstance()->readValueMap(sheet);
    const auto frames = document.find("frames");
    if (frames == document.end()) {
        return;
    }
    CommonModule* module = getInstance();
    for (const auto& [name, frameData] : frames->second.asValueMap()) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrame(name)) {
            // The retain and the push_back belong together: the list is what the destructor uses
            // to give the references back.
            frame->retain();
            module->m_pinnedFrames.push_back(frame);
        }
    }
}

void CommonModule::preLoadLevelGraphics() {
    for (const char* image : kLevelImages) {
        // Uses registerSheetOf and not imageLoadedCallback, so m_pinnedFrames does not grow with
        // every level. CommonResource11 and 12 are not among the start-up images, so this class
        // leaves their frames unpinned.
        engine::TextureCache::getInstance()->addImageAsync(image, [](engine::Texture* texture) {
            if (texture != nullptr) {
                registerSheetOf(texture);
            }
        });
    }
}

void CommonModule::setupLocalization() {
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile("", "localizable");
}

// The last argument selects a call on an instance of the Java class, not a static one. The result
// is dropped, so start-up goes on even when the call fails.
void CommonModule::setupEasyNDK() { CommonModuleUtils::setupEasyNDK(kJavaModuleClass, "initialize", false); }

void CommonModule::configureGameInstallTime() {
    CommonModule* module = getInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string text = store->getString(kGameInstallTimeKey, "");
    int64_t installTime = 0;
    if (!text.empty()) {
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, installTime);
        // from_chars stops at the first character that is not part of the number, so the end has
        // to be checked as well: "1700x" parses as 1700 but leaves the x and is refused. A number
        // too large for 64 bits is refused through the error code.
        if (error != std::errc() || at != end) {
            // A hand-edited value: starting the count again is all that can be done with it.
            engine::log(engine::LogLevel::Warn, "CommonModule", "Stored install time \"%s\" is not a number",
                        text.c_str());
            installTime = 0;
        }
    }
    // An empty key, a stored 0 and an unreadable text all meet here as 0. Only then is the store
    // written, so a valid earlier time is never replaced.
    if (installTime == 0) {
        installTime = static_cast<int64_t>(CommonModuleUtils::getCurrentTimeInSeconds());
        store->setString(kGameInstallTimeKey, std::to_string(installTime));
        store->flush();
    }
    module->m_gameInstallTime = installTime;
}

int64_t CommonModule::getGameInstallTime() {
    CommonModule* module = getInstance();
    // 0 means not read yet. This lets callers ask before initialize has run; the value is then
    // read or created here.
    if (module->m_gameInstallTime == 0) {
        configureGameInstallTime();
    }
    return module->m_gameInstallTime;
}

int CommonModule::getDaysPassedFromInstallation() {
    const double installTime = static_cast<double>(getGameInstallTime());
    // With 200000 seconds passed, 200000 / 86400 is about 2.3 and gives 2. With the clock 100000
    // seconds behind the install time, about -1.16 gives -1.
    return static_cast<int>(std::trunc((CommonModuleUtils::getCurrentTimeInSeconds() - installTime) / kSecondsPerDay));
}

void CommonModule::setWritablePath(const std::string& path) { engine::FileUtils::getInstance()->setWritablePath(path); }

const VersionManager& CommonModule::versionManager() {
    // The checker is built once, so a change to APP_VERSION after the first version question has
    // no effect on it.
    if (!m_versionManager) {
        m_versionManager = std::make_unique<VersionManager>(
            ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION));
    }
    return *m_versionManager;
}

bool CommonModule::isVersionCompatible(const std::string& version) {
    return getInstance()->versionManager().isCompatible(version);
}

std::string CommonModule::getVersion() { return getInstance()->versionManager().getVersion(); }

// This getter and those below pass the question on to the settings object and keep no copy here,
// so a changed setting shows at the next call.
bool CommonModule::isFreeCoinsButtonNeeded() { return getCommonSettings().isFreeCoinsButtonNeeded(); }
bool CommonModule::isAchievementSystemEnabled() { return getCommonSettings().isAchievementSystemEnabled(); }
bool CommonModule::isAchievementCompletePopupEnabled() {
    return getCommonSettings().isAchievementCompletePopupEnabled();
}
bool CommonModule::isForcedFreeSpinEnabled() { return getCommonSettings().isForcedFreeSpinEnabled(); }
bool CommonModule::isRankSystemEnabled() { return getCommonSettings().isRankSystemEnabled(); }
bool CommonModule::isAutoDownloadEnabled() { return getCommonSettings().isAutoDownloadEnabled(); }
// getFileServerPath returns the path whether or not the switch is on, so a non-empty path alone
// does not mean the file server is in use.
bool CommonModule::useFileServer() {
    const GameCommonSettings& settings = getCommonSettings();
    return settings.useFileServer() && !settings.getFileServerPath().empty();
}
int CommonModule::getRankSystemSpinCountMax() { return getCommonSettings().getRankSystemSpinCountMax(); }
int CommonModule::getRankSystemSpinCountMin() { return getCommonSettings().getRankSystemSpinCountMin(); }
const std::string& CommonModule::getMoreGamesPath() { return getCommonSettings().getMoreGamesPath(); }
const std::string& CommonModule::getFBMessengerPath() { return getCommonSettings().getFBMessengerPath(); }
const std::string& CommonModule::getTermsAndConditionsPath() {
    return getCommonSettings().getTermsAndConditionsPath();
}
const std::string& CommonModule::getPrivacyPolicyPath() { return getCommonSettings().getPrivacyPolicyPath(); }
const std::string& CommonModule::getFileServerPath() { return getCommonSettings().getFileServerPath(); }
int CommonModule::getAndroidWatchDogTimer() { return getCommonSettings().getAndroidWatchDogTimer(); }
int CommonModule::getMaxConcurrentTransfers() { return getCommonSettings().getMaxConcurrentTransfers(); }
int64_t CommonModule::getMaxResponseBytes() { return getCommonSettings().getMaxResponseBytes(); }
int64_t CommonModule::getMaxDownloadBytes() { return getCommonSettings().getMaxDownloadBytes(); }
