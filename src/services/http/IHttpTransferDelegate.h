#pragma once

#include <unordered_set>

// What a delegate of a transfer hears beyond its results: the transfer manager went (it is
// destroyed at shutdown) while some of the delegate's transfers were still undelivered, so no
// result will ever come for them. Only delegates that own themselves are told (once each, after
// their transfers were dropped), so that one waiting for its last result to free itself frees
// itself here instead; no other delegate is touched, even one that is already gone.
class IHttpTransferDelegate {
public:
    virtual ~IHttpTransferDelegate() = default;
    virtual void onTransferManagerGone() {}
};

// A member of a delegate that owns itself: it marks the delegate as one to tell when the manager
// goes, for as long as the delegate lives. Main thread only.
class HttpSelfOwnership {
public:
    explicit HttpSelfOwnership(IHttpTransferDelegate* delegate) : m_delegate(delegate) { live().insert(delegate); }
    ~HttpSelfOwnership() { live().erase(m_delegate); }
    HttpSelfOwnership(const HttpSelfOwnership&) = delete;
    HttpSelfOwnership& operator=(const HttpSelfOwnership&) = delete;

    // Compares the address only: a delegate that is gone is never read.
    static bool isLive(const IHttpTransferDelegate* delegate) { return live().count(delegate) != 0; }

private:
    static std::unordered_set<const IHttpTransferDelegate*>& live() {
        static std::unordered_set<const IHttpTransferDelegate*> delegates;
        return delegates;
    }

    IHttpTransferDelegate* m_delegate;
};
