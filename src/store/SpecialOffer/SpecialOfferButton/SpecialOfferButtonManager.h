#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "services/config/iParseHandler.h"
#include "store/ISpecialOfferListener.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModel.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModelDumper.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModelParser.h"
#include "store/SpecialOfferButton.h"

namespace engine {
class CustomEventListener;
class Node;
}  // namespace engine

// Decides when the special-offer button of the top bar shows, how long it stays, how long it
// then stays away and how often it may appear per in-game day and per session, and keeps that
// schedule across restarts. The special-offer handler owns it and hands it its start-up, its
// remote table and the scenes' button; it hears the offers' results like any offer listener.
// Main thread only.
class SpecialOfferButtonManager : public engine::Ref, private iParseHandler, public ISpecialOfferListener {
public:
    static constexpr const char* kTableName = "SpecialOfferButton";
    static constexpr const char* kShownEvent = "SPECIAL_OFFER_BUTTON_SHOWN";
    static constexpr const char* kPressedEvent = "SPECIAL_OFFER_BUTTON_PRESSED";
    static constexpr float kUpdateSeconds = 1.0f;

    static SpecialOfferButtonManager* create();

    // --- Start-up ----------------------------------------------------------------------------------
    // Listens to the offers and to new sessions.
    void initialize();
    // The cached table (else the shipped one) and the stored schedule.
    void loadLocalConfigs();
    void loadParseData();
    // Stops listening and lets go of the scene's button, which stays inert; the schedule is stored.
    void shutdown();

    // --- The scene's button ------------------------------------------------------------------------
    // One per scene: a second call while it exists is a programming error.
    SpecialOfferButton* showButtonAt(engine::Node* parent, const engine::Vec2& position,
                                     const SpecialOfferButton::ButtonCB& buttonCB,
                                     const SpecialOfferButton::ShowCB& showCB, const SpecialOfferButton::HideCB& hideCB);
    // Ends the current appearance; the next update hides the widget.
    void hideButton();

    void onSpecialOfferResult(const sOfferResponseData& result) override;

    const SpecialOfferButtonModel& getModel() const { return m_model; }
    const std::vector<SpecialOfferType>& getAvailableOffers() const { return m_availableOffers; }
    bool isButtonShown() const { return m_isShown; }
    SpecialOfferButton* getButton() const { return m_button; }

private:
    SpecialOfferButtonManager();
    ~SpecialOfferButtonManager() override;
    bool init() { return true; }
    template <class U, class... A>
    friend U* engine::createObject(A&&...);

    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;

    void _onSessionStarted();
    // Restores the stored schedule for a new session: whole session limit, no wait timed.
    void _restoreForNewSession();
    void _invalidateAvailableOffers();
    void _invalidateButtonState();
    void _updateButtonState(float dt);
    void _moveButtonToShownState();
    void _moveButtonToHiddenState();
    void _updateWidget();
    int64_t shownTimeLeft() const;
    int64_t waitingTimeLeft() const;

    SpecialOfferButtonModel m_model;
    SpecialOfferButtonModelParser m_parser;
    SpecialOfferButtonModelDumper m_dumper;
    std::string m_cachePath;
    SpecialOfferButton* m_button = nullptr;  // not owned: the scene's
    bool m_isShown = false;
    std::vector<SpecialOfferType> m_availableOffers;
    SpecialOfferType m_pendingOffer = SpecialOfferType::NONE;
    engine::CustomEventListener* m_sessionListener = nullptr;
    // The button's callbacks outlive nothing: they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
