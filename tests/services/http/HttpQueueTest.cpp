/*
 * Drives the transfer manager's queue through limits, priorities, cancelling, ending and the idle
 * wait. SetUp installs a script that holds the answers to paths starting with /held, so a test can
 * keep a transfer running as long as it needs and watch the queue meanwhile. A typical test
 * creates the manager with a limit, starts transfers, waits until the server holds the expected
 * number, then releases them and pumps frames until the results arrive. Start order is read from
 * the requests the server saw, outcomes from the delegate's recorded calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "HttpFixture.h"
#include "services/http/CHttpRequestHandler.h"

namespace http_test {
namespace {

// Paths whose answers wait for release(); everything else is answered at once.
ScriptedResponse holdHeldPaths(const RecordedRequest& request) {
    // The path comes back as the body, so a test can tell from a result which transfer it belongs
    // to.
    ScriptedResponse answer = reply(200, request.path);
    // rfind with position 0 can match only at the start, which makes this a prefix test: "/held-a"
    // waits, "/b" does not.
    answer.hold = request.path.rfind("/held", 0) == 0;
    return answer;
}

class HttpQueueTest : public HttpFixture {
protected:
    void SetUp() override { server.setScript(&holdHeldPaths); }

    // Lists paths in the order the server recorded the requests. A transfer still in the queue
    // does not appear, which is how the tests tell queued from started.
    std::vector<std::string> seenPaths() const {
        std::vector<std::string> paths;
        for (const RecordedRequest& r : server.requests()) {
            paths.push_back(r.path);
        }
        return paths;
    }
    // A burst of connects can overflow the test server's small listen backlog, and a dropped
    // connect is retried after a second (then three): allow for two retries.
    bool waitHeld(int count) { return pump([&] { return server.heldCount() == count; }); }
};

TEST_F(HttpQueueTest, LimitOneHoldsASecondNormalTransferButNotAHighOne) {
    // This has to come before the first get(): the fixture applies the limit only when it creates
    // the manager, and later manager() calls ignore their argument.
    manager(1);
    RecordingRequestDelegate delegate;
    get("/held-a", &delegate);
    get("/b", &delegate);
    ASSERT_TRUE(waitHeld(1));
    // Gives "/b" time to start wrongly; checking at once would pass even if the limit did nothing.
    pumpFor(harness, 0.3);
    EXPECT_EQ(seenPaths(), std::vector<std::string>{"/held-a"});
    EXPECT_EQ(manager()->getPendingCount(), 1u);

    // A high-priority transfer starts beside the running one, whatever the limit.
    get("/c", &delegate, IHttpTransfer::PRIORITY_HIGH);
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 1; }));
    EXPECT_EQ(delegate.calls[0].body, "/c");
    EXPECT_EQ(seenPaths(), (std::vector<std::string>{"/held-a", "/c"}));

    server.release();
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 3; }));
    // "/b" was queued before "/c" but reaches the server last, as it had to wait for the held
    // transfer to end.
    EXPECT_EQ(seenPaths(), (std::vector<std::string>{"/held-a", "/c", "/b"}));
}

// One at a time, a transfer waits for the running one whatever its priority; the queue still
// picks the next, and a cancelled running transfer lets it go.
TEST_F(HttpQueueTest, OneAtATimeHoldsEveryTransferUntilTheRunningOneEnds) {
    // The setting is static and outlives the manager. The destructor puts it back even when a
    // failed assertion leaves the test early, so later tests do not inherit it.
    struct OneAtATime {
        OneAtATime() { CHttpManager::setOneTransferAtATime(true); }
        ~OneAtATime() { CHttpManager::setOneTransferAtATime(false); }
    } oneAtATime;
    // Created without a limit, so whatever is held back below is held by the one-at-a-time setting
    // alone.
    manager();
    RecordingRequestDelegate delegate;
    const long long running = get("/held-a", &delegate);
    ASSERT_TRUE(waitHeld(1));
    get("/b", &delegate);
    get("/c", &delegate, IHttpTransfer::PRIORITY_HIGH);
    get("/d", &delegate);
    pumpFor(harness, 0.3);
    EXPECT_EQ(seenPaths(), std::vector<std::string>{"/held-a"});
    EXPECT_EQ(manager()->getPendingCount(), 3u);

    EXPECT_TRUE(manager()->cancelTransfer(running));
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 4; }));
    // Cancelling frees the line: "/c" goes first for its priority, then "/b" and "/d" in the order
    // they came.
    EXPECT_EQ(seenPaths(), (std::vector<std::string>{"/held-a", "/c", "/b", "/d"}));
    EXPECT_EQ(std::count_if(delegate.calls.begin(), delegate.calls.end(),
                            [](const RequestCall& call) { return call.error == "-1"; }),
              1);
}

// The count a waiting caller compares: one more for each transfer queued, none for one ending,
// and it carries on across managers.
TEST_F(HttpQueueTest, QueuedTransferCountRisesOnlyAsTransfersAreQueued) {
    manager(1);
    RecordingRequestDelegate delegate;
    // The count is static and may already have risen in earlier tests of the same process, so the
    // checks are relative to this value.
    const uint64_t before = CHttpManager::getQueuedTransferCount();
    const long long held = get("/held-a", &delegate);
    get("/b", &delegate);
    EXPECT_EQ(CHttpManager::getQueuedTransferCount(), before + 2);
    ASSERT_TRUE(waitHeld(1));
    EXPECT_TRUE(manager()->cancelTransfer(held));
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 2; }));
    EXPECT_EQ(CHttpManager::getQueuedTransferCount(), before + 2);

    // Both results have been delivered by now, so destroying the manager drops nothing the test
    // still waits for.
    CHttpManager::destroyInstance();
    manager(1);
    get("/c", &delegate);
    EXPECT_EQ(CHttpManager::getQueuedTransferCount(), before + 3);
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 3; }));
}

TEST_F(HttpQueueTest, ZeroOrNegativeLimitMeansNoLimit) {
    for (int limit : {0, -1, -5}) {
        // A limit is taken only by a new manager, so the one from the round before has to go
        // first.
        CHttpManager::destroyInstance();
        RecordingRequestDelegate delegate;
        EXPECT_EQ(manager(limit)->getMaxConcurrentTransfers(), INT_MAX) << limit;
        for (int i = 0; i < 4; ++i) {
            get("/held-" + std::to_string(limit) + "-" + std::to_string(i), &delegate);
        }
        // Four transfers held together show that the limit is really absent, beyond what the
        // getter reports.
        EXPECT_TRUE(waitHeld(4)) << limit;
        server.release();
        ASSERT_TRUE(pump([&] { return delegate.calls.size() == 4; })) << limit;
        CHttpManager::destroyInstance();
        // After release() the server lets held paths through; it must hold again for the next
        // round.
        server.rearm();
    }
}

TEST_F(HttpQueueTest, EqualPrioritiesStartInArrivalOrder) {
    manager(1);
    RecordingRequestDelegate delegate;
    get("/held-first", &delegate);
    for (const char* path : {"/1", "/2", "/3", "/4"}) {
        get(path, &delegate);
    }
    ASSERT_TRUE(waitHeld(1));
    // With a limit of one the four waiting transfers run one after another, so the order the
    // server sees is the order the queue chose.
    server.release();
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 5; }));
    EXPECT_EQ(seenPaths(), (std::vector<std::string>{"/held-first", "/1", "/2", "/3", "/4"}));
}

TEST_F(HttpQueueTest, PriorityChangesOnlyWhileQueued) {
    manager(1);
    RecordingRequestDelegate delegate;
    const long long running = get("/held-running", &delegate);
    get("/b", &delegate);
    const long long c = get("/c", &delegate);
    ASSERT_TRUE(waitHeld(1));
    // Neither a running transfer nor an id that belongs to no transfer can be changed; both calls
    // return false.
    EXPECT_FALSE(manager()->setTransferPriority(running, IHttpTransfer::PRIORITY_HIGH));
    EXPECT_FALSE(manager()->setTransferPriority(12345, IHttpTransfer::PRIORITY_HIGH));
    // Raising a queued transfer takes effect without a new start: "/c" passes "/b" and runs beside
    // the held one, although the limit is one.
    EXPECT_TRUE(manager()->setTransferPriority(c, IHttpTransfer::PRIORITY_HIGH));
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 1; }));
    EXPECT_EQ(delegate.calls[0].body, "/c");
    // The transfer has already delivered its result, so its id no longer names anything in the
    // queue.
    EXPECT_FALSE(manager()->setTransferPriority(c, IHttpTransfer::PRIORITY_NORMAL));
    server.release();
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 3; }));
    EXPECT_EQ(seenPaths(), (std::vector<std::string>{"/held-running", "/c", "/b"}));
}

TEST_F(HttpQueueTest, CancelFailsRunningAndQueuedTransfersWithMinusOne) {
    manager(1);
    RecordingRequestDelegate delegate;
    const long long running = get("/held-running", &delegate);
    const long long queued = get("/queued", &delegate);
    ASSERT_TRUE(waitHeld(1));
    EXPECT_FALSE(manager()->cancelTransfer(999));
    EXPECT_TRUE(manager()->cancelTransfer(queued));
    // No frame has run since the first cancel, so the id is refused from the moment it is
    // cancelled and not just once the failure has been delivered.
    EXPECT_FALSE(manager()->cancelTransfer(queued));
    EXPECT_TRUE(manager()->cancelTransfer(running));
    EXPECT_FALSE(manager()->cancelTransfer(running));
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 2; }));
    for (const RequestCall& call : delegate.calls) {
        EXPECT_FALSE(call.finished);
        EXPECT_EQ(call.error, "-1");
        EXPECT_EQ(call.status, 0);
        // cancelTransfer does not call the delegate itself; the failure arrives in a later frame,
        // as other results do.
        EXPECT_TRUE(call.duringFrame);
    }
    server.release();
    // Lets the released answer come in late: a cancelled transfer must not report a second time.
    pumpFor(harness, 0.3);
    EXPECT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(seenPaths(), std::vector<std::string>{"/held-running"});
    EXPECT_EQ(manager()->getRunningTransferCount(), 0);
}

TEST_F(HttpQueueTest, DelegateMayStartCancelAndReprioritiseFromItsCallback) {
    manager(1);
    RecordingRequestDelegate delegate;
    int chained = 0;
    // The hook runs inside each callback of this delegate, including those of the transfers it
    // starts, so the counter limits the chaining to the first result.
    delegate.also = [&](CHttpRequestHandler*) {
        if (chained++ == 0) {
            get("/second", &delegate);
            const long long dropped = get("/dropped", &delegate);
            // Raised to high priority and cancelled within the same callback, the transfer must
            // still end as cancelled and never reach the server.
            manager()->setTransferPriority(dropped, IHttpTransfer::PRIORITY_HIGH);
            manager()->cancelTransfer(dropped);
        }
    };
    get("/first", &delegate);
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 3; }));
    EXPECT_EQ(delegate.calls[0].body, "/first");
    EXPECT_EQ(delegate.calls[1].error, "-1");
    EXPECT_EQ(delegate.calls[2].body, "/second");
    EXPECT_EQ(seenPaths(), (std::vector<std::string>{"/first", "/second"}));
}

TEST_F(HttpQueueTest, NothingIsDeliveredAfterEnd) {
    manager(1);
    RecordingRequestDelegate delegate;
    RecordingDownloadDelegate downloads;
    get("/held-running", &delegate);
    get("/queued", &delegate);
    ASSERT_TRUE(waitHeld(1));
    manager()->end();
    server.release();
    get("/after-end", &delegate);
    // Transfers started after end() are accepted without a crash, but neither delegate hears of
    // them.
    manager()->startAsyncDownload(request("/file"), writable("after-end.bin"), false, &downloads);
    pumpFor(harness, 0.5);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(downloads.calls.empty());
}

TEST_F(HttpQueueTest, EndFromACallbackStopsTheRestOfThatUpdate) {
    manager();
    RecordingRequestDelegate delegate;
    // Ends the manager from within its own delivery loop, while four more finished transfers wait
    // for their turn.
    delegate.also = [&](CHttpRequestHandler*) { manager()->end(); };
    for (int i = 0; i < 5; ++i) {
        get("/held-" + std::to_string(i), &delegate);
    }
    ASSERT_TRUE(waitHeld(5));
    server.release();
    // All five answers are in before the next update, which delivers only the first.
    ASSERT_TRUE(pump([&] { return !delegate.calls.empty(); }));
    // More frames pass so that a late delivery of the other four would be caught.
    pumpFor(harness, 0.3);
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(HttpQueueTest, SlotsAboveTwentyAreRetiredAfterDelivery) {
    manager();
    RecordingRequestDelegate delegate;
    // Each running transfer needs a slot of its own, so 25 held ones push the count past the 20
    // that are kept.
    for (int i = 0; i < 25; ++i) {
        get("/held-" + std::to_string(i), &delegate);
    }
    ASSERT_TRUE(waitHeld(25));
    EXPECT_EQ(manager()->getSlotCount(), 25u);
    server.release();
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 25; }));
    // Waited for separately, since the count may still be above 20 when the last result is
    // delivered.
    ASSERT_TRUE(pump([&] { return manager()->getSlotCount() <= 20u; }));
    // Slots left over are reused by the next transfers rather than created anew.
    const size_t slots = manager()->getSlotCount();
    for (int i = 0; i < 3; ++i) {
        get("/again", &delegate);
    }
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 28; }));
    // The larger of the two covers the case where fewer than three slots were left: with 20 left
    // the bound is 20, with 1 left it is 3.
    EXPECT_LE(manager()->getSlotCount(), std::max<size_t>(slots, 3));
}

// The host waits on this between frames: it ends as the worker finishes the last transfer,
// without a frame stepped, and a queued transfer behind the limit keeps it waiting.
TEST_F(HttpQueueTest, TheIdleWaitEndsWithTheLastTransferOrAtItsTimeOut) {
    using std::chrono::milliseconds;
    manager(1);
    // An idle manager answers true at once, even when given no time to wait.
    EXPECT_TRUE(manager()->waitUntilIdle(milliseconds(0)));
    RecordingRequestDelegate delegate;
    get("/held-a", &delegate);
    get("/b", &delegate);
    ASSERT_TRUE(waitHeld(1));
    EXPECT_FALSE(manager()->waitUntilIdle(milliseconds(50)));
    EXPECT_EQ(manager()->getPendingCount(), 1u);

    server.release();
    // No frame is pumped between the release and the return of this wait, so the worker must move
    // on from "/held-a" to "/b" without help from the main thread.
    EXPECT_TRUE(manager()->waitUntilIdle(std::chrono::seconds(30)));
    EXPECT_EQ(manager()->getRunningTransferCount(), 0);
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    EXPECT_EQ(seenPaths(), (std::vector<std::string>{"/held-a", "/b"}));
    // Results still reach delegates only in the main thread's update.
    EXPECT_TRUE(delegate.calls.empty());
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == 2; }));

    // A cancelled queued transfer leaves the queue: the wait ends without it running.
    server.rearm();
    get("/held-c", &delegate);
    const long long queued = get("/d", &delegate);
    ASSERT_TRUE(waitHeld(1));
    EXPECT_TRUE(manager()->cancelTransfer(queued));
    // "/held-c" is still running, so an empty queue alone does not end the wait.
    EXPECT_FALSE(manager()->waitUntilIdle(milliseconds(50)));
    server.release();
    EXPECT_TRUE(manager()->waitUntilIdle(std::chrono::seconds(30)));
}

TEST_F(HttpQueueTest, StalledTransferCostsFewWorkerPasses) {
    SilentListener silent;
    RecordingRequestDelegate delegate;
    // Built by hand because the fixture's request() points at the scripted server, not at this
    // listener.
    CHttpRequest* r = CHttpRequest::requestByURL(silent.url("/never"), CHttpRequest::TYPE_GET, 10, nullptr);
    manager()->startAsyncRequestHandlerFromRequest(r, &delegate);
    pumpFor(harness, 0.2);  // connected and waiting
    // Read after the connection is up, so the passes spent on setting it up do not count.
    const uint64_t before = manager()->getWorkerPassCount();
    pumpFor(harness, 1.0);  // one second of frames while nothing arrives
    const uint64_t passes = manager()->getWorkerPassCount() - before;
    // A worker that spun would pass many thousands of times; a waiting one about ten.
    EXPECT_LT(passes, 60u);
    // Zero passes would mean that the worker had stopped, and the upper bound alone would not show
    // it.
    EXPECT_GT(passes, 0u);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(HttpQueueTest, DestroyWithTransfersInFlightDeliversNothingAndLeavesNoFile) {
    manager(1);
    RecordingRequestDelegate delegate;
    RecordingDownloadDelegate downloads;
    get("/held-running", &delegate);
    get("/queued", &delegate);
    ASSERT_TRUE(waitHeld(1));
    manager()->startAsyncDownload(request("/held-download"), writable("inflight.bin"), false, &downloads,
                                  IHttpTransfer::PRIORITY_HIGH);
    // The high-priority download runs beside the held request despite the limit, so the manager is
    // destroyed with two transfers running and one queued.
    ASSERT_TRUE(waitHeld(2));
    CHttpManager::destroyInstance();
    pumpFor(harness, 0.2);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(downloads.calls.empty());
    EXPECT_FALSE(fileExists(writable("inflight.bin")));
}


// Owns itself as the catalogue's downloaders do: freed after its one result, or when the
// manager goes without delivering it.
class SelfOwnedDelegate : public IHttpRequestHandlerDelegate {
public:
    explicit SelfOwnedDelegate(int& freed) : m_freed(freed) {}
    void onFinishReceiveResponse(CHttpRequestHandler*) override { delete this; }
    void onFailResponse(CHttpRequestHandler*) override { delete this; }
    void onTransferManagerGone() override { delete this; }

private:
    // Being private, the destructor keeps the object off the stack and stops outside code from
    // deleting it; it goes only through the "delete this" in its callbacks.
    ~SelfOwnedDelegate() override { ++m_freed; }
    // Refers to a counter in the test, which can still be read once the object is gone.
    int& m_freed;
    HttpSelfOwnership m_selfOwnership{this};
};

TEST_F(HttpQueueTest, DelegatesThatOwnThemselvesAreFreedOnceWhenTheManagerGoes) {
    manager(1);
    int freed = 0;
    // One delegate serves two transfers, one running and one queued, but must be told only once
    // that the manager has gone: a second "delete this" would act on freed memory.
    auto* owner = new SelfOwnedDelegate(freed);
    get("/held-running", owner);
    get("/queued", owner);
    {
        // A delegate that is gone before the manager (against its contract) is never touched.
        RecordingRequestDelegate gone;
        get("/queued-too", &gone);
    }
    ASSERT_TRUE(waitHeld(1));
    CHttpManager::destroyInstance();
    EXPECT_EQ(freed, 1);
}

}  // namespace
}  // namespace http_test
