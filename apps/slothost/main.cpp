// slothost: runs the game headless on its bundled content, frame by frame on a manual engine
// clock, along the built-in road or a script, and prints a trace of what it saw.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoopbackStub.h"
#include "Options.h"
#include "Profile.h"
#include "Road.h"
#include "ScratchPlace.h"
#include "Script.h"
#include "Signals.h"
#include "Trace.h"
#include "commonui/ResolutionSelector.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ScratchFolder.h"
#include "platform/AdsReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "platform/FacebookReceiver.h"
#include "platform/StoreReceiver.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/http/CHttpManager.h"
#include "shell/GameApplication.h"
#include "shell/StartedModules.h"
#include "spin/simulation/SimulationDriver.h"
#include "store/PurchaseShopHandler.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kStartTimeMs = 1700000000000;

int failWith(const std::string& message, int code = 2) {
    std::fprintf(stderr, "slothost: %s\n", message.c_str());
    return code;
}

// What the host itself ends the road for between frames: a stop signal, a transfer that does not
// end, a frame whose graphics do not ship. The road's last line gives the reason; the game is
// between frames, so the host still ends it in order.
class HostStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

void stopOnSignal() {
    if (const char* name = slothost::stopSignal()) throw HostStop(std::string("interrupted by ") + name);
}

// Transfers run on the wall clock and the game on its own: after each frame, and again after the
// road's input before the next, the host waits, up to `timeoutSeconds` of wall clock, until no
// transfer is queued or in flight, so that every answer reaches the game at the same game time and
// frame however loaded the machine is. The manager wakes the wait as its last transfer ends; the
// wait still looks at the stop signal every slice. `queuedWhenIdle` is the count of transfers
// queued when a wait last found the manager idle: while it holds, there is nothing to wait for.
void holdForTransfers(double timeoutSeconds, slothost::Trace& trace, uint64_t& queuedWhenIdle) {
    if (!CHttpManager::hasInstance()) return;
    // Read first: a transfer queued after this read changes the count the next wait compares.
    const uint64_t queued = CHttpManager::getQueuedTransferCount();
    if (queued == queuedWhenIdle) return;  // most frames and nearly every input queue nothing
    CHttpManager* http = CHttpManager::getInstance();
    // One look, without reading the wall clock.
    if (http->waitUntilIdle(std::chrono::steady_clock::duration::zero())) {
        queuedWhenIdle = queued;
        return;
    }
    constexpr auto kSignalSlice = std::chrono::milliseconds(50);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                 std::chrono::duration<double>(timeoutSeconds));
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        const auto slice = std::min<std::chrono::steady_clock::duration>(kSignalSlice, std::max(deadline - now, {}));
        if (http->waitUntilIdle(slice)) {
            queuedWhenIdle = queued;
            return;
        }
        trace.flush();  // a long wait: what the road saw so far is out while it lasts
        stopOnSignal();
        if (std::chrono::steady_clock::now() >= deadline) {
            throw HostStop("a transfer did not end within " + secondsText(timeoutSeconds) + " s of wall clock");
        }
    }
}

// The launch picked the graphics folder for the frame's width; without it the lobby would be empty.
void requireGraphicsFolder(const slothost::HostOptions& options) {
    const std::string& set = ResolutionSelector::getResultionString();
    const std::string folder = options.resources + "gfx/" + set + "/";
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw HostStop("the frame " + std::to_string(options.frameWidth) + "x" + std::to_string(options.frameHeight) +
                       " takes the " + set + " graphics, and " + folder + " does not ship");
    }
}

// The generators as slotsim seeds them, so that one seed replays the same spins; the C library's
// sequence too, which the reel-spin music draws its tracks from.
void seedGenerators(uint32_t seed) {
    SimulationDriver::seedThread(seed);
    srand48(static_cast<long>(seed));
}

