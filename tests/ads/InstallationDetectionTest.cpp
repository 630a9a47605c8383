/*
 * Starts the cross-promotion against a local server and checks its two inputs: the games list and
 * resource archive it downloads, and the answers of the Java part about installed games. A test
 * usually scripts the server with serve(), calls Handler::initialize(), names the download
 * location with settingsName() and then uses settle() to let the transfers finish. The loaded
 * event sent by settingsName() is what sets the downloads going, so the script has to be in place
 * before it. A good configuration goes through the cache file to the list and an event; failures
 * draw on one retry count shared by both downloads. The last tests shut parts down while transfers
 * are still held by the server.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/InstallationDetection/InstallationDetectionHandler.h"
#include "ads/InstallationDetection/InstallationDetectionManager.h"
#include "commonui/CommonModule.h"
#include "commonui/GameCommonSettings.h"
#include "engine/services/Plist.h"
#include "services/http/CHttpManager.h"
#include "support/HttpTestSupport.h"
#include "support/PromotedGames.h"
#include "support/ZipWriter.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Manager = InstallationDetectionManager;
using Handler = InstallationDetectionHandler;

// The settings name only the folder; these are the full paths the manager is expected to ask for,
// and the keys under which serve() looks up its answers.
constexpr const char* kConfiguration = "/more/Config-android.plist";
constexpr const char* kResources = "/more/Resources-HDR-New.zip";

// Builds a property list with the two keys a configuration needs. One test compares the cached
// file with this text byte for byte, so the same input must give the same output.
std::string configurationText(const ValueVector& games, bool show = true) {
    return engine::plist::write(Value(ValueMap{{"list", Value(games)}, {"showMoreGames", Value(show)}}));
}

// Keeps the order of the records, so comparing its result also checks the order. A record without
// the package key makes at() throw, which fails the test.
std::vector<std::string> packagesOf(const ValueVector& games) {
    std::vector<std::string> packages;
    for (const Value& game : games) {
        packages.push_back(game.asValueMap().at(Manager::kGameUrlSchemeKey).asString());
    }
    return packages;
}

// The cross-promotion started as the launch starts it, with its download location on a loopback
// server whose answers each test scripts by path.
class InstallationDetectionTest : public adstest::AdsTest {
protected:
    // Runs before the members are destroyed, so the server can still answer transfers that a test
    // left open.
    ~InstallationDetectionTest() override { http_test::pumpUntilDelivered(harness); }

    static Manager* manager() { return Handler::getManager(); }
    std::string cached() const { return harness.writablePath() + "ModuleInstallationDetection/Config-android.plist"; }
    // The common settings name the download location and say so.
    void settingsName(const std::string& location) {
        const std::string table = harness.writablePath() + "settings.plist";
        engine::FileUtils::getInstance()->writeValueMap(
            adstest::tableOf({Value(ValueMap{{"MoreGamesPath", Value(location)}})}), table);
        ASSERT_TRUE(CommonModule::getCommonSettings().loadParseLocalConfiguration(table));
        // Sent after the table is loaded, so that a listener reading the settings finds the new
        // location.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameCommonSettings::kLoadedEvent);
    }
    void serve(std::map<std::string, http_test::ScriptedResponse> answers) {
        // The answers are moved into the lambda, which outlives this call. A path without an
        // answer gets a 404, so a test makes a download fail simply by leaving it out; serve({})
        // fails both.
        server.setScript([answers = std::move(answers)](const http_test::RecordedRequest& request) {
            const auto found = answers.find(request.path);
            return found != answers.end() ? found->second : http_test::reply(404);
        });
    }
    // Counts requests since the server started, and relaunch() does not reset them, so tests that
    // start several times expect sums.
    int requestsFor(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }
    // Every transfer answered and handed over.
    void settle() { ASSERT_TRUE(http_test::pumpUntilDelivered(harness)); }
    int configurationUpdates() const { return updates; }
    // The listener's lambda captures the fixture, so the pointer is kept for TearDown to
    // unregister it.
    void countUpdates() {
        listener = engine::CustomEventListener::create(Manager::kConfigurationUpdatedEvent,
                                                       [this](engine::CustomEvent*) { ++updates; });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    // Listener is null in tests that never called countUpdates().
    void TearDown() override {
        if (listener != nullptr) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
    }

    http_test::TestServer server{40};
    engine::EventListener* listener = nullptr;
    int updates = 0;
};

TEST_F(InstallationDetectionTest, AFirstStartReadsTheShippedListAndALaterOneTheCachedCopy) {
    Handler::initialize();
    EXPECT_EQ(packagesOf(Handler::getGamesData()),
              (std::vector<std::string>{"com.vividoza.reelrush", "com.vividoza.gemgarden", "com.vividoza.luckydice",
                                        "com.vividoza.slots"}));
    EXPECT_TRUE(Handler::shouldShowMoreGames());
    EXPECT_EQ(Handler::getTotalNumberOfGame(), 4);
    EXPECT_EQ(countLogLines("not found"), 0u) << "the absent cache is looked for quietly";

    // The flag is cached as false while the first start gave true, so both the list and the flag
    // show which source was read.
    promotedgames::cacheConfiguration({promotedgames::game("com.cached", 1)}, false);
    relaunch();
    Handler::initialize();
    EXPECT_EQ(packagesOf(Handler::getGamesData()), std::vector<std::string>{"com.cached"});
    EXPECT_FALSE(Handler::shouldShowMoreGames());
    EXPECT_EQ(Handler::getOutputResourcePath(), harness.writablePath() + "ModuleInstallationDetection/");
}

TEST_F(InstallationDetectionTest, TheModuleFoldersFollowTheResolutionAndTheJavaModuleStarts) {
    const struct {
        float frameWidth;
        const char* folder;
    } cases[] = {{2048, "ModuleInstallationDetectionResources/HDR/"},
                 {1000, "ModuleInstallationDetectionResources/HD/"},
                 {600, "ModuleInstallationDetectionResources/SD/"}};
    // The order matters: the frame size is set before the resolution is selected, and the
    // resolution before initialize(), which adds the folder that matches it. The widths 2048, 1000
    // and 600 lead to HDR, HD and SD.
    for (const auto& c : cases) {
        relaunch();
        ResolutionSelector::reset();
        engine::Director::getInstance()->getView()->setFrameSize(c.frameWidth, 1152);
        ResolutionSelector::setResolution();
        Handler::initialize();
        const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        ASSERT_GE(paths.size(), 2u);
        const std::string root = engine::FileUtils::getInstance()->getResourceRoot();
        // The folder of the resolution stands just before the common module folder, and both are
        // the last search paths. The paths are looked at from the end because others may stand
        // before them.
        EXPECT_EQ(paths[paths.size() - 2], root + c.folder) << c.frameWidth;
        EXPECT_EQ(paths.back(), root + "ModuleInstallationDetectionResources/") << c.frameWidth;
    }
    EXPECT_EQ(javaPart->methodCalls().back().classPath, Handler::kJavaClass);
}

TEST_F(InstallationDetectionTest, TheDownloadLocationGivesBothAddressesAndAnEmptyOneNothing) {
    Handler::initialize();
    // An empty location is no error: it gives an empty address and no request.
    settingsName("");
    settle();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(manager()->getConfigurationUrl(), "");

    serve({{kConfiguration, http_test::reply(200, configurationText({}))},
           {kResources, http_test::reply(200, test_support::zipBytes({{"icon.png", "I"}}))}});
    // With or without the closing slash the location must give the same addresses, so a slash is
    // added when it is missing and not doubled when it is there.
    for (const std::string& base : {server.url("/more"), server.url("/more/")}) {
        relaunch();
        Handler::initialize();
        settingsName(base);
        EXPECT_EQ(manager()->getConfigurationUrl(), server.url(kConfiguration));
        EXPECT_EQ(manager()->getResourcesUrl(), server.url(kResources));
        settle();
    }
    // Two starts with one good download each.
    EXPECT_EQ(requestsFor(kConfiguration), 2);
    EXPECT_EQ(requestsFor(kResources), 2);
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
    }
}

// The location passes through the settings like a good one and is refused when the addresses are
// formed, which leaves the configuration address empty. One log line is expected for the location,
// not one for each of the two addresses.
TEST_F(InstallationDetectionTest, AnAddressThatIsNotAWebOneIsNotFetched) {
    Handler::initialize();
    settingsName("file:///etc/");
    EXPECT_EQ(manager()->getConfigurationUrl(), "");
    EXPECT_EQ(countLogLines("not an http(s) address"), 1u);
}

TEST_F(InstallationDetectionTest, TheArchiveIsUnpackedIntoTheOutputFolderAndEntriesThatLeaveItAreSkipped) {
    // One entry of each kind: a plain file, one that climbs out with "..", one with an absolute
    // path, a bare folder, and a file in a nested folder whose "deep" part has no entry of its own
    // and so has to be created.
    serve({{kConfiguration, http_test::reply(200, configurationText({}))},
           {kResources, http_test::reply(200, test_support::zipBytes({{"icon.png", "I"},
                                                                     {"../evil", "E"},
                                                                     {"/absolute.png", "A"},
                                                                     {"banners/", ""},
                                                                     {"banners/deep/banner.png", "B"}}))}});
    Handler::initialize();
    settingsName(server.url("/more"));
    settle();
    const std::string out = Handler::getOutputResourcePath();
    EXPECT_EQ(http_test::readFile(out + "icon.png"), "I");
    EXPECT_EQ(http_test::readFile(out + "banners/deep/banner.png"), "B");
    // From the module folder "../evil" would land in the writable folder, so that is where it is
    // looked for. The absolute entry must appear neither at the root nor, with its slash dropped,
    // inside the output folder.
    EXPECT_FALSE(http_test::fileExists(harness.writablePath() + "evil"));
    EXPECT_FALSE(http_test::fileExists("/absolute.png"));
    EXPECT_FALSE(http_test::fileExists(out + "absolute.png"));
    // The two skipped entries are "../evil" and "/absolute.png"; the others are still written.
    EXPECT_EQ(countLogLines("would leave"), 2u);
    EXPECT_EQ(manager()->getRetryCount(), 0) << "a readable archive is not retried";
}

TEST_F(InstallationDetectionTest, AnArchiveWhoseFirstEntryCannotBeReadWritesNothing) {
    // The entry's text has to stand unpacked in the archive, or find() would not locate the byte
    // to change.
    std::string zip = test_support::zipBytes({{"first.png", "FIRST-ENTRY"}, {"second.png", "S"}}, true);
    zip[zip.find("FIRST-ENTRY")] = 'X';  // its checksum no longer matches
    serve({{kResources, http_test::reply(200, zip)}});
    Handler::initialize();
    settingsName(server.url("/more"));
    settle();
    EXPECT_FALSE(http_test::fileExists(Handler::getOutputResourcePath() + "first.png"));
    // The second entry is intact but must not be written either: unpacking stops at the first
    // entry that cannot be read.
    EXPECT_FALSE(http_test::fileExists(Handler::getOutputResourcePath() + "second.png"));
}

TEST_F(InstallationDetectionTest, AFailedArchiveIsAskedForAgainFiveSecondsLaterUntilTheSharedRetriesAreUsedUp) {
    // The configuration answers well, so only the archive uses retries.
    serve({{kConfiguration, http_test::reply(200, configurationText({}))},
           {kResources, http_test::reply(200, "not a zip")}});
    Handler::initialize();
    settingsName(server.url("/more"));
    settle();
    // On entering round 1 one request has failed and the count is already 1, since it goes up when
    // the failure arrives and not when the retry is sent. 4.5 seconds later there is still one
    // request; 0.6 more pass the five seconds and make it two. Round 3 ends with request 4.
    for (int retry = 1; retry <= Manager::kMaxRetries; ++retry) {
        EXPECT_EQ(manager()->getRetryCount(), retry);
        // The failure reached the manager during the settling, a few frames ago at most.
        harness.stepSeconds(4.5);
        // Neither queued nor running, so the retry has not been handed to the transfer manager at
        // all; the server's own count would miss one that is still on its way.
        EXPECT_EQ(CHttpManager::getInstance()->getPendingCount() +
                      static_cast<size_t>(CHttpManager::getInstance()->getRunningTransferCount()),
                  0u)
            << "not before five seconds";
        EXPECT_EQ(requestsFor(kResources), retry);
        harness.stepSeconds(0.6);
        settle();
        EXPECT_EQ(requestsFor(kResources), retry + 1);
    }
    // Far longer than the five-second delay, so a fourth retry would have shown itself.
    harness.stepSeconds(30);
    settle();
    EXPECT_EQ(requestsFor(kResources), 4) << "three retries, then no more";

    // The retries are shared: a failed configuration is not asked for again.
    serve({});
    // The first request was answered well, so this is the second. It fails with a 404, and because
    // the archive has used all the retries the count stays at 2.
    manager()->downloadAllAppsConfiguration();
    settle();
    EXPECT_EQ(requestsFor(kConfiguration), 2);
    harness.stepSeconds(10);
    settle();
    EXPECT_EQ(requestsFor(kConfiguration), 2);
}

TEST_F(InstallationDetectionTest, AFailedConfigurationIsAskedForAgainAtOnceWhileRetriesRemain) {
    // The configuration has no answer and gets a 404 each time, while the archive succeeds at once
    // and uses no retry.
    serve({{kResources, http_test::reply(200, test_support::zipBytes({{"icon.png", "I"}}))}});
    Handler::initialize();
    settingsName(server.url("/more"));
    // The first request and three retries make 4. Unlike the archive, the configuration is not
    // made to wait: no stretch of seconds is stepped here.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return requestsFor(kConfiguration) == 4; }));
    settle();
    EXPECT_EQ(requestsFor(kConfiguration), 4);
    EXPECT_EQ(manager()->getRetryCount(), 3);
    // Retrying the configuration does not fetch the archive again.
    EXPECT_EQ(requestsFor(kResources), 1);
}

TEST_F(InstallationDetectionTest, AValidConfigurationIsCachedReplacesTheListAndIsAnnounced) {
    const ValueVector games{promotedgames::game("com.fresh", 2), promotedgames::game("com.other", 1)};
    serve({{kConfiguration, http_test::reply(200, configurationText(games, false))},
           {kResources, http_test::reply(200, test_support::zipBytes({{"icon.png", "I"}}))}});
    // Registered before the start so that no announcement is missed.
    countUpdates();
    Handler::initialize();
    settingsName(server.url("/more"));
    settle();
    EXPECT_EQ(packagesOf(Handler::getGamesData()), (std::vector<std::string>{"com.fresh", "com.other"}));
    EXPECT_FALSE(Handler::shouldShowMoreGames());
    EXPECT_EQ(configurationUpdates(), 1);
    // The cache holds the downloaded text unchanged, not a rewritten form of it.
    EXPECT_EQ(http_test::readFile(cached()), configurationText(games, false));

    // The next start is given no download location, so the fresh list can only come from the
    // cache.
    relaunch();
    Handler::initialize();
    EXPECT_EQ(packagesOf(Handler::getGamesData()), (std::vector<std::string>{"com.fresh", "com.other"}));
}

// The new configuration has to be checked as a whole before anything is taken from it. The bodies
// fail at different depths: text that does not parse, a root of the wrong type, a missing key and
// a key of the wrong type.
TEST_F(InstallationDetectionTest, AnInvalidConfigurationLeavesTheCacheTheListAndTheFlag) {
    const ValueVector good{promotedgames::game("com.good", 1)};
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"not a property list", "<html>oops"},
        {"truncated", configurationText(good).substr(0, 60)},
        {"an array", engine::plist::write(Value(good))},
        {"without list", engine::plist::write(Value(ValueMap{{"showMoreGames", Value(false)}}))},
        {"without showMoreGames", engine::plist::write(Value(ValueMap{{"list", Value(ValueVector{})}}))},
        {"list not an array", engine::plist::write(Value(ValueMap{{"list", Value(3)}, {"showMoreGames", Value(false)}}))},
    };
    countUpdates();
    for (const auto& c : cases) {
        // A good cache is written anew before each case, so damage done by one case cannot hide in
        // the next. Its bytes are kept to prove that the file is not rewritten.
        promotedgames::cacheConfiguration(good);
        const std::string before = http_test::readFile(cached());
        relaunch();
        serve({{kConfiguration, http_test::reply(200, c.body)}});
        Handler::initialize();
        settingsName(server.url("/more"));
        settle();
        EXPECT_EQ(packagesOf(Handler::getGamesData()), std::vector<std::string>{"com.good"}) << c.name;
        // Two of the bodies carry showMoreGames as false. Taking the flag before the list is found
        // to be valid would turn this answer to false.
        EXPECT_TRUE(Handler::shouldShowMoreGames()) << c.name;
        EXPECT_EQ(http_test::readFile(cached()), before) << c.name;
    }
    // Counted over all six cases.
    EXPECT_EQ(configurationUpdates(), 0);
}

TEST_F(InstallationDetectionTest, RecordsThatAreNotDictionariesAreLeftOut) {
    // The stray string and the number are dropped one by one; they do not make the whole
    // configuration invalid, as a list of the wrong type does.
    serve({{kConfiguration,
            http_test::reply(200, configurationText({Value("stray"), promotedgames::game("com.kept", 1), Value(4)}))}});
    Handler::initialize();
    settingsName(server.url("/more"));
    settle();
    EXPECT_EQ(packagesOf(Handler::getGamesData()), std::vector<std::string>{"com.kept"});
}

TEST_F(InstallationDetectionTest, EachQuerySendsItsMethodAndItsAnswerReachesItsCallback) {
    // com.b is put before com.a so that the all-games query can be seen to send the names in the
    // order of the list, not in alphabetical order.
    promotedgames::cacheConfiguration({promotedgames::game("com.b", 2), promotedgames::game("com.a", 1)});
    Handler::initialize();
    // All four callbacks write here, so the final comparison checks which were called, with what,
    // how often and in what order.
    std::vector<std::string> heard;
    Handler::checkIsGameInstalled("com.a", [&](bool installed, std::string package) {
        heard.push_back("single " + package + (installed ? " yes" : " no"));
    });
    Handler::checkNumerOfGameInstalled({"com.x", "com.y"}, [&](int count) { heard.push_back("count " + std::to_string(count)); });
    Handler::checkListOfGameInstalled({"com.y", "com.x"}, [&](const std::map<std::string, bool>& list) {
        heard.push_back("list " + std::to_string(list.size()) + (list.at("com.x") ? " x" : ""));
    });
    Handler::getAllGamesInstallStatus([&](const std::map<std::string, std::map<std::string, bool>>& all) {
        heard.push_back("all " + std::to_string(all.size()) + (all.at("com.a").at("kIsCurrentGame") ? " current" : ""));
    });

    // The single query sends its package as a string under "packageName"; the other three send an
    // array under "packageNames", in the order the caller gave.
    const struct {
        const char* method;
        const char* key;
        std::vector<std::string> expected;
    } sentCases[] = {{"isGameInstalled", "packageName", {"com.a"}},
                     {"checkNumerOfGameInstalled", "packageNames", {"com.x", "com.y"}},
                     {"checkListOfGameInstalled", "packageNames", {"com.y", "com.x"}},
                     {"checkAllGamesInstalled", "packageNames", {"com.b", "com.a"}}};
    for (const auto& c : sentCases) {
        // The more-games list asked for all games at start-up too: the last message is ours.
        const auto messages = sent(c.method);
        ASSERT_FALSE(messages.empty()) << c.method;
        EXPECT_EQ(messages.back().receiver, Handler::kJavaReceiver);
        const Value& params = messages.back().params.asValueMap().at(c.key);
        std::vector<std::string> names;
        // Brings the string and the array into one form, so that one table can check both.
        if (params.isVector()) {
            for (const Value& name : params.asValueVector()) {
                names.push_back(name.asString());
            }
        } else {
            names.push_back(params.asString());
        }
        EXPECT_EQ(names, c.expected) << c.method;
    }

    const Value list(ValueMap{{"com.x", Value(true)}, {"com.y", Value(false)}});
    // com.b has no kIsCurrentGame entry: the Java part may leave it out.
    const Value all(ValueMap{{"com.a", Value(ValueMap{{"kIsInstalled", Value(true)}, {"kIsCurrentGame", Value(true)}})},
                             {"com.b", Value(ValueMap{{"kIsInstalled", Value(false)}})}});
    // The same four answers are sent twice. Round one reaches four callbacks, round two just the
    // two that stay, which gives the six lines expected below.
    for (int round = 0; round < 2; ++round) {
        javaAnswers("isGameInstalledStatus", Value(ValueMap{{"isInstalled", Value(true)}, {"packageName", Value("com.a")}}));
        javaAnswers("numberOfGameInstalledStatus", Value(ValueMap{{"numberOfGamesInstalled", Value(1)}}));
        javaAnswers("checkListOfGameInstalledStatus", list);
        javaAnswers("checkAllGamesInstalledStatus", all);
    }
    // The single and count callbacks stay; the list and all-games ones answer once.
    EXPECT_EQ(heard, (std::vector<std::string>{"single com.a yes", "count 1", "list 2 x", "all 2 current",
                                               "single com.a yes", "count 1"}));
}

TEST_F(InstallationDetectionTest, AnswersWithoutAWaitingQueryOrThatAreNotDictionariesCallNothing) {
    Handler::initialize();
    // No query has been made, so there is no callback to call and the answer is dropped. The same
    // holds for the single-game answer on the next line.
    javaAnswers("checkListOfGameInstalledStatus", Value(ValueMap{{"com.x", Value(true)}}));
    javaAnswers("isGameInstalledStatus", Value(ValueMap{{"isInstalled", Value(true)}}));
    int calls = 0;
    Handler::checkListOfGameInstalled({"com.x"}, [&](const std::map<std::string, bool>&) { ++calls; });
    // An answer of the wrong type must not use up the waiting callback; the later dictionary still
    // reaches it and brings the count to 1.
    javaAnswers("checkListOfGameInstalledStatus", Value("com.x"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(countLogLines("not a dictionary is ignored"), 1u);
    // An empty dictionary is a proper answer and calls the callback.
    javaAnswers("checkListOfGameInstalledStatus", Value(ValueMap{}));
    EXPECT_EQ(calls, 1);
}

TEST_F(InstallationDetectionTest, AnEmptyGamesListAsksWithAnEmptyArray) {
    promotedgames::cacheConfiguration({});
    Handler::initialize();
    Handler::getAllGamesInstallStatus([](const std::map<std::string, std::map<std::string, bool>>&) {});
    const auto messages = sent("checkAllGamesInstalled");
    ASSERT_FALSE(messages.empty());
    const Value& names = messages.back().params.asValueMap().at("packageNames");
    // The key must be present with an array in it even when there is nothing to ask about, so that
    // the Java part gets the same shape as usual.
    EXPECT_TRUE(names.isVector());
    EXPECT_TRUE(names.asValueVector().empty());
}

TEST_F(InstallationDetectionTest, AnAnswerArrivingAfterShutdownIsDroppedAndFreesTheManager) {
    http_test::ScriptedResponse held = http_test::reply(200, configurationText({promotedgames::game("com.late", 1)}));
    // The server keeps a held answer back until release(), which lets the test act while the
    // transfer is open.
    held.hold = true;
    serve({{kConfiguration, held}, {kResources, held}});
    countUpdates();
    Handler::initialize();
    settingsName(server.url("/more"));
    // Two held requests mean that both transfers are under way; shutting down earlier might test
    // nothing but an empty queue.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return server.heldCount() == 2; }));
    // The order is the point: the handler goes first, the answers come after it, and settle()
    // delivers them. A good configuration that arrives now must be neither announced nor cached.
    Handler::destroyInstance();
    server.release();
    settle();
    EXPECT_EQ(configurationUpdates(), 0);
    EXPECT_FALSE(http_test::fileExists(cached()));
}

TEST_F(InstallationDetectionTest, ATransferManagerGoneFirstLeavesNothingWaiting) {
    http_test::ScriptedResponse held = http_test::reply(200, "");
    held.hold = true;
    serve({{kConfiguration, held}, {kResources, held}});
    Handler::initialize();
    settingsName(server.url("/more"));
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return server.heldCount() == 2; }));
    // The reverse of the test above: the transfer manager goes while it still holds two open
    // transfers, then the handler, and the server lets go last.
    CHttpManager::destroyInstance();
    Handler::destroyInstance();
    server.release();
    SUCCEED() << "the sanitizers find no use of a freed manager and no leak";
}

}  // namespace
