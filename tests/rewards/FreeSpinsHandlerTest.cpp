#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/IFreeSpinDelegate.h"

namespace {

// Counts the triggers it is asked about and accepts each.
class AcceptingDelegate : public IFreeSpinDelegate {
public:
    bool validateTriggerJSON(const std::string& triggerJson) override {
        asked.push_back(triggerJson);
        return true;
    }
    std::vector<std::string> asked;
};

class FreeSpinsHandlerTest : public ::testing::Test {
protected:
    ~FreeSpinsHandlerTest() override { FreeSpinsHandler::destroyInstance(); }

    engine::testing::Harness harness;
    AcceptingDelegate delegate;
};

TEST_F(FreeSpinsHandlerTest, OnlyTheVeryFirstRunIsTheFirstSession) {
    FreeSpinsHandler::initialize(&delegate);
    EXPECT_TRUE(FreeSpinsHandler::getInstance()->isFirstSession());
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBool(FreeSpinsHandler::kFirstSessionKey, true));
    EXPECT_EQ(FreeSpinsHandler::getInstance()->getDelegate(), &delegate);

    FreeSpinsHandler::destroyInstance();  // the next start of the app
    FreeSpinsHandler::initialize(&delegate);
    EXPECT_FALSE(FreeSpinsHandler::getInstance()->isFirstSession());
}

TEST_F(FreeSpinsHandlerTest, WithoutAGiftEveryRequestIsRefusedAtOnceAndNothingIsForced) {
    FreeSpinsHandler::initialize(&delegate);
    EXPECT_FALSE(FreeSpinsHandler::isFreeSpinDataValid());
    EXPECT_TRUE(delegate.asked.empty());  // no trigger text to ask about
    std::vector<bool> answers;
    FreeSpinsHandler::showFreeSpinsPopup(nullptr, [&](bool accepted) { answers.push_back(accepted); }, true);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_FALSE(FreeSpinsHandler::getInstance()->isForcedFreeSpin());
    FreeSpinsHandler::showFreeSpinsPopup(nullptr, {}, true);  // an empty callback is skipped
}

}  // namespace
