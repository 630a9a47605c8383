#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "commonui/BasicPopup.h"
#include "engine/base/RefPtr.h"
#include "store/sOfferResponseData.h"

class IEngineDelegate;
class SpecialOfferDataModel;

// The base of every special offer dialog: a popup that presents one offer and reports exactly one
// result for it when it goes away. The special-offer handler creates it, fills in the callbacks,
// options and wallet below and shows it in a container; subclasses start the offer, come back
// after a secondary popup with `reshow`, and end with `hide`, the only place that reports.
class AbstractSpecialOfferDialog : public BasicPopup {
public:
    using Code = sOfferResponseData::eResponseCode;
    using ResponseCallback = std::function<void(const sOfferResponseData&)>;

    // Bits of m_options.
    static constexpr uint8_t kAskAgainOnClose = 1;      // the missed-offer question before closing
    static constexpr uint8_t kShowSuccessPopup = 2;     // start the offer and confirm it after an activation
    static constexpr uint8_t kShowLowGemsPopup = 4;     // offer the shop when the gems are short

    ~AbstractSpecialOfferDialog() override;

    // Adds the dialog to `container` (which it remembers) and shows it with its appear sound
    // and animation.
    virtual void showDialog(engine::Node* container);
    // The disappear sound and animation, then `hide(code)`.
    virtual void hideDialog(Code code);
    // Reports (offer, code) through the result callback, once, and removes the dialog.
    virtual void hide(Code code);
    using BasicPopup::init;
    bool init(const std::string& csbFile) override;
    // The close button and the back key: CANCELLED after the hide animation.
    void closePopupImpl() override;
    // Back into the same container after a secondary popup, appearing again; reports nothing.
    void reshow();

    const SpecialOfferDataModel& getOffer() const { return m_offer; }
    engine::Node* getContainer() const { return m_container; }

    // Set by the creator before the dialog is shown.
    ResponseCallback m_resultCallback;      // once, when the dialog goes away
    ResponseCallback m_activationCallback;  // the player paid or watched: the offer must start
    std::function<void()> m_destroyCallback;
    uint8_t m_options = 0;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;

protected:
    explicit AbstractSpecialOfferDialog(const SpecialOfferDataModel& offer);

    // A callback for another popup or service: it keeps the dialog alive until it runs, once,
    // then lets go, so that a popup that outlives its use holds no dialog.
    template <class Self, class Body>
    static auto whileWaiting(Self* self, Body body) {
        auto held = std::make_shared<engine::RefPtr<Self>>(self);
        return [held, body](auto&&... args) {
            engine::RefPtr<Self> kept = std::move(*held);
            *held = nullptr;
            if (kept) {
                body(kept.get(), args...);
            }
        };
    }

    const SpecialOfferDataModel& m_offer;
    engine::Node* m_container = nullptr;  // not owned: the layer the dialog was last shown in

private:
    bool m_isHiding = false;    // a hide animation runs: the close button and back key wait
    bool m_hasReported = false;
};
