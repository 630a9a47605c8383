#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/services/Value.h"

class InstallationDetectionManager;

// Asks the Java part which of our other games are installed, by package name, and answers through
// callbacks; and is the cross-promotion's start-up: initialize() adds the module's resource folders
// to the search paths, starts the Java module, keeps the configuration and download manager for the
// run and brings up the more-games list. Other code reads the promoted games through it.
//
// One query of each kind waits at a time: a new one replaces the stored callback. The single-app
// and count callbacks stay stored after their answer; the list and all-games callbacks are used once.
class InstallationDetectionHandler : public Singleton<InstallationDetectionHandler> {
public:
    using SingleCallback = std::function<void(bool installed, std::string packageName)>;
    using CountCallback = std::function<void(int count)>;
    using ListCallback = std::function<void(const std::map<std::string, bool>&)>;
    using AllGamesCallback = std::function<void(const std::map<std::string, std::map<std::string, bool>>&)>;

    static constexpr const char* kJavaReceiver = "ndk-receiver-installationdetection-module";
    static constexpr const char* kSelectorGroup = "InstallationDetectionSelector";
    static constexpr const char* kJavaClass = "com/modules/installationdetection/ModuleInstallationDetection";
    static constexpr const char* kResourcesFolder = "ModuleInstallationDetectionResources";
    // The package of a query and of "launchApp".
    static constexpr const char* kPackageNameKey = "packageName";
    // The flags of the all-games answer, per package.
    static constexpr const char* kIsInstalledKey = "kIsInstalled";
    static constexpr const char* kIsCurrentGameKey = "kIsCurrentGame";

    // --- Life cycle ---------------------------------------------------------------------------
    // Makes the handler and registers the four answers' callbacks.
    static InstallationDetectionHandler* getInstance();
    // Also removes the answers' callbacks and lets go of the manager, whose downloads stop.
    static void destroyInstance();
    bool init();
    // Start-up, once: search paths, Java module, manager, more-games list.
    static void initialize();
    virtual ~InstallationDetectionHandler();

    // --- Queries ------------------------------------------------------------------------------
    static void checkIsGameInstalled(const std::string& packageName, SingleCallback callback);
    // "Numer" as the Java part's method is named; checkNumberOfGameInstalled asks for the list.
    static void checkNumerOfGameInstalled(const std::vector<std::string>& packageNames, CountCallback callback);
    static void checkListOfGameInstalled(const std::vector<std::string>& packageNames, ListCallback callback);
    // Asks for the flags of every game of the games list, in list order.
    static void getAllGamesInstallStatus(AllGamesCallback callback);
    static void checkNumberOfGameInstalled(CountCallback callback);

    // --- The promoted games -------------------------------------------------------------------
    static int getTotalNumberOfGame();
    // Empty until initialize() made the manager.
    static const engine::ValueVector& getGamesData();
    static bool shouldShowMoreGames();
    // Writable path + "ModuleInstallationDetection/": the downloaded icons and the cached configuration.
    static std::string getOutputResourcePath();
    // Null until initialize().
    static InstallationDetectionManager* getManager();

    InstallationDetectionHandler(const InstallationDetectionHandler&) = delete;
    InstallationDetectionHandler& operator=(const InstallationDetectionHandler&) = delete;

private:
    friend class Singleton<InstallationDetectionHandler>;
    InstallationDetectionHandler() = default;

    void isGameInstalledStatus(const engine::Value& payload);
    void numberOfGameInstalledStatus(const engine::Value& payload);
    void checkListOfGameInstalledStatus(const engine::Value& payload);
    void checkAllGamesInstalledStatus(const engine::Value& payload);
    static std::vector<std::string> gamePackages();
    static void addSearchPaths();

    SingleCallback m_singleCallback;
    CountCallback m_countCallback;
    ListCallback m_listCallback;
    AllGamesCallback m_allGamesCallback;
    InstallationDetectionManager* m_manager = nullptr;
};
