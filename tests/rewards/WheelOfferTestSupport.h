#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commonui/BasicPopup.h"
#include "commonui/CommonLoadingLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "rewards/wheel/WheelSpinOfferModel.h"
#include "rewards/wheel/WheelSpinOfferParser.h"
#include "rewards/wheel/WheelSpinOfferPopup.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"
#include "store/StoreTestSupport.h"
#include "support/AdFill.h"
#include "support/AnalyticsMessages.h"
#include "support/PlayedSounds.h"

namespace wheeloffertest {

using CloseStatus = WheelSpinOfferPopup::CloseStatus;
using Method = WheelSpinOfferModel::ActivationMethod;

// Frames enough for an offer or success popup to finish appearing or hiding.
constexpr int kSettleFrames = 40;
// The shop item the offers sell through the store, and its product.
constexpr const char* kOfferItem = "specialOfferPack";
constexpr const char* kOfferProduct = "com.vividoza.slots.offer1";

// The player's gems and paying status as the offers see them; every gem change is recorded.
class OfferWallet : public storetest::StoredWallet {
public:
    void addGems(long long amount, bool flag1, bool flag2, bool notify) override {
        gemChanges.push_back({amount, flag1, flag2, notify});
        StoredWallet::addGems(amount, flag1, flag2, notify);
    }
    bool isPayingUser() const override { return paying; }
    engine::Layer* getPopupLayer() const override { return popupLayer; }
    void setGems(long long gems) { StoredWallet::addGems(gems - getCurrentGems(), false, false, false); }

    struct GemChange {
        long long amount;
        bool flag1, flag2, notify;
        bool operator==(const GemChange&) const = default;
    };
    std::vector<GemChange> gemChanges;
    bool paying = false;
    engine::Layer* popupLayer = nullptr;
};

// One row of the offers table: the offer kind ("Respin", "SpeedUp"), its method, its parameters.
inline engine::ValueMap offerRow(const std::string& kind, const std::string& method, const std::string& params,
                                 int gemsPrice = 5, const std::string& iap = "", int limit = 10) {
    return engine::ValueMap{{"Offer", engine::Value(kind)},
                            {"IsEnabled", engine::Value(true)},
                            {"LimitPerDay", engine::Value(limit)},
                            {"LimitPerSession", engine::Value(limit)},
                            {"ActivationMethod", engine::Value(method)},
                            {"ActivationMethodParams", engine::Value(params)},
                            {"GemsPrice", engine::Value(gemsPrice)},
                            {"IAP", engine::Value(iap)}};
}

// The store started on the shipped catalogue with the offer item priced, the low-gems popup
// ready, a running scene and the outcome of every offer popup recorded.
class WheelOfferTest : public storetest::StoreTest {
protected:
    WheelOfferTest() {
        wallet = offerWallet;
        AnalyticsHandler::initialize(wallet);
        startStore();
        storetest::javaAnswers("onProductRequestSuccess",
                               storetest::productList({storetest::productEntry(kOfferProduct, 2.99f, "$2.99"),
                                                       storetest::productEntry("com.vividoza.slots.gems50", 1.99f,
                                                                               "$1.99")}));
        LowCurrencyHandler::getInstance()->initialize(wallet);
        scene = harness.runScene();
    }

    static std::unique_ptr<WheelSpinOfferModel> offer(const engine::ValueMap& row) {
        WheelSpinOfferParser parser;
        return parser.parse(row);
    }
    WheelSpinOfferPopup::WheelSpinOfferCloseCB recorder() {
        return [this](CloseStatus status, const WheelSpinOfferModel*, Method method) {
            closes.emplace_back(status, method);
        };
    }
    // A rewarded video ready, or none.
    static void videoReady(bool ready) { adfill::reportVideo(ready); }
    // The Java part's answer to a video, delivered on the next frame.
    void videoEnds(bool rewarded) {
        storetest::javaAnswers("adClosedCallback",
                               engine::Value(engine::ValueMap{{"adType", engine::Value(0)},
                                                              {"giveReward", engine::Value(rewarded)}}));
        harness.step();
    }
    void videoFails() {
        storetest::javaAnswers("adFailedCallback", engine::Value(engine::ValueMap{{"adType", engine::Value(0)},
                                                                                  {"failEvent", engine::Value(0)}}));
        harness.step();
    }
    void settle() { harness.step(kSettleFrames); }
    bool tapIn(engine::Node* root, const std::string& path) {
        engine::Node* node = harness.find(path, root);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr && harness.tap(node);
    }
    // The loading layers directly under `node`.
    static size_t loadingLayersIn(const engine::Node* node) {
        size_t count = 0;
        for (engine::Node* child : node->getChildren()) {
            count += dynamic_cast<CommonLoadingLayer*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    template <class T>
    std::vector<T*> popupsOf() const {
        std::vector<T*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        }
        return found;
    }
    std::vector<std::string> analytics() const { return analyticsmessages::postedCustomEvents(*javaPart); }
    int played(const std::string& name) {
        int count = 0;
        for (const std::string& sound : test_support::playedSounds(harness.audio())) count += sound == name ? 1 : 0;
        return count;
    }

    std::shared_ptr<OfferWallet> offerWallet = std::make_shared<OfferWallet>();
    engine::Scene* scene = nullptr;
    std::vector<std::pair<CloseStatus, Method>> closes;
};

}  // namespace wheeloffertest