void setUpDevice(int networkType, const std::string& resources, const std::string& socialUser, bool ads) {
    platform::DeviceSettings device;
    device.model = "slothost";
    device.osVersion = "linux";
    device.uniqueIdentifier = "slothost";
    device.connectedToInternet = true;
    device.networkType = networkType;
    platform::Device::setSettings(device);
    auto javaPart = std::make_shared<platform::DesktopJavaPart>(
        [](const std::string& json) { Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(json.c_str()); });
    // The desktop store sells the shipped catalogue's products.
    javaPart->store().setProductsFile(resources + PurchaseShopHandler::kResourcesFolder + "/DesktopStoreProducts.json");
    if (!socialUser.empty()) {
        javaPart->facebook().setLoginUser(
            platform::FacebookUser{socialUser, "Player " + socialUser, "Player", socialUser, "",
                                   "slothost-" + socialUser});
    }
    if (ads) {
        // The shipped tables' first video and offer-wall networks.
        javaPart->ads().setCacheStatus(
            engine::ValueMap{{"AdMobVideo", engine::Value(true)}, {"FyberOfferWall", engine::Value(true)}});
    }
    platform::JavaPart::install(javaPart);
}

// The scenes go first (the lobby still talks to the modules as it leaves), then the application,
// then every module the start-up chain brought up.
void tearDown(std::unique_ptr<GameApplication>& app) {
    engine::Director* director = engine::Director::getInstance();
    director->exitScenes();
    app.reset();
    director->exitScenes();
    destroyStartedModules();
    ResolutionSelector::reset();
    engine::AutoreleasePool::current()->drain();
    engine::resetEngine();
    platform::JavaPart::install(nullptr);
    platform::Device::reset();
}

