#include "CommonUiTestSupport.h"

#include <set>
#include <string>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "commonui/HandleParticleSystem.h"
#include "commonui/ResolutionSelector.h"
#include "commonui/UUIDGenerator.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"

using commonuitest::CommonUiTest;

namespace {

class DeviceUtilitiesTest : public CommonUiTest {};

TEST_F(DeviceUtilitiesTest, DeviceQueriesAnswerWhatTheJavaPartReportsOrTheirDefaults) {
    // The fixture has just reset the device, so these are the answers without settings: empty
    // texts, no connection, -1 for the memory figures and 2 for the network type.
    EXPECT_EQ(CommonModuleUtils::getDeviceManufacturer(), "");
    EXPECT_EQ(CommonModuleUtils::getDeviceModel(), "");
    EXPECT_EQ(CommonModuleUtils::getDeviceOSVersion(), "");
    EXPECT_EQ(CommonModuleUtils::getDeviceUniqueIdentifier(), "");
    EXPECT_FALSE(CommonModuleUtils::isConnectedToNetwork());
    EXPECT_EQ(CommonModuleUtils::getRamMemoryStatus(), -1);
    EXPECT_EQ(CommonModuleUtils::getHeapMemoryStatus(), -1);
    EXPECT_EQ(CommonModuleUtils::getTotalRamMemoryStatus(), -1);
    EXPECT_EQ(CommonModuleUtils::getNetworkType(), 2);
    EXPECT_EQ(CommonModuleUtils::getDevicePlatform(), "android");

    platform::DeviceSettings settings;
    settings.manufacturer = "Acme";
    settings.model = "Phone 9";
    settings.osVersion = "14";
    settings.uniqueIdentifier = "device-1";
    settings.connectedToInternet = true;
    settings.ramMemoryMb = 1536;
    settings.heapMemoryMb = 256;
    settings.totalRamMemoryMb = (int64_t{1} << 32) + 8192;  // a long: its low half is kept
    settings.networkType = 1;
    platform::Device::setSettings(settings);
    EXPECT_EQ(CommonModuleUtils::getDeviceManufacturer(), "Acme");
    EXPECT_EQ(CommonModuleUtils::getDeviceModel(), "Phone 9");
    EXPECT_EQ(CommonModuleUtils::getDeviceOSVersion(), "14");
    EXPECT_EQ(CommonModuleUtils::getDeviceUniqueIdentifier(), "device-1");
    EXPECT_TRUE(CommonModuleUtils::isConnectedToNetwork());
    EXPECT_EQ(CommonModuleUtils::getRamMemoryStatus(), 1536);
    EXPECT_EQ(CommonModuleUtils::getHeapMemoryStatus(), 256);
    // 4294975488 went in; its low 32 bits are 8192, so a total at or above 4 GB counted in these
    // units would lose its upper part.
    EXPECT_EQ(CommonModuleUtils::getTotalRamMemoryStatus(), 8192);
    EXPECT_EQ(CommonModuleUtils::getNetworkType(), 1);
}

TEST_F(DeviceUtilitiesTest, JavaModulesStartThroughTheirInitializeMethod) {
    // An empty or null class path is refused before the Java part is asked, in the static form
    // too, which is why no call has been recorded.
    EXPECT_FALSE(CommonModuleUtils::setupEasyNDK("", "initialize", false));
    EXPECT_FALSE(CommonModuleUtils::setupEasyNDK("", "initialize", true));
    EXPECT_FALSE(CommonModuleUtils::setupEasyNDK(nullptr, "initialize", true));
    EXPECT_TRUE(javaPart->methodCalls().empty());

    EXPECT_TRUE(CommonModuleUtils::setupEasyNDK("com/modules/common/ModuleCommon", "initialize", false));
    EXPECT_TRUE(CommonModuleUtils::setupEasyNDK("com/modules/a/ModuleA", "initialize", true));
    // With the method missing, the instance form reports the failure while the static form still
    // answers true. A true from a static start therefore does not prove that the Java method ran.
    javaPart->setMethodMissing("com/modules/b/ModuleB", "initialize");
    EXPECT_FALSE(CommonModuleUtils::setupEasyNDK("com/modules/b/ModuleB", "initialize", false));
    EXPECT_TRUE(CommonModuleUtils::setupEasyNDK("com/modules/b/ModuleB", "initialize", true));
    const auto calls = javaPart->methodCalls();
    // Attempts are recorded whether or not the method exists: two for the modules that start and
    // two for ModuleB.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].classPath, "com/modules/common/ModuleCommon");
    EXPECT_EQ(calls[0].method, "initialize");
    EXPECT_FALSE(calls[0].isStatic);
    EXPECT_TRUE(calls[1].isStatic);

    // Having no Java part at all gives the same split between the two forms as a missing method.
    platform::JavaPart::install(nullptr);
    EXPECT_FALSE(CommonModuleUtils::setupEasyNDK("com/modules/common/ModuleCommon", "initialize", false));
    EXPECT_TRUE(CommonModuleUtils::setupEasyNDK("com/modules/common/ModuleCommon", "initialize", true));
}

// Unlike the older call, a static method that does not exist is a failure too.
TEST_F(DeviceUtilitiesTest, AJavaModuleSetUpFailsWhenItsClassOrMethodIsMissingInEitherForm) {
    javaPart->setMethodMissing("com/modules/b/ModuleB", "initialize");
    const struct {
        const char* classPath;
        bool isStatic;
        bool expected;
    } cases[] = {
        {"", true, false},  {nullptr, false, false}, {"com/modules/a/ModuleA", true, true},
        {"com/modules/a/ModuleA", false, true}, {"com/modules/b/ModuleB", true, false},
        {"com/modules/b/ModuleB", false, false},
    };
    // The order of the table matters to the checks after the loop. Its first two cases never reach
    // Java, so calls[0] is the static ModuleA case and calls[1] the instance one, and six cases
    // leave four calls.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.classPath != nullptr ? c.classPath : "null") + (c.isStatic ? " static" : ""));
        EXPECT_EQ(CommonModuleUtils::setupJavaModule(c.classPath, "initialize", c.isStatic), c.expected);
    }
    const auto calls = javaPart->methodCalls();
    ASSERT_EQ(calls.size(), 4u);  // the empty class paths reach nothing
    EXPECT_TRUE(calls[0].isStatic);
    EXPECT_FALSE(calls[1].isStatic);
    platform::JavaPart::install(nullptr);
    EXPECT_FALSE(CommonModuleUtils::setupJavaModule("com/modules/a/ModuleA", "initialize", true));
}

