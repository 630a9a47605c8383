#pragma once

#include <functional>

#include "ads/Rate/RateData.h"
#include "commonui/NormalPopup.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

class CommonLoadingLayer;

// The rate prompt's three-step dialog: "do you like the game?", then either the way to the store
// page or the way to a feedback mail. Not a node: it owns itself from create() until the dialog
// ends, then calls its callback once and releases itself. Every popup reports 0 (positive
// button), 1 (negative) or 2 (closed otherwise); closing a popup without a button postpones the
// prompt by its waiting days. Leaving for the store or the mail app ends the dialog one second
// later, under a loading layer, so that the trip to the background starts from a quiet screen.
class RatePopup : public engine::Ref {
public:
    static constexpr float kLeaveDelay = 1.0f;  // seconds between leaving for another app and the end

    // Null when the dialog cannot start; then the callback is not called.
    static RatePopup* create(const RateData& rateData, engine::Node* container, std::function<void()> callback);
    ~RatePopup() override;

    bool init();

    // Whether the question came up.
    bool createDoubleButtonPopup();
    void YesButtonPressed();
    void NoButtonPressed();
    void rateButtonClicked();
    void addLoadingLayer();
    void registerSendCB(float dt);
    void registerCloseCB(float dt);

    RatePopup(const RatePopup&) = delete;
    RatePopup& operator=(const RatePopup&) = delete;

private:
    RatePopup(const RateData& rateData, engine::Node* container, std::function<void()> callback);
    // Whether a popup came up; when none could, the dialog ends.
    bool opened(NormalPopup* popup, std::function<void(NormalPopup::PressedButtonType)> onResult);
    void sendFeedback();
    void scheduleEnd(void (RatePopup::*end)(float), const char* key);
    void postpone();
    void finish();

    std::function<void()> m_callback;
    RateData m_rateData;
    engine::WeakRef<engine::Node> m_container;  // the dialog never keeps a closed screen alive
    engine::WeakRef<CommonLoadingLayer> m_loadingLayer;
    bool m_finished = false;
};
