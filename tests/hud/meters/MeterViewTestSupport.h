#pragma once

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "../../commonui/PopupTestSupport.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIImpl.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/data/LevelData.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/properties/MetersProperty.h"

namespace meterviewtest {

// A meter named `name` starting at `start`, with an exit point (priority 1) at each value.
inline Meter meter(const std::string& name, int start, const std::vector<int>& exitPoints) {
    std::vector<MeterExitPoint> points;
    for (int value : exitPoints) {
        points.emplace_back(value, 1);
    }
    return Meter(start, name, points);
}

// The per-meter events of the views in the order they arrive, each as its fixed name, and the
// app-wide button press as "ANY:" and the meter name it carries.
class SequenceLog {
public:
    explicit SequenceLog(const std::string& meterName) {
        for (const char* event : {MeterUIImpl::kProgressBarAnimationCompletedEvent, MeterUIImpl::kActivationStartedEvent}) {
            add(MeterEventNameProvider::getMeterEventName(meterName, event), [this, event](engine::CustomEvent*) {
                events.push_back(event);
            });
        }
        add(MeterUIImpl::kAnyActivateButtonPressedEvent, [this](engine::CustomEvent* event) {
            events.push_back("ANY:" + *static_cast<const std::string*>(event->getUserData()));
        });
    }
    ~SequenceLog() {
        for (engine::EventListener* listener : m_listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
    }
    SequenceLog(const SequenceLog&) = delete;
    SequenceLog& operator=(const SequenceLog&) = delete;

    std::vector<std::string> events;

private:
    void add(const std::string& name, std::function<void(engine::CustomEvent*)> callback) {
        m_listeners.push_back(
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(name, std::move(callback)));
    }
    std::vector<engine::EventListener*> m_listeners;
};

// A running game scene with a meter layer, over a level whose "Default" game mode carries the
// meters a test gives it. Meter scenes come from the fixtures ("MeterUI/<name>.csb") and the
// game's resources (M1).
class MeterViewTest : public commonuitest::PopupTest {
protected:
    MeterViewTest() {
        LocalizationHandler::loadCurrentLanguageFile("MeterUI/", "MeterText");
        layer = engine::Node::create();
        layer->setName(MeterUI::m_meterUILayerName);
        scene->addChild(layer);
    }

    // A new level, "Default" holding these meters (none: no meter property at all). Earlier
    // levels stay, so views built on their meters may outlive the switch.
    void setMeters(const std::vector<Meter>& meters) {
        LevelData& level = levels.emplace_back();
        const std::string mode = GameMode::getDefaultGameModeName();
        level.gameModeNames = {mode};
        GameModePropertyContainer properties;
        if (!meters.empty()) {
            properties.addProperty(std::make_shared<MetersProperty>(meters));
        }
        level.gameModeNameToGameModeProperties[mode] = properties;
        level.tiles[mode] = {};
        level.triggers[mode] = {};
        level.winlines[mode] = std::make_shared<Winlines>();
        level.rowCountsPerReel[mode] = std::make_shared<Row>(Row{3, 3, 3});
        level.isAnyNudgeTileDefinedInLevel[mode] = false;
        gameModes.setLevelData(&level, nullptr);
    }
    const Meter& currentMeter(size_t index = 0) const { return gameModes.getCurrentMeters().at(index); }

    // The fixture meters have no sounds of their own: this gives a meter copies of M1's, in a
    // folder of the test's own on the search path.
    void lendSounds(const std::string& meterName) {
        const std::filesystem::path root = std::filesystem::path(harness.writablePath()) / "lentSounds";
        const std::filesystem::path folder = root / MeterSoundManager::m_meterSoundsFolderName / meterName;
        std::filesystem::create_directories(folder);
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(SLOT_RESOURCES_DIR) + "sfx/MeterSounds/M1")) {
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        engine::FileUtils::getInstance()->addSearchPath(root.string() + "/");
    }

    // The name of the animation the timeline plays or rests on; "" for a range of no animation.
    static std::string animation(const engine::Timeline* timeline) {
        for (const std::string& name : timeline->getAnimationNames()) {
            const engine::TimelineAnimation* range = timeline->getAnimation(name);
            if (range->startFrame == timeline->getStartFrame() && range->endFrame == timeline->getEndFrame()) {
                return name;
            }
        }
        return "";
    }

    // The meter's scene below the layer, by a path of node names.
    engine::Node* meterPart(const std::string& meterName, const std::string& path) const {
        return harness.find(meterName + "/" + path, layer);
    }
    // A tooltip bubble grows to full size within 40 frames of being shown and shrinks to nothing
    // when hidden.
    bool tooltipShown(const std::string& meterName, const std::string& tipNode = "nodeMeterTip") {
        harness.step(40);
        return meterPart(meterName, "rootPanel/allContent/" + tipNode + "/rootNode")->getScale() > 0.5f;
    }

    std::list<LevelData> levels;
    GameModeManager gameModes;
    MeterSoundManager sounds;
    MeterConfigData config;
    engine::Node* layer = nullptr;
};

}  // namespace meterviewtest
