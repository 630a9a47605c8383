/*
 * Runs a table of addresses through ExternalUrl::open and checks, for each, the returned flag, the
 * growth of the list of opened addresses and the growth of the refusal log.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsTestSupport.h"
#include "ads/ExternalUrl.h"

namespace {

using ExternalUrlTest = adstest::AdsTest;

TEST_F(ExternalUrlTest, OnlyWebAndStoreAddressesReachTheOpener) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://store.example.invalid/app", true},
        {"http://links.example.invalid/m", true},
        {"HTTPS://store.example.invalid/app", true},
        {"market://details?id=com.example.slot", true},
        {"file:///data/data/com.example.slot/KeyValueStore.plist", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https:", false},
        {"store.example.invalid/app", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Both counts are taken anew for each case because the list and the log keep growing over
        // the loop, so growth is compared and not totals.
        const size_t before = openedUrls().size();
        const size_t refusalsBefore = countLogLines("ExternalUrl: ");
        EXPECT_EQ(ExternalUrl::open(c.url, "test"), c.opened);
        EXPECT_EQ(openedUrls().size(), before + (c.opened ? 1 : 0));
        // A refused address is one log line that does not repeat it.
        ASSERT_EQ(countLogLines("ExternalUrl: "), refusalsBefore + (c.opened ? 0 : 1));
        // The empty address is left out because find with an empty string matches at position 0
        // and would fail the check.
        if (!c.opened && *c.url != '\0') {
            EXPECT_EQ(logLines.back().find(c.url), std::string::npos);
        }
    }
}

}  // namespace