// Stands outside the common fixture because the frame size is fixed when a harness is built, so
// each width gets a harness of its own. The resets that the fixture would do are made by hand. The
// widths sit on both sides of the limits: 1280 and 640 still belong to the smaller set, 1281 and
// 641 to the larger.
TEST(ResolutionSelectorTest, TheScreenWidthChoosesTheAssetSetScaleAndSearchPaths) {
    const struct {
        float width;
        ResolutionSelector::Resolution resolution;
        const char* name;
        float scale;
    } cases[] = {
        {1281, ResolutionSelector::Resolution::HDR, "HDR", 1.0f},
        {1280, ResolutionSelector::Resolution::HD, "HD", 0.5f},
        {641, ResolutionSelector::Resolution::HD, "HD", 0.5f},
        {640, ResolutionSelector::Resolution::SD, "SD", 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        engine::testing::HarnessOptions options;
        options.frameSize = engine::Size(c.width, c.width * 9 / 16);
        // Neither this size nor the policy below matches what is checked later, so a fixed height
        // of 1152 can come from setResolution() alone.
        options.designSize = engine::Size(1000, 1000);
        options.policy = engine::ResolutionPolicy::ShowAll;
        engine::testing::Harness harness(options);
        // A second setResolution() without a reset breaks its contract, so the choice must be
        // cleared before it is made for this width.
        ResolutionSelector::reset();
        ResolutionSelector::setResolution();
        EXPECT_EQ(ResolutionSelector::getResolution(), c.resolution);
        EXPECT_EQ(ResolutionSelector::getResultionString(), c.name);
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), c.scale);

        engine::View* view = engine::Director::getInstance()->getView();
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 1152);

        const std::string root = engine::FileUtils::getInstance()->getResourceRoot();
        const std::string set = c.name;
        // The lists are compared whole, so order counts as well: the folders of the chosen set
        // come ahead of the shared gfx/ folder.
        const std::vector<std::string> expected = {root + "gfx/" + set + "/", root + "gfx/" + set + "/fonts/",
                                                   root + "gfx/CSB/", root + "gfx/", root + "sfx/"};
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
        ResolutionSelector::reset();
    }
}

