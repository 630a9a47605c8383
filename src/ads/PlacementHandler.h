#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/Placement/PlacementModel.h"
#include "ads/Placement/PlacementOrderModel.h"
#include "core/Singleton.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "services/config/iParseHandler.h"

class IEngineDelegate;
class PlacementCommonHandler;

// The placement scheduler. At a named moment of the game ("onLoad", "onLoadLevel", …) it walks
// the task types of the order table in rotation (the position is kept per placement in the
// key-value store), starts the first one this placement allows, that passes the placement's
// probability draw and can run now, waits for its report, and goes on until enough tasks were
// shown, every order entry was tried once or a task asks to stop. One run at a time; the
// request's `onEnd` comes exactly once. Main thread only.
class PlacementHandler : public Singleton<PlacementHandler>, public iParseHandler {
public:
    using PlacementsEndFuncCB = std::function<void()>;
    // A task's report: (stop the run, the task showed something).
    using CurrentPlacementEndCB = std::function<void(bool, bool)>;

    static constexpr const char* kPlacementTable = "Placements";
    static constexpr const char* kOrderTable = "PlacementOrder";
    static constexpr const char* kSettingsTable = "PlacementSettings";
    static constexpr const char* kPlacementFile = "PlacementConfig.plist";
    static constexpr const char* kOrderFile = "PlacementOrderConfig.plist";
    static constexpr const char* kSettingsFile = "PlacementSettingsConfig.plist";
    static constexpr const char* kCacheFolder = "ModulePlacement/";
    static constexpr const char* kIndexKeyPrefix = "PLACEMENT_INDEX_KEY_";
    static constexpr const char* kExitPlacement = "onexit";
    static constexpr int kTableRowLimit = 100;
    // A task whose owner never answers ends the run after this long, as if it had asked to stop.
    static constexpr float kTaskTimeoutSeconds = 600.0f;

    // --- Life cycle ---------------------------------------------------------------------------
    static PlacementHandler* getInstance();
    static void destroyInstance();
    ~PlacementHandler() override;
    virtual bool init();
    // Start-up: the remote tables are asked for (their answers are cached for the next launch),
    // the cached or shipped tables replace what was loaded before and the order is sorted.
    static void initializePlacement(const std::shared_ptr<IEngineDelegate>& engine);
    static const std::shared_ptr<IEngineDelegate>& getEngineDelegate();

    // --- Running placements -------------------------------------------------------------------
    // Lower-cases the name and runs the placement; `onEnd` runs exactly once: inside this call
    // when nothing can run (or another placement runs), else when the run is over.
    static void showPlacementAt(const std::string& placementName, engine::Node* parent,
                                const PlacementsEndFuncCB& onEnd);
    static bool isPlacementRunning();
    // The probability draw; always true for "onexit". The second argument is not read.
    bool canRunPlacement(const std::string& placementName, const std::string& = std::string()) const;
    void placementCompleteCallback(bool stop, bool shown);

    // --- Configuration ------------------------------------------------------------------------
    void getPlacementConfigFromParse();
    void loadPlacementConfig();
    void loadPlacementOrderConfig();
    void loadPlacementSettingsConfig();
    void parsePlacementConfig(const engine::ValueMap& root);
    void parsePlacementOrderConfig(const engine::ValueMap& root);
    void parsePlacementSettingsConfig(const engine::ValueMap& root);
    void sortPlacementOrderConfigs();
    void parseDataRetrievedSuccess(const std::string& table, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& message) override;

    const std::map<std::string, engine::RefPtr<PlacementModel>>& getPlacements() const { return m_placements; }
    const std::vector<engine::RefPtr<PlacementOrderModel>>& getPlacementOrder() const { return m_placementOrder; }
    int32_t getPopupsPerPlacement() const { return m_popupsPerPlacement; }

    PlacementHandler(const PlacementHandler&) = delete;
    PlacementHandler& operator=(const PlacementHandler&) = delete;

private:
    friend class Singleton<PlacementHandler>;
    PlacementHandler() = default;

    void _showPlacementAt(const std::string& name, engine::Node* parent, const PlacementsEndFuncCB& onEnd);
    void _checkAndShowPlacementAt(const std::string& name);
    // The task of the order entry `taskType` for this placement, or none when it may not run.
    PlacementCommonHandler* createTaskFor(const std::string& taskType, const PlacementModel& model,
                                          const std::string& name, bool videoFill, std::string& logLine) const;
    void startTask(PlacementCommonHandler* task, const std::string& taskType, const std::string& logLine);
    void disposeFinishedTasks();
    void watchTask(float delta);
    static std::string chooseFile(const char* fileName);

    int32_t m_currentPlacementOrderIndex = -1;
    int32_t m_shownCount = 0;
    std::string m_currentPlacementName;
    std::map<std::string, engine::RefPtr<PlacementModel>> m_placements;
    std::vector<engine::RefPtr<PlacementOrderModel>> m_placementOrder;
    engine::RefPtr<PlacementCommonHandler> m_currentTask;
    // Reported tasks wait for the next frame: a task may report from inside its own call.
    std::vector<engine::RefPtr<PlacementCommonHandler>> m_finishedTasks;
    engine::WeakRef<engine::Node> m_parent;
    PlacementsEndFuncCB m_onEnd;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    int32_t m_popupsPerPlacement = 0;
    // Which task a report belongs to: a late report of a task already ended is ignored.
    uint64_t m_taskToken = 0;
    float m_taskSeconds = 0.0f;
};
