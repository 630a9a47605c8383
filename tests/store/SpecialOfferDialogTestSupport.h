/*
 * Sets up what the dialog tests share: a recording wallet, a store with products on sale, the
 * offer handler with a listener, and a running scene. The constructor connects these in order, and
 * the helpers then tap nodes by path, read texts and visibility, and collect the popups among the
 * scene's children. Two more helpers play the Java side's answers to a video. A lookup that finds
 * nothing gives a value the tests can compare, so a missing node shows up as a failed check and
 * not as a crash.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "../support/PlayedSounds.h"
#include "SpecialOfferTestSupport.h"
#include "commonui/CommonModule.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapText.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"
#include "store/SpecialOffer/UI/AbstractSpecialOfferDialog.h"

namespace offertest {

// The wallet the dialogs pay from and credit to; every gem and coin change is recorded.
class DialogWallet : public PlayerWallet {
public:
    void addGems(long long amount, bool a, bool b, bool notify) override {
        // Recorded ahead of the change itself, with the flags in the order of the parameters.
        changes.push_back("gems " + std::to_string(amount) + flags(a, b, notify));
        PlayerWallet::addGems(amount, a, b, notify);
    }
    void addCredits(long long amount, bool a, bool b, bool notify) override {
        changes.push_back("coins " + std::to_string(amount) + flags(a, b, notify));
        PlayerWallet::addCredits(amount, a, b, notify);
    }
    long long getPlayerMaxBet() const override { return maxBet; }
    engine::Layer* getPopupLayer() const override { return popupLayer; }
    // Adds the difference to the wanted balance, so going from 5 gems to 4 adds -1. Naming the
    // base class skips the override above and keeps this setup out of the recorded changes.
    void setGems(long long gems) { PlayerWallet::addGems(gems - getCurrentGems(), false, false, false); }

    std::vector<std::string> changes;  // "gems -5 1 0 1"
    long long maxBet = 1000;
    engine::Layer* popupLayer = nullptr;  // where the ads service shows its failure popup

private:
    static std::string flags(bool a, bool b, bool c) {
        // Starts with a space so that it can follow the amount directly: true, false, true gives "
        // 1 0 1".
        return std::string(" ") + (a ? "1" : "0") + " " + (b ? "1" : "0") + " " + (c ? "1" : "0");
    }
};

// The special offers started with their wallet on a running scene, the store on the shipped
// catalogue with its special-offer item on sale, and the low-gems popup ready.
class SpecialOfferDialogTest : public SpecialOfferTest {
protected:
    static constexpr int kSettleFrames = 40;
    static constexpr const char* kOfferItem = "specialOfferPack";
    static constexpr const char* kOfferProduct = "com.vividoza.slots.offer1";

    SpecialOfferDialogTest() {
        // Set before the services below are initialised, because they are handed this pointer and
        // must pay from the recording wallet.
        wallet = dialogWallet;
        CommonModule::getGameInstallTime();
        startStore();
        // The store knows what is for sale only after this answer. The second product is there for
        // a purchase that is not the offer's.
        storetest::javaAnswers("onProductRequestSuccess",
                               storetest::productList({storetest::productEntry(kOfferProduct, 2.99f, "$2.99"),
                                                       storetest::productEntry("com.vividoza.slots.gems50", 1.99f)}));
        LowCurrencyHandler::getInstance()->initialize(wallet);
        SpecialOfferHandler::initialize(wallet);
        SpecialOfferHandler::registerListener(&listener);
        scene = harness.runScene();
    }

    // The settings table's switch of the missed-offer question, as the next load reads it.
    void askAgainOnClose(bool ask) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The table has the form of a server answer: a list under results, here with a single row.
        files->writeValueMap(
            engine::ValueMap{{"results", engine::Value(engine::ValueVector{engine::Value(engine::ValueMap{
                                             {"objectId", engine::Value("s")},
                                             {"ShowCancellationPopup", engine::Value(ask)}})})}},
            cachePath("SpecialOfferSettings"));
    }
    // Long enough for a dialog or popup to finish moving in or out; taps and reports that wait for
    // an animation come after it.
    void settle() { harness.step(kSettleFrames); }
    bool tapIn(engine::Node* root, const std::string& path) {
        engine::Node* node = harness.find(path, root);
        // Marks the test as failed but goes on, so that the caller gets false and can stop with
        // its own assertion.
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr && harness.tap(node);
    }
    bool tap(const std::string& path) { return tapIn(scene, path); }
    template <class T>
    std::vector<T*> popupsOf() const {
        std::vector<T*> found;
        // Looks at direct children of the scene in their order, so a popup on another layer, such
        // as the wallet's popup layer, is not found.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    AbstractSpecialOfferDialog* dialog() const {
        auto dialogs = popupsOf<AbstractSpecialOfferDialog>();
        // With several dialogs open this is the first among the children; with none it is null.
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    std::string text(const std::string& path) const {
        const auto* label = harness.findAs<engine::ui::BitmapText>(path, scene);
        return label != nullptr ? label->getString() : "<none>";
    }
    bool shows(const std::string& path) const {
        const engine::Node* node = harness.find(path, scene);
        // A missing node counts as not shown, so a false result does not prove that the node
        // exists.
        return node != nullptr && node->isVisible();
    }
    // Counts over all sounds recorded so far, so a test compares the number before and after an
    // action.
    int played(const std::string& name) {
        int count = 0;
        for (const std::string& sound : test_support::playedSounds(harness.audio())) {
            count += sound == name ? 1 : 0;
        }
        return count;
    }
    // The Java part's answer to a video, delivered on the next frame.
    void videoEnds(bool rewarded) {
        storetest::javaAnswers("adClosedCallback", engine::Value(engine::ValueMap{
                                                       {"adType", engine::Value(0)}, {"giveReward", engine::Value(rewarded)}}));
        harness.step();
    }
    void videoFails() {
        storetest::javaAnswers("adFailedCallback", engine::Value(engine::ValueMap{{"adType", engine::Value(0)},
                                                                                  {"failEvent", engine::Value(0)}}));
        // The answer is handled in this frame; without the step the dialog would still be waiting
        // for the video.
        harness.step();
    }

    // Initialised before the constructor's body runs, which hands it on as the wallet.
    std::shared_ptr<DialogWallet> dialogWallet = std::make_shared<DialogWallet>();
    engine::Scene* scene = nullptr;
};

}  // namespace offertest
