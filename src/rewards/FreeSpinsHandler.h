#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "rewards/MegaFreeSpinsPopup.h"

class IFreeSpinDelegate;

namespace engine {
class Node;
}

// The free-spins gift: a configured external trigger that the lobby may offer a limited number
// of times per session and per day. It holds no gift configuration beyond a trigger text set
// from outside, and every request for the popup is refused at once with false, as when the
// limits are used up. The gift's popup is shown through a presenter, and without one its
// creation fails. Main thread only.
class FreeSpinsHandler : public Singleton<FreeSpinsHandler> {
public:
    using AnswerCallback = std::function<void(bool accepted)>;
    // Creates and shows the gift's popup for the data; true when it was shown, its answer (after
    // the popup has hidden) then comes through the callback.
    using PopupPresenter = std::function<bool(const MegaFreeSpinsPopup::PopupData&, const AnswerCallback&)>;
    static constexpr const char* kFirstSessionKey = "FREESPINS_FIRST_SESSION";

    // Keeps the delegate that validates triggers; the first run of the app is remembered, and
    // stored as over.
    static void initialize(IFreeSpinDelegate* delegate);

    // Whether the configured gift's trigger names a level the game knows (the delegate judges);
    // false without a gift or a delegate.
    static bool isFreeSpinDataValid();
    // The gift configuration's "ExternalTrigger", set by the host or a test; empty (no gift) at
    // start.
    static void setExternalTrigger(const std::string& triggerJson) { getInstance()->m_externalTrigger = triggerJson; }

    // Refused (nothing configured): `onAnswer` gets false at once and nothing is posted.
    static void showFreeSpinsPopup(engine::Node* parent, const AnswerCallback& onAnswer, bool acceptOnClose);

    // The external trigger's offer: `onTrigger` gets the answer, then the answer callback of the
    // gift's popup request; both get false at once when the popup cannot be created. Posts
    // "DisplayMegaFreeSpinsPopup" in either case.
    static void showFreeSpinWithData(MegaFreeSpinsPopup::PopupData data, const AnswerCallback& onTrigger);
    // Calls the kept trigger callback with the answer; the data is not used.
    static void triggerFreeSpinEvent(const MegaFreeSpinsPopup::PopupData& data, bool accepted);
    static void setPopupPresenter(PopupPresenter presenter);
    // No gift configuration, so no popup asks for a video.
    bool isPopupIncentivized() const { return false; }

    // The third argument of the latest gift let through, false while none was: a forced free
    // spin counts as accepted however its popup closes.
    bool isForcedFreeSpin() const { return m_acceptOnClose; }
    bool isFirstSession() const { return m_isFirstSession; }
    IFreeSpinDelegate* getDelegate() const { return m_delegate; }

    FreeSpinsHandler(const FreeSpinsHandler&) = delete;
    FreeSpinsHandler& operator=(const FreeSpinsHandler&) = delete;

private:
    friend class Singleton<FreeSpinsHandler>;
    FreeSpinsHandler() = default;

    bool m_isFirstSession = false;
    bool m_acceptOnClose = false;
    IFreeSpinDelegate* m_delegate = nullptr;  // not owned
    std::string m_externalTrigger;
    AnswerCallback m_answerCallback;
    AnswerCallback m_triggerCallback;
    PopupPresenter m_popupPresenter;
};
