#pragma once

#include <functional>

class IFreeSpinDelegate;

namespace engine {
class Node;
}

// The free-spins gift: a configured external trigger that the lobby may offer a limited number
// of times per session and per day. So far it holds no gift configuration (the "FreeSpins" table
// and its plist come with the gift), so no gift is ever valid and every request for the popup is
// refused at once with false, as when the limits are used up. Main thread only.
class FreeSpinsHandler {
public:
    using AnswerCallback = std::function<void(bool accepted)>;
    static constexpr const char* kFirstSessionKey = "FREESPINS_FIRST_SESSION";

    static FreeSpinsHandler* getInstance();
    static void destroyInstance();

    // Keeps the delegate that validates triggers; the first run of the app is remembered, and
    // stored as over.
    static void initialize(IFreeSpinDelegate* delegate);

    // Whether the configured gift's trigger names a level the game knows; false without a gift.
    static bool isFreeSpinDataValid();

    // Refused (nothing configured): `onAnswer` gets false at once and nothing is posted.
    static void showFreeSpinsPopup(engine::Node* parent, const AnswerCallback& onAnswer, bool acceptOnClose);

    // The third argument of the latest gift let through, false while none was: a forced free
    // spin counts as accepted however its popup closes.
    bool isForcedFreeSpin() const { return m_acceptOnClose; }
    bool isFirstSession() const { return m_isFirstSession; }
    IFreeSpinDelegate* getDelegate() const { return m_delegate; }

    FreeSpinsHandler(const FreeSpinsHandler&) = delete;
    FreeSpinsHandler& operator=(const FreeSpinsHandler&) = delete;

private:
    FreeSpinsHandler() = default;

    static FreeSpinsHandler* s_instance;

    bool m_isFirstSession = false;
    bool m_acceptOnClose = false;
    IFreeSpinDelegate* m_delegate = nullptr;  // not owned
};
