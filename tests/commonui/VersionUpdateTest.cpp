/*
 * Follows an update table from its source to the prompt the player sees. Rows reach
 * VersionUpdateModule from a file or through answer(), which stands for a successful fetch; the
 * module picks the row for this platform, compares its version with the app's and decides whether
 * a prompt is due. The popup tests then step the harness through the animations, tap or press
 * back, and look at the opened URLs and the close callback. VersionManager's stricter three-part
 * versions are tested separately at the top.
 */
#include <string>
#include <vector>

#include "RemoteTableTestSupport.h"
#include "commonui/ForceVersionUpdatePopup.h"
#include "commonui/NormalPopup.h"
#include "commonui/VersionManager.h"
#include "commonui/VersionUpdateModule.h"
#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

using commonuitest::tableOf;
using engine::Value;
using engine::ValueMap;

// The message scene's appear and disappear animations take 17 and 13 steps.
constexpr int kAppearSteps = 17;
constexpr int kDisappearSteps = 13;

Value updateRow(const char* platform, const char* version, bool force = false) {
    return Value(ValueMap{{"Platform", Value(platform)}, {"Version", Value(version)}, {"Force", Value(force)}});
}

TEST(VersionManagerTest, AVersionIsCompatibleUnlessItIsNewer) {
    const VersionManager stored("2.3.1");
    const struct {
        const char* other;
        bool compatible;
    } cases[] = {{"2.3.0", true}, {"2.3.1", true}, {"2.4.0", false}, {"10.0.0", false}, {"1.99.99", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(stored.isCompatible(c.other), c.compatible) << c.other;
    }
    // A part of several digits stays one number, which is what lets 10.0.0 rank above 2.3.1.
    EXPECT_EQ(VersionManager::parseVersionToVector("10.0.7"), (std::vector<int>{10, 0, 7}));
}

class VersionRulesTest : public engine::testing::ContractTest {};

TEST_F(VersionRulesTest, MalformedVersionsBreakTheirRule) {
    // The last text has the right pattern, but 9999999999 exceeds the int maximum of 2147483647,
    // so it breaks the format rule instead.
    const struct {
        const char* text;
        const char* rule;
    } cases[] = {{"2.3", "Version pattern does not match"},   {"2..3", "Version pattern does not match"},
                 {"1.2.3.4", "Version pattern does not match"}, {"a.b.c", "Version pattern does not match"},
                 {"", "The string to compare is empty"},        {"1.2.9999999999", "Wrong version format"}};
    const VersionManager stored("2.3.1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The app's own version: a contract check.
        engine::testing::expectViolation([&] { VersionManager{c.text}; }, c.rule);
        // A version from outside: logged with the rule, and not compatible.
        engine::testing::LogCapture log;
        EXPECT_FALSE(stored.isCompatible(c.text));
        // Asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].message.find(c.rule), std::string::npos) << log.lines()[0].message;
    }
}

class VersionUpdateTest : public commonuitest::RemoteTableTest {
protected:
    // Asks for the instance on every call, so a test can destroy the module and carry on with a
    // new one.
    VersionUpdateModule& module() { return *VersionUpdateModule::getInstance(); }
    // Hands the rows straight to the success handler, without a server reply.
    void answer(engine::ValueVector rows) { module().parseDataRetrievedSuccess("UpdateVersion", tableOf(rows)); }
    std::vector<std::string> openedUrls() const { return application.getOpenedUrls(); }
    // The popup of that kind among the scene's children.
    template <class T>
    T* popupInScene() {
        // Looks at direct children only and gives null when none has the type.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<T*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }
};

// An Android row beats an "all" row in either order, and among "all" rows the last one counts.
// Platform names match in any letter case, and rows for other platforms are ignored.
TEST_F(VersionUpdateTest, TheFirstAndroidRowWinsOverAllRows) {
    const struct {
        const char* name;
        engine::ValueVector rows;
        const char* version;
        bool forced;
    } cases[] = {
        {"all then Android", {updateRow("all", "2.0.0"), updateRow("Android", "2.1.0", true)}, "2.1.0", true},
        {"android then all", {updateRow("android", "2.1.0"), updateRow("all", "3.0.0", true)}, "2.1.0", false},
        {"last all", {updateRow("ALL", "2.0.0"), updateRow("ios", "9.0.0"), updateRow("all", "2.2.0")}, "2.2.0", false},
        {"no platform of ours", {updateRow("ios", "9.0.0", true)}, "", false},
        {"no rows", {}, "", false},
    };
    // The cases share one module, so the empty version expected after 2.2.0 also shows that a
    // table without a usable row clears the earlier result. Such a table still loads successfully.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(module().loadParseConfigurations(writeTable("update.plist", tableOf(c.rows))));
        EXPECT_EQ(module().getVersion(), c.version);
        EXPECT_EQ(module().isForced(), c.forced);
    }
    // Without "results" nothing changes.
    module().loadParseConfigurations(writeTable("update.plist", tableOf({updateRow("all", "2.0.0", true)})));
    EXPECT_FALSE(module().loadParseConfigurations(writeTable("bad.plist", Value(ValueMap{{"rows", Value(1)}}))));
    EXPECT_EQ(module().getVersion(), "2.0.0");
    EXPECT_TRUE(module().isForced());
}

TEST_F(VersionUpdateTest, NumbersNotTextsDecideWhetherTheStoreIsNewer) {
    const struct {
        const char* app;
        const char* remote;
        bool update;
    } cases[] = {{"1.9.0", "1.10.0", true}, {"1.2.3", "1.2.3", false}, {"1.2.3", "", false},
                 {"1.2.3", "1.2.2", false}, {"2.0.0", "1.99.99", false}, {"1.2.3", "1.2.3.1", true},
                 {"1.2.3", "1.2.3.0", false}, {"1.2.3.4", "1.2.3", false}, {"1.2.3", "2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " vs " + c.remote);
        setConfiguration(c.app);
        answer({updateRow("all", c.remote)});
        EXPECT_EQ(module().isUpdateAvailable(), c.update);
    }
}

TEST_F(VersionUpdateTest, OnlyASuccessfulFetchInThisRunMakesThePromptDue) {
    writeTable("UpdateVersion.plist", tableOf({updateRow("all", "9.0.0")}));
    std::vector<bool> results;
    // Registered before initialize() so that a report caused by the cached copy or the failed
    // fetch would be recorded; neither makes one.
    module().setCallBack([&results](bool forced) { results.push_back(forced); });
    VersionUpdateModule::initialize(true);
    EXPECT_EQ(module().getVersion(), "9.0.0");  // the cached copy
    EXPECT_TRUE(module().isUpdateAvailable());
    pumpRequests(1);
    EXPECT_EQ(server.requests().front().target, "/parse/classes/UpdateVersion?limit=100");
    EXPECT_FALSE(module().isUpdateAlertAvailable());  // the fetch failed
    EXPECT_TRUE(results.empty());

    int closed = 0;
    // With no prompt due, the close callback runs at once, so a caller waiting for it is not left
    // hanging.
    module().showUpdateAlert(scene, [&closed] { ++closed; });
    EXPECT_EQ(closed, 1);

    answer({updateRow("all", "9.0.0", true)});
    // The second reply replaces the version and reports its own Force value, but the prompt stays
    // due because one fetch has succeeded.
    answer({updateRow("all", "1.0.0")});
    EXPECT_TRUE(module().isUpdateAlertAvailable());  // never cleared again
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // A reply without results changes nothing and reports nothing.
    module().parseDataRetrievedSuccess("UpdateVersion", Value(ValueMap{}));
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(module().getVersion(), "1.0.0");
}

TEST_F(VersionUpdateTest, AForcedUpdateOnlySendsThePlayerToTheStore) {
    VersionUpdateModule::initialize(true);
    pumpRequests(1);
    // The prompt needs a successful reply first; without it showUpdateAlert would only call the
    // callback.
    answer({updateRow("android", "2.0.0", true)});
    int closed = 0;
    module().showUpdateAlert(scene, [&closed] { ++closed; });
    ForceVersionUpdatePopup* popup = popupInScene<ForceVersionUpdatePopup>();
    ASSERT_NE(popup, nullptr);
    // The appear animation has to finish before the popup is tapped.
    harness.step(kAppearSteps);
    engine::Node* content = harness.find("**/popupContent", popup);
    auto* close = dynamic_cast<engine::ui::Button*>(harness.find("**/btnClose", content));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    auto* description = dynamic_cast<engine::ui::BitmapText*>(harness.find("txtDescription", content));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->getString(), LocalizationHandler::getLocalizedValue("force_update_desc", 0));
    auto* label = dynamic_cast<engine::ui::BitmapText*>(harness.find("btnOK/label", content));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Update");

    harness.tap(harness.find("btnOK", content));
    // Waits longer than the disappear animation, so a popup that had started to close would be
    // gone before the second tap. Two taps and the back key then make the three store openings
    // expected below.
    harness.step(kDisappearSteps + 5);
    harness.tap(harness.find("btnOK", content));
    harness.pressBack();
    harness.step(kDisappearSteps + 5);
    EXPECT_EQ(openedUrls(), (std::vector<std::string>(3, kStoreUrl)));
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(countSound("btn-click"), 3u);
    EXPECT_EQ(closed, 0);
}

TEST_F(VersionUpdateTest, WithoutForcedUpdatesAForcedRowGetsTheDismissiblePrompt) {
    const struct {
        const char* button;  // null: the back key
        size_t storeOpens;
    } cases[] = {{"btnOK", 1}, {"btnClose", 0}, {nullptr, 0}};
    // False turns forced updates off, so the row's Force flag is overruled and a NormalPopup
    // appears.
    VersionUpdateModule::initialize(false);
    pumpRequests(1);
    answer({updateRow("all", "2.0.0", true)});
    // Opened URLs add up over the cases, so each case is judged by its difference: btnOK gives 1 -
    // 0 = 1, then btnClose gives 1 - 1 = 0.
    size_t opensBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button != nullptr ? c.button : "back key");
        int closed = 0;
        module().showUpdateAlert(scene, [&closed] { ++closed; });
        // The reference keeps the popup alive after it leaves the scene, so its parent can still
        // be read below.
        engine::RefPtr<NormalPopup> popup = popupInScene<NormalPopup>();
        ASSERT_NE(popup, nullptr);
        harness.step(kAppearSteps);
        if (c.button != nullptr) {
            harness.tap(harness.find(std::string("**/") + c.button, popup.get()));
        } else {
            harness.pressBack();
        }
        harness.step(kDisappearSteps + 1);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(openedUrls().size() - opensBefore, c.storeOpens);
        opensBefore = openedUrls().size();
        EXPECT_EQ(popup->getParent(), nullptr);
        harness.step();
    }
    EXPECT_EQ(openedUrls(), std::vector<std::string>{kStoreUrl});
}

TEST_F(VersionUpdateTest, AFetchedTableReplacesTheCacheAndAnUnreadableCacheFallsBackToTheShippedCopy) {
    // This cached file parses but has no "results", which sends the load on to the shipped copy.
    writeTable("UpdateVersion.plist", Value(ValueMap{{"rows", Value(1)}}));
    module().loadLocalParseConfiguration("UpdateVersion");
    EXPECT_EQ(module().getVersion(), "1.0.0");  // resources/UpdateVersion.plist
    EXPECT_FALSE(module().isUpdateAvailable());

    answer({updateRow("all", "1.4.0")});
    const std::string cached = harness.writablePath() + "UpdateVersion.plist";
    // The recorded key shows a single write, to the cache path.
    EXPECT_EQ(javaPart->customKeyValues("FileWriteContext"), std::vector<std::string>{cached});
    // Discards the version held in memory, so the 1.4.0 below can only come from the file that the
    // reply wrote.
    VersionUpdateModule::destroyInstance();
    module().loadLocalParseConfiguration("UpdateVersion");
    EXPECT_EQ(module().getVersion(), "1.4.0");
    EXPECT_FALSE(module().isUpdateAlertAvailable());  // a new run has not fetched yet
}

}  // namespace
