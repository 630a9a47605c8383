/*
 * Checks how a promotion fetches its zip package from a loopback server, unpacks it and decides
 * whether to use it. Loading the registry starts the download, and pumping the harness delivers
 * the answer. A version is stored only when its package was written whole, and that version
 * together with the folder decides at the next start whether to fetch again. Until a package is
 * ready the promotion names its default scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/HttpTestSupport.h"
#include "support/PurchasePromotions.h"
#include "StoreTestSupport.h"
#include "support/ZipWriter.h"
#include "commonui/ResolutionSelector.h"
#include "engine/services/KeyValueStore.h"
#include "store/IAPPromo/IAPPromoSystemManager.h"
#include "store/IAPPromoManager.h"

namespace {

using engine::Value;
using engine::ValueMap;

// Two entries that belong in the folder and two whose paths lead out of it. The latter are left
// out without making the package count as broken.
const test_support::ZipEntries kPackage = {
    {"Pack.csb", "scene"}, {"img/a.png", "picture"}, {"../x", "outside"}, {"/abs", "outside"}};

class IAPPromoPackageTest : public storetest::StoreTest {
protected:
    // The promotion "Deal" of that version whose package the loopback server hands out.
    std::shared_ptr<IAPPromoManager> start(const std::string& version, const std::string& name = "Deal") {
        // The member is named after the resolution in use, so the address is found whichever one
        // the test runs with.
        const std::string member = std::string("Assets_") + ResolutionSelector::getResultionString();
        IAPPromoSystemManager* promotions = test_support::loadPromotions({test_support::promotionRow(
            name, {{member, Value(ValueMap{{"url", Value(server.url("/Deal.zip"))}})},
                   {"PackageName", Value("Pack")},
                   {"updatedAt", Value(version)}})});
        return promotions->getIapPromotionWithName(name);
    }
    std::string folder() const { return engine::FileUtils::getInstance()->getWritablePath() + "IAPPromo/Deal/"; }
    static std::string storedVersion() {
        // "none" tells a version that was never stored from one stored as empty text.
        return engine::KeyValueStore::getInstance()->getString("IAPPromoUpdateTimeStringidDeal", "none");
    }

    http_test::TestServer server{10};
};

TEST_F(IAPPromoPackageTest, APackageUnpacksUnderItsFolderAndIsKeptUntilItsVersionChanges) {
    server.answer(http_test::reply(200, test_support::zipBytes(kPackage), "application/zip"));
    auto deal = start("v1");
    // The answer is not delivered before the harness is pumped, so at this point the default scene
    // is still the one named.
    EXPECT_FALSE(deal->isPackageReady());
    EXPECT_EQ(deal->getPromotionFileName(), "InAppPromo_1_0");
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_TRUE(deal->isPackageReady());
    EXPECT_EQ(deal->getPromotionFileName(), "Pack");
    EXPECT_EQ(http_test::readFile(folder() + "Pack.csb"), "scene");
    EXPECT_EQ(http_test::readFile(folder() + "img/a.png"), "picture");  // no folder entry needed
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // From IAPPromo/Deal/ the entry "../x" would land here.
    EXPECT_FALSE(http_test::fileExists(writable + "IAPPromo/x"));
    EXPECT_EQ(storedVersion(), "v1");
    EXPECT_EQ(server.requestCount(), 1);

    // The next start with that version and folder is ready at once; a new version fetches again.
    EXPECT_TRUE(start("v1")->isPackageReady());
    EXPECT_EQ(server.requestCount(), 1);
    auto changed = start("v2");
    // The files of v1 are still on disk, but they do not count as ready for v2 while its own
    // package is on the way.
    EXPECT_FALSE(changed->isPackageReady());
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_TRUE(changed->isPackageReady());
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(storedVersion(), "v2");
}

TEST_F(IAPPromoPackageTest, AFailedOrBrokenPackageWritesNothingAndLeavesTheDefaultScene) {
    struct Case {
        const char* what;
        http_test::ScriptedResponse answer;
    };
    const Case cases[] = {{"404", http_test::reply(404, "missing")},
                          {"empty", http_test::reply(200, "")},
                          {"no zip", http_test::reply(200, "this is not an archive")}};
    int requests = 0;
    // All cases use v1 and the same folder. Each still sends its request, because the failure
    // before it stored no version.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(c.answer);
        auto deal = start("v1");
        ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
        ++requests;
        EXPECT_EQ(server.requestCount(), requests);  // no retry
        EXPECT_FALSE(deal->isPackageReady());
        EXPECT_EQ(deal->getPromotionFileName(), "InAppPromo_1_0");
        // Not even an empty folder is left behind, also when the server answered 200.
        EXPECT_FALSE(engine::FileUtils::getInstance()->directoryExists(folder()));
        EXPECT_EQ(storedVersion(), "none");
    }
}

// "img" written as a file leaves no folder for "img/a.png": the package is not whole, so it is not
// used and its version is not stored, and the next start fetches it again.
TEST_F(IAPPromoPackageTest, APackageNotWrittenWholeIsFetchedAgainAtTheNextStart) {
    // The file "img" comes first in the archive, so it already holds the name when "img/a.png"
    // needs a folder there.
    server.answer(http_test::reply(200, test_support::zipBytes({{"img", "a file"}, {"img/a.png", "picture"}})));
    auto deal = start("v1");
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_FALSE(deal->isPackageReady());
    EXPECT_EQ(storedVersion(), "none");
    // The result can be dropped, because the registry keeps the manager alive while the download
    // runs.
    start("v1");
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_EQ(server.requestCount(), 2);
}

// The name becomes a folder under IAPPromo/, so one with a parent path, a leading dot or a
// backslash is refused for that use. The promotion itself still loads and shows the default scene.
TEST_F(IAPPromoPackageTest, ANameThatCannotBeAFolderGetsNoDownload) {
    for (const char* name : {"../Deal", ".hidden", "a\\b"}) {
        SCOPED_TRACE(name);
        auto deal = start("v1", name);
        ASSERT_NE(deal, nullptr);
        EXPECT_TRUE(deal->getPromotionSearchPaths().empty());
        EXPECT_EQ(deal->getPromotionFileName(), "InAppPromo_1_0");
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(IAPPromoPackageTest, APromotionGoneBeforeItsPackageArrivesIsNeverCalled) {
    http_test::ScriptedResponse held = http_test::reply(200, test_support::zipBytes(kPackage));
    // The server keeps this answer back until release, which leaves time to remove the promotion
    // while its request is open.
    held.hold = true;
    server.answer(held);
    start("v1");
    // Waits until the request has reached the server; otherwise the registry could be emptied
    // before there was anything to answer.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return server.heldCount() == 1; }));
    test_support::loadPromotions({});  // the registry rebuilt: the manager is gone
    server.release();
    // The answer still arrives and is handled, but with its manager gone nothing is unpacked and
    // no version is stored.
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_FALSE(engine::FileUtils::getInstance()->directoryExists(folder()));
    EXPECT_EQ(storedVersion(), "none");
}

}  // namespace