int host(const slothost::HostOptions& options, std::vector<slothost::Step> steps, std::FILE* out) {
    // The stub's files always go to a temporary folder; the game's go there too unless a store is kept.
    engine::ScratchFolder scratch("slothost", slothost::scratchParent(std::getenv("TMPDIR")));
    if (scratch.path().empty()) return failWith("cannot create a temporary folder");
    std::string writable = scratch.path();
    if (!options.store.empty()) {
        std::error_code error;
        fs::create_directories(options.store, error);
        if (!fs::is_directory(options.store, error)) return failWith("cannot make the store folder " + options.store);
        writable = options.store;
    }
    std::map<int, int> dayWaits;
    if (options.profile.days) {
        std::string why;
        if (!slothost::LoopbackStub::shippedDayWaits(options.resources, dayWaits, why)) return failWith("--days: " + why);
    }
    engine::resetEngine();
    // The library's errors go to stderr; the trace is the narration.
    engine::setLogSink([](engine::LogLevel level, const std::string& tag, const std::string& message) {
        if (level >= engine::LogLevel::Error) std::fprintf(stderr, "slothost: %s: %s\n", tag.c_str(), message.c_str());
    });
    // A broken rule ends the road with its message instead of aborting the process.
    engine::installThrowingAssertionHandler();
    engine::ManualClock clock(kStartTimeMs);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(options.resources);
    files->setWritablePath(writable);
    engine::KeyValueStore::useMemoryOnly(false);
    if (!options.profile.empty() &&
        !slothost::writeProfile(options.profile, dayWaits, static_cast<int64_t>(engine::Clock::nowTime()),
                                *engine::KeyValueStore::getInstance())) {
        engine::resetEngine();
        return failWith("cannot write the player's profile into " + writable);
    }
    // A trace file of its own holds its lines between flushes; on stdout each line goes at once,
    // in its place among the library's error lines on stderr.
    slothost::Trace trace(out, out != stdout);
    // The stub answers on its own thread; it reads the engine clock from this copy, set each frame.
    auto clockSeconds = std::make_shared<std::atomic<double>>(engine::Clock::nowSeconds());
    slothost::StubOptions stubOptions;
    stubOptions.resources = options.resources;
    if (options.download > 0) stubOptions.downloadLevel = options.download;
    stubOptions.moreGames = options.moreGames;
    stubOptions.workFolder = scratch.path() + "stub/";
    stubOptions.clockSeconds = [clockSeconds] { return clockSeconds->load(); };
    std::error_code folderError;
    fs::create_directories(stubOptions.workFolder, folderError);
    slothost::LoopbackStub stub(std::move(stubOptions));
    std::string stubError;
    const std::string configuration = scratch.path() + "stub-configuration.plist";
    if (!stub.start(stubError) || !stub.writeConfigurationPlist(configuration)) {
        trace.setOrigin(engine::Clock::nowMilliseconds());
        trace.line("road: failed at launch: the loopback stub did not start: " +
                   (stubError.empty() ? std::string("its configuration cannot be written") : stubError));
        engine::resetEngine();
        return 1;
    }

    // The stub's tables change with the requests: one transfer at a time gives it them in the
    // order the game started them, over one kept-alive connection.
    CHttpManager::setOneTransferAtATime(true);
    if (options.seed) seedGenerators(*options.seed);
    setUpDevice(options.networkType, files->getResourceRoot(), options.socialUser, options.ads);
    engine::View* view = engine::View::create("ViviDoza");
    view->setFrameSize(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    engine::Director::getInstance()->setView(view);

    slothost::Road::Options roadOptions;
    roadOptions.autospin = options.autospin;
    roadOptions.fastStop = options.fastStop;
    roadOptions.realtime = options.realtime;
    roadOptions.timeoutSeconds = options.timeoutSeconds;
    roadOptions.downloadTimeoutSeconds = options.downloadTimeoutSeconds;
    auto app = std::make_unique<GameApplication>();
    int code = 1;
    try {
        slothost::Road road(roadOptions, std::move(steps), clock, trace);
        // Every remote service is the stub: its addresses go over the shipped ones before the
        // first frame, once the launch has read the shipped configuration.
        road.setAfterLaunch([&configuration, &options] {
            requireGraphicsFolder(options);
            ConfigurationStorageHandler::getInstance()->loadConfigurationFile(configuration);
        });
        // No wait has found the manager idle yet.
        uint64_t queuedWhenIdle = std::numeric_limits<uint64_t>::max();
        road.setAfterFrame([clockSeconds, &options, &clock, &trace, &queuedWhenIdle] {
            // The engine clock's value, read from its source, the host's own clock, directly.
            clockSeconds->store(static_cast<double>(clock.now()) / 1000.0);
            holdForTransfers(options.downloadTimeoutSeconds, trace, queuedWhenIdle);
            stopOnSignal();
        });
        // A transfer the road's input started between frames answers before the next frame too,
        // not in it or the one after as the worker's race with the frame would have it.
        road.setBeforeFrame([&options, &trace, &queuedWhenIdle] {
            holdForTransfers(options.downloadTimeoutSeconds, trace, queuedWhenIdle);
        });
        code = road.run(*app);
    } catch (const HostStop&) {
        code = 1;  // the road's last line says why
    } catch (const std::exception&) {
        // The library broke a rule mid-frame: its state is not to be trusted for an orderly end.
        std::fflush(out);
        stub.stop();
        scratch.remove();
        std::_Exit(1);
    }
    trace.flush();
    // The game's transfers end with it, before the stub goes.
    tearDown(app);
    stub.stop();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Bad arguments leave one line on stderr and nothing else.
    engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    slothost::HostOptions options;
    if (const auto error = slothost::parseOptions(argc, argv, SLOTHOST_RESOURCES_DIR, options)) {
        return failWith(*error);
    }
    if (options.help) {
        std::fputs(slothost::kUsage, stdout);
        return 0;
    }
    std::vector<slothost::Step> steps;
    if (!options.script.empty()) {
        std::string error;
        std::optional<std::vector<slothost::Step>> script = slothost::loadScript(options, error);
        if (!script) return failWith(error);
        steps = std::move(*script);
    } else {
        steps = slothost::builtInRoad(options.level, options.spins, options.download);
    }
    std::FILE* out = stdout;
    if (!options.trace.empty()) {
        out = std::fopen(options.trace.c_str(), "w");
        if (out == nullptr) return failWith("cannot write the trace to " + options.trace);
    }
    const apps::StopSignals stop = slothost::watchStopSignals();
    const int code = host(options, std::move(steps), out);
    if (out != stdout) std::fclose(out);
    return code;
}
