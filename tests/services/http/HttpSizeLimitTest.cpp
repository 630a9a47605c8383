/*
 * Checks that answers and downloaded files are cut off at a byte limit, whether the server
 * announces the length or only streams. The limits are read when the manager is made, so tests
 * obtain it through limitedManager(), which lowers the settings first. One table of sizes around
 * the limit drives both the in-memory and the file tests. A transfer over the limit must fail with
 * code 63 and leave neither a body nor a file.
 */
#include <gtest/gtest.h>

#include "HttpFixture.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace http_test {
namespace {

// The same value serves as response limit and as download limit, so one table of cases fits both.
constexpr int64_t kLimit = 4096;

// The limits come from the common settings when the transfer manager is made, as its other
// settings do; small ones keep the oversized answers cheap to send.
class HttpSizeLimitTest : public HttpFixture {
protected:
    // The settings only take effect if no manager exists yet. A test that calls manager() first
    // gets the default limits, and this method then returns that instance unchanged.
    CHttpManager* limitedManager() {
        if (!CHttpManager::hasInstance()) {
            CommonModule::getInstance()->setMaxResponseBytes(kLimit);
            CommonModule::getInstance()->setMaxDownloadBytes(kLimit);
        }
        return manager();
    }
};

std::string bytes(int64_t size) { return std::string(static_cast<size_t>(size), 'x'); }

struct SizeCase {
    const char* name;
    ScriptedResponse::Mode mode;  // Plain announces its length, Chunked only streams
    int64_t size;
    bool accepted;
};

// The limit is inclusive: 4096 bytes pass and 4097 fail. The last row streams 262144 bytes, so the
// overrun is met long before the answer ends.
const SizeCase kSizeCases[] = {
    {"announced-at-limit", ScriptedResponse::Mode::Plain, kLimit, true},
    {"streamed-at-limit", ScriptedResponse::Mode::Chunked, kLimit, true},
    {"announced-over", ScriptedResponse::Mode::Plain, kLimit + 1, false},
    {"streamed-over", ScriptedResponse::Mode::Chunked, kLimit + 1, false},
    {"streamed-far-over", ScriptedResponse::Mode::Chunked, 64 * kLimit, false},
};

TEST_F(HttpSizeLimitTest, AnAnswerOverItsLimitFailsAndKeepsNoBody) {
    for (const SizeCase& c : kSizeCases) {
        ScriptedResponse answer = reply(200, bytes(c.size));
        answer.mode = c.mode;
        server.answer(answer);
        RecordingRequestDelegate delegate;
        limitedManager()->startAsyncRequestHandlerFromRequest(request("/table"), &delegate);
        ASSERT_TRUE(pump([&] { return !delegate.calls.empty(); })) << c.name;
        const RequestCall& call = delegate.calls.front();
        EXPECT_EQ(call.finished, c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(call.body.size(), static_cast<size_t>(c.size)) << c.name;
        } else {
            EXPECT_EQ(call.error, "63") << c.name;  // libcurl's file-size code is the reason
            EXPECT_EQ(call.body, "") << c.name;
            // The server did send status 200, but a transfer that broke off reports no status.
            EXPECT_EQ(call.status, 0) << c.name;
        }
    }
}

TEST_F(HttpSizeLimitTest, APartOverItsLimitFailsAndLeavesNoFile) {
    for (const SizeCase& c : kSizeCases) {
        // Each size runs once as a fresh download and once with 16 bytes already in the temporary
        // file.
        for (const bool resume : {false, true}) {
            // Each combination gets its own file name, so a file left by an earlier round cannot
            // be taken for this round's result.
            const std::string name = std::string(c.name) + (resume ? "-resumed" : "");
            ScriptedResponse answer = reply(200, bytes(c.size));
            answer.mode = c.mode;
            if (resume && c.mode == ScriptedResponse::Mode::Chunked) {
                // A streamed slice of the rest, after the 16 bytes already there.
                answer.status = 206;
                // The limit applies to the whole file, not to the slice sent. At the limit, 16 +
                // 4080 gives 4096 and passes; one byte over, the slice is 4081 bytes, below the
                // limit by itself, but the file would reach 4097 and has to fail.
                answer.body = bytes(c.size - 16);
                answer.headers = {{"Content-Range", "bytes 16-" + std::to_string(c.size - 1) + "/" +
                                                        std::to_string(c.size)}};
            }
            server.answer(answer);
            const std::string target = writable(name + ".zip");
            if (resume) {
                // The bytes must lie at the path the downloader itself uses for this target, or
                // there would be nothing to resume.
                writeFile(CHttpDownloader::temporaryPathFor(target), bytes(16));
            }
            RecordingDownloadDelegate delegate;
            limitedManager()->startAsyncDownload(request("/part.zip"), target, resume, &delegate);
            ASSERT_TRUE(pump([&] { return delegate.end() != nullptr; })) << name;
            const DownloadCall* end = delegate.end();
            if (c.accepted) {
                EXPECT_EQ(end->kind, DownloadCall::Finished) << name;
                // For a resumed download answered with the full body, the size also shows that the
                // 16 old bytes were replaced: keeping them would give 4112.
                EXPECT_EQ(readFile(target).size(), static_cast<size_t>(c.size)) << name;
                continue;
            }
            EXPECT_EQ(end->kind, DownloadCall::Failed) << name;
            EXPECT_EQ(end->error, "63") << name;
            // Neither the final name nor a resumable remainder is left behind.
            EXPECT_FALSE(fileExists(target)) << name;
            EXPECT_FALSE(fileExists(CHttpDownloader::temporaryPathFor(target))) << name;
        }
    }
}

TEST_F(HttpSizeLimitTest, AnErrorPageOverTheLimitEndsTheDownload) {
    // An error page of 32768 bytes is streamed without an announced length. The limit guards it as
    // well, so the failure carries 63 instead of being reported by its status.
    ScriptedResponse answer = reply(500, bytes(8 * kLimit));
    answer.mode = ScriptedResponse::Mode::Chunked;
    server.answer(answer);
    RecordingDownloadDelegate delegate;
    const std::string target = writable("error.zip");
    limitedManager()->startAsyncDownload(request("/part.zip"), target, false, &delegate);
    ASSERT_TRUE(pump([&] { return delegate.end() != nullptr; }));
    EXPECT_EQ(delegate.end()->kind, DownloadCall::Failed);
    EXPECT_EQ(delegate.end()->error, "63");
    EXPECT_FALSE(fileExists(target));
}

TEST_F(HttpSizeLimitTest, RemainsOfADownloadAlreadyAtTheLimitAreDropped) {
    server.answer(reply(200, "whole"));
    const std::string target = writable("stale.zip");
    // The remainder already fills the limit, so no further byte could be accepted after it.
    writeFile(CHttpDownloader::temporaryPathFor(target), bytes(kLimit));
    RecordingDownloadDelegate delegate;
    limitedManager()->startAsyncDownload(request("/part.zip"), target, true, &delegate);
    ASSERT_TRUE(pump([&] { return delegate.end() != nullptr; }));
    EXPECT_EQ(delegate.end()->kind, DownloadCall::Finished);
    // The very first request already asks for the whole file, so no attempt is spent on a range.
    EXPECT_FALSE(server.requests()[0].hasHeader("Range"));
    EXPECT_EQ(readFile(target), "whole");
}

TEST_F(HttpSizeLimitTest, LimitsComeFromTheCommonSettingsWithDefaults) {
    EXPECT_EQ(manager()->getMaxResponseBytes(), static_cast<uint64_t>(GameCommonSettings::kDefaultMaxResponseBytes));
    EXPECT_EQ(manager()->getMaxDownloadBytes(), static_cast<uint64_t>(GameCommonSettings::kDefaultMaxDownloadBytes));
    // Without this, limitedManager() would find the instance made above and skip the new settings.
    CHttpManager::destroyInstance();
    EXPECT_EQ(limitedManager()->getMaxResponseBytes(), static_cast<uint64_t>(kLimit));
    EXPECT_EQ(limitedManager()->getMaxDownloadBytes(), static_cast<uint64_t>(kLimit));
}

}  // namespace
}  // namespace http_test
