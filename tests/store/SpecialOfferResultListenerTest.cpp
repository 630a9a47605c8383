/*
 * Pins how the listener holds one callback and hands it the offer results: without a callback a
 * result is dropped, a later callback replaces the earlier one, and the same callable object
 * serves successive results. The last test lets the running callback remove, replace or destroy
 * its own holder, which requires the callable to stay alive until its call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "store/SpecialOfferResultListener.h"
#include "store/SpecialOfferType.h"
#include "store/sOfferResponseData.h"

namespace {

using Code = sOfferResponseData::eResponseCode;

static_assert(sizeof(SpecialOfferType) == 1 && sizeof(Code) == 1);
static_assert(static_cast<int>(SpecialOfferType::LEVEL_UP_MULTIPLIER) == 4);
// RecordingOfferListener uses the response code as an index into its table of ten names, where
// ALREADY_SHOWN is the last entry, index 9; renumbering the codes stops the build here.
static_assert(static_cast<int>(Code::ALREADY_SHOWN) == 9);

sOfferResponseData result(Code code) { return sOfferResponseData{nullptr, code}; }

TEST(SpecialOfferResultListenerTest, ResultWithoutCallbackIsIgnored) {
    SpecialOfferResultListener listener;
    EXPECT_FALSE(listener.hasSpecialOfferResultCallback());
    ISpecialOfferListener& asListener = listener;
    asListener.onSpecialOfferResult(result(Code::CANCELLED));

    std::vector<Code> seen;
    listener.addSpecialOfferResultCallback([&](const sOfferResponseData& r) { seen.push_back(r.m_responseCode); });
    listener.removeSpecialOfferResultCallback();
    asListener.onSpecialOfferResult(result(Code::ACTIVATED));
    EXPECT_TRUE(seen.empty());
}

TEST(SpecialOfferResultListenerTest, LaterCallbackReplacesTheEarlierOne) {
    SpecialOfferResultListener listener;
    std::vector<int> first;
    std::vector<int> second;
    listener.addSpecialOfferResultCallback([&](const sOfferResponseData&) { first.push_back(1); });
    // A stateful callable keeps its state from one result to the next.
    listener.addSpecialOfferResultCallback(
        [&, calls = 0](const sOfferResponseData&) mutable { second.push_back(++calls); });
    listener.onSpecialOfferResult(result(Code::ACTIVATED));
    listener.onSpecialOfferResult(result(Code::FINISHED));
    EXPECT_TRUE(first.empty());
    // Two results give ++calls = 1, then 2; calling a fresh copy for each result would give 1 and
    // 1.
    EXPECT_EQ(second, (std::vector<int>{1, 2}));
}

// A command that embeds the listener and, inside the result, lets go of it.
struct Owner {
    SpecialOfferResultListener listener;
};

TEST(SpecialOfferResultListenerTest, CallbackMayRemoveReplaceOrDestroyItsHolder) {
    std::vector<std::string> seen;
    {
        SpecialOfferResultListener listener;
        auto text = std::make_shared<std::string>("removed");
        // The callback reads its own captured copy after removing itself, so the removal must not
        // destroy the callable that is running.
        listener.addSpecialOfferResultCallback([&, text](const sOfferResponseData&) {
            listener.removeSpecialOfferResultCallback();
            seen.push_back(*text);  // captures are still alive
        });
        listener.onSpecialOfferResult(result(Code::ACTIVATED));
        listener.onSpecialOfferResult(result(Code::ACTIVATED));
    }
    {
        SpecialOfferResultListener listener;
        std::string name = "first";
        listener.addSpecialOfferResultCallback([&, name](const sOfferResponseData&) {
            // The new callable refers to seen, which outlives the listener; using name here by
            // reference would point into the outer callable, which is being replaced.
            listener.addSpecialOfferResultCallback([&](const sOfferResponseData&) { seen.push_back("second"); });
            seen.push_back(name);
        });
        listener.onSpecialOfferResult(result(Code::ACTIVATED));
        listener.onSpecialOfferResult(result(Code::ACTIVATED));
    }
    {
        auto owner = std::make_unique<Owner>();
        std::string name = "destroyed";
        owner->listener.addSpecialOfferResultCallback([&, name](const sOfferResponseData&) {
            // Destroys the listener while its onSpecialOfferResult is still on the call stack, so
            // that method must not touch its members after the callback returns.
            owner.reset();
            seen.push_back(name);
        });
        owner->listener.onSpecialOfferResult(result(Code::CANCELLED));
        EXPECT_EQ(owner, nullptr);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"removed", "first", "second", "destroyed"}));
}

}  // namespace