TEST_F(DeviceUtilitiesTest, TheResolutionIsChosenOnceAndReadOnlyAfterwards) {
    // Both getters refuse to answer before a choice is made instead of falling back to a default.
    // The refusals change nothing, as setResolution() still succeeds afterwards.
    EXPECT_EQ(violationOf([] { ResolutionSelector::getResolution(); }), "First setResolution() must be called");
    EXPECT_EQ(violationOf([] { ResolutionSelector::getResultionString(); }), "First setResolution() must be called");
    ResolutionSelector::setResolution();
    EXPECT_EQ(ResolutionSelector::getResultionString(), "HDR");  // the harness frame is 2048 wide
    // The refused second call leaves the first choice in place, which the last line reads back.
    EXPECT_EQ(violationOf([] { ResolutionSelector::setResolution(); }), "setResolution() can be called only once");
    EXPECT_EQ(ResolutionSelector::getResolution(), ResolutionSelector::Resolution::HDR);
}

TEST_F(DeviceUtilitiesTest, ThePatchIsNeededForWidthsWhoseAssetSetChangedWithTheCutOffs) {
    // The widths mark out two bands that need the patch, 513 to 640 and 1025 to 1280. Their upper
    // ends are the SD and HD limits of setResolution(), while 512, 1024 and 1281 lie just outside.
    const struct {
        float width;
        bool needed;
    } cases[] = {{1025, true}, {1280, true}, {1024, false}, {513, true}, {640, true}, {512, false}, {1281, false},
                 {2048, false}, {320, false}};
    engine::View* view = engine::Director::getInstance()->getView();
    for (const auto& c : cases) {
        // The answer follows the current frame width; setResolution() is never called in this
        // test, so no choice has to exist first.
        view->setFrameSize(c.width, 720);
        EXPECT_EQ(ResolutionSelector::resolutionChangePatchNeeded(), c.needed) << c.width;
    }
}

