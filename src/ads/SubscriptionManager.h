#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/SubscriptionResponse.h"
#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "services/http/IHttpRequestHandlerDelegate.h"

// Subscribes the player's e-mail address to the game's mailing list with one POST to the list
// service ("MAILCHIMP_URL", Basic authorisation of "MAILCHIMP_USER" and "MAILCHIMP_API_KEY") and
// remembers per address that the service accepted it, so an address is sent once. The address is
// personal data sent to a third party: nothing is sent while "MAILING_LIST_SUBSCRIBE" is "0". The
// key, the authorisation and the address never reach a log, and the stored flag is keyed by the
// address's SHA-256, not the address. Main thread only.
class SubscriptionManager : public engine::Ref,
                            public Singleton<SubscriptionManager>,
                            public IHttpRequestHandlerDelegate {
public:
    using SubscriptionCallback = std::function<void(SubscriptionResponse)>;

    static constexpr const char* kSubscribedKeyPrefix = "user_subscribed_";
    static constexpr const char* kDefaultUser = "suaqii";
    static constexpr int kConnectTimeoutSeconds = 300;

    static SubscriptionManager* getInstance();
    // Requests still on their way keep the manager alive until they end; their callbacks are
    // not called any more.
    static void destroyInstance();
    ~SubscriptionManager() override;
    virtual bool init() { return true; }

    // `callback` is called exactly once: at once when nothing is sent, else when the answer comes.
    // The two trailing numbers are not used.
    void subscribe(const std::string& email, const std::string& firstName, const std::string& lastName,
                   const SubscriptionCallback& callback, int, int);
    // The request body: compact JSON, members in a fixed order.
    static std::string subscriptionDataToString(const std::string& email, const std::string& firstName,
                                                const std::string& lastName);
    // The key-value-store key of an address's flag.
    static std::string subscribedKeyFor(const std::string& email);
    static bool isSubscribed(const std::string& email);
    // Whether the player's address may be sent at all (the configuration's consent switch).
    static bool isSubscriptionAllowed();

    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;
    // The transfer manager went with requests undelivered: they will never end, so their
    // records and the references they held go now.
    void onTransferManagerGone() override;

private:
    friend class Singleton<SubscriptionManager>;
    SubscriptionManager() = default;

    struct CompletionRecord {
        SubscriptionCallback callback;
        std::string email;
    };
    void requestCompleted(CHttpRequestHandler* handler);
    // Takes the record out of the outstanding ones; null when it is not one of them.
    std::unique_ptr<CompletionRecord> takeRecord(void* userData);

    std::vector<std::unique_ptr<CompletionRecord>> m_outstanding;  // each holds one reference
    bool m_isInstance = true;  // false once destroyInstance let it go: answers call nobody
    HttpSelfOwnership m_selfOwnership{this};
};