TEST_F(DeviceUtilitiesTest, UuidsAreVersionFourTextsWithAllSixteenBytesFromTheDevice) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string uuid = UUIDGenerator::getUUID();
        ASSERT_EQ(uuid.size(), 36u);
        // Dashes at these places split the 32 hex digits into groups of 8, 4, 4, 4 and 12, which
        // makes 36 characters.
        for (size_t at : {8u, 13u, 18u, 23u}) {
            EXPECT_EQ(uuid[at], '-') << uuid;
        }
        // The first digit of the third group is the version. The first digit of the fourth carries
        // the variant, whose top two bits are 10, leaving 8, 9, a or b.
        EXPECT_EQ(uuid[14], '4') << uuid;
        EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;
        EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef-"), std::string::npos) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200u);

    // Four device values, least significant byte first; nothing comes from a seeded generator.
    uint32_t words[] = {0x03020100u, 0x07060504u, 0x0B0A0908u, 0x0F0E0D0Cu};
    size_t drawn = 0;
    engine::Random::setDeviceSeedSource([&] { return words[drawn++ % 4]; });
    // The word 0x03020100 comes out as 00 01 02 03. Two bytes are then altered: byte 6 goes from
    // 06 to 46 for the version, and byte 8 from 08 to 88 for the variant. The other bits of both
    // stay as drawn.
    EXPECT_EQ(UUIDGenerator::getUUID(), "00010203-0405-4607-8809-0a0b0c0d0e0f");
    EXPECT_EQ(drawn, 4u);
    // All ones and all zeros show that the fixed bits are both set and cleared: ff becomes 4f and
    // bf, 00 becomes 40 and 80.
    engine::Random::setDeviceSeedSource([] { return 0xFFFFFFFFu; });
    EXPECT_EQ(UUIDGenerator::getUUID(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    engine::Random::setDeviceSeedSource([] { return 0u; });
    EXPECT_EQ(UUIDGenerator::getUUID(), "00000000-0000-4000-8000-000000000000");

    // Here the bytes are merely written as two hex digits each. Short input is accepted, and no
    // dashes, version or variant are added.
    EXPECT_EQ(UUIDGenerator::generateUUIDFromData({}), "");
    EXPECT_EQ(UUIDGenerator::generateUUIDFromData({0xAB, 0x01}), "ab01");
    EXPECT_EQ(UUIDGenerator::toChar(9), '9');
    EXPECT_EQ(UUIDGenerator::toChar(10), 'a');
    EXPECT_EQ(UUIDGenerator::toChar(15), 'f');
}

TEST_F(DeviceUtilitiesTest, TheReloadEventRestartsOnlyParticleSystems) {
    engine::Scene* scene = harness.runScene();
    engine::Node* root = engine::SceneLoader::createNode("particles/ParticleScene.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    engine::Timeline* timeline = engine::SceneLoader::createTimeline("particles/ParticleScene.csb");
    ASSERT_NE(timeline, nullptr);
    root->runAction(timeline);
    // The handler is attached to the timeline before it plays, so that the frame events met on the
    // way reach it.
    HandleParticleSystem::setFrameEventCallFunc(timeline);
    auto* glow = dynamic_cast<engine::QuadParticleSystem*>(root->getChildByName("glow"));
    auto* sparks = dynamic_cast<engine::QuadParticleSystem*>(root->getChildByName("sparks"));
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(sparks, nullptr);
    // Stopped first, so that finding it active after the timeline has run proves a restart.
    glow->stopSystem();

    timeline->play("all", false);
    harness.step(12);
    // This count is also the baseline for the direct calls below, which must leave it at 2.
    EXPECT_EQ(glow->getResetCount(), 2u);
    EXPECT_TRUE(glow->isActive());
    EXPECT_EQ(sparks->getResetCount(), 0u);

    // The handler on its own: other names, other nodes and no node are ignored.
    engine::Node* plain = root->getChildByName("plain");
    engine::TimelineEvent onPlain("ParticleReload", plain, 2);
    engine::TimelineEvent onNothing("ParticleReload", nullptr, 2);
    // The name has to match in full: this one begins with the right text and points at a real
    // particle system, yet nothing restarts.
    engine::TimelineEvent otherName("ParticleReloaded", glow, 2);
    HandleParticleSystem::onFrameEvent(&onPlain);
    HandleParticleSystem::onFrameEvent(&onNothing);
    HandleParticleSystem::onFrameEvent(&otherName);
    HandleParticleSystem::onFrameEvent(nullptr);
    EXPECT_EQ(glow->getResetCount(), 2u);
    EXPECT_EQ(HandleParticleSystem::m_particleSystemEventName, "ParticleReload");
}

TEST_F(DeviceUtilitiesTest, TheStorageInterfaceReadsWhatItWroteAndDefaultsForMissingKeys) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    std::shared_ptr<IDataStorageManager> storage = std::make_shared<UserDefaultsDataStorageManager>(store);
    EXPECT_EQ(storage->getStringForKey("name", "none"), "none");
    EXPECT_EQ(storage->getIntegerForKey("count", -5), -5);
    EXPECT_TRUE(storage->getBoolForKey("flag", true));

    storage->saveStringForKey("name", "Ann");
    storage->saveIntegerForKey("count", 42);
    storage->saveBoolForKey("flag", false);
    storage->storeNow();
    // The defaults passed here differ from the saved values ("none" and Ann, -5 and 42, true and
    // false), so a lost write could not go unnoticed.
    EXPECT_EQ(storage->getStringForKey("name", "none"), "Ann");
    EXPECT_EQ(storage->getIntegerForKey("count", -5), 42);
    EXPECT_FALSE(storage->getBoolForKey("flag", true));
    EXPECT_EQ(store->getString("name"), "Ann");  // the engine's own store holds them
}

}  // namespace
