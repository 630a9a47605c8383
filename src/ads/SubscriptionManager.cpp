/*
 * Sends one subscription request per call and matches its answer to the caller through a
 * completion record. A call first passes the local checks; then the record's address travels as
 * the request's user data while the record itself stays in the outstanding list. Success and
 * failure answers both end in the same completion step, which takes the record out, stores the
 * flag, calls the caller and drops a reference. The rule that holds it together is one retain for
 * each outstanding record and one release when that record goes.
 */
#include "ads/SubscriptionManager.h"

#include <algorithm>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/Base64.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/SHA256.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace {

constexpr const char* kLogTag = "SubscriptionManager";

void answer(const SubscriptionManager::SubscriptionCallback& callback, SubscriptionResponse response) {
    if (callback) {
        callback(response);
    }
}

// The explicit length keeps a text with an embedded zero byte whole; the writer itself escapes
// quotes and control characters.
void writeText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

SubscriptionManager* SubscriptionManager::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

// The flag must be cleared before the singleton lets go, because the object may be freed by that
// call. If requests still hold references it lives on, and the flag is what silences their
// answers.
void SubscriptionManager::destroyInstance() {
    if (SubscriptionManager* manager = existingInstance()) {
        manager->m_isInstance = false;
    }
    Singleton<SubscriptionManager>::destroyInstance();
}

SubscriptionManager::~SubscriptionManager() = default;

std::string SubscriptionManager::subscribedKeyFor(const std::string& email) {
    return kSubscribedKeyPrefix + SHA256()(email);
}

bool SubscriptionManager::isSubscribed(const std::string& email) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Earlier versions kept the address itself in the key; such a flag still counts.
    return store->getBool(subscribedKeyFor(email), false) || store->getBool(kSubscribedKeyPrefix + email, false);
}

// Only the exact text "0" switches sending off; every other value, an empty one included, leaves
// it on.
bool SubscriptionManager::isSubscriptionAllowed() {
    return ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::MAILING_LIST_SUBSCRIBE) != "0";
}

std::string SubscriptionManager::subscriptionDataToString(const std::string& email, const std::string& firstName,
                                                          const std::string& lastName) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("email_address");
    writeText(writer, email);
    writer.Key("status");
    writer.String("subscribed");
    writer.Key("merge_fields");
    writer.StartObject();
    writer.Key("FNAME");
    writeText(writer, firstName);
    writer.Key("LNAME");
    writeText(writer, lastName);
    writer.Key("PLATFORM");
    writeText(writer, CommonModuleUtils::getDeploymentPlatform());
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void SubscriptionManager::subscribe(const std::string& email, const std::string& firstName,
                                    const std::string& lastName, const SubscriptionCallback& callback, int, int) {
    if (email.empty()) {
        answer(callback, SubscriptionResponse::EMPTY_EMAIL);
        return;
    }
    // This comes before the switch is looked at, so an address accepted earlier gets
    // ALREADY_SUBSCRIBED even while sending is off.
    if (isSubscribed(email)) {
        answer(callback, SubscriptionResponse::ALREADY_SUBSCRIBED);
        return;
    }
    if (!isSubscriptionAllowed()) {
        engine::log(engine::LogLevel::Info, kLogTag, "mailing-list subscription is switched off: nothing sent");
        answer(callback, SubscriptionResponse::FAILED);
        return;
    }
    const std::string url = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::MAILCHIMP_URL);
    std::string user = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::MAILCHIMP_USER);
    if (user.empty()) {
        user = kDefaultUser;
    }
    const std::string key = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::MAILCHIMP_API_KEY);
    // Basic authorisation is the base64 form of user, colon, key, so the fallback user has to be
    // settled before this line.
    std::vector<std::string> headers{"Content-Type: application/json",
                                     "Authorization: Basic " + engine::base64Encode(user + ":" + key)};

    // The record lives on the heap, so its address stays the same when the list grows or the
    // pointer is moved into it. The request can therefore carry that address as its identity.
    auto record = std::make_unique<CompletionRecord>(CompletionRecord{callback, email});
    CHttpRequest* request = CHttpRequest::requestByURL(url, CHttpRequest::TYPE_POST, kConnectTimeoutSeconds,
                                                       record.get());
    request->setHeaders(std::move(headers));
    request->setPostData(subscriptionDataToString(email, firstName, lastName));
    // Record and reference are both in place before the request starts, so an answer delivered
    // during the start call would already find them.
    m_outstanding.push_back(std::move(record));
    retain();  // released when the answer is handled, so a late answer never reaches a freed manager
    CHttpManager::getInstance()->startAsyncRequestHandlerFromRequest(request, this, IHttpTransfer::PRIORITY_HIGH);
}

void SubscriptionManager::onFinishReceiveResponse(CHttpRequestHandler* handler) { requestCompleted(handler); }

void SubscriptionManager::onFailResponse(CHttpRequestHandler* handler) { requestCompleted(handler); }

// Compares addresses without following the pointer. Null or an unknown address matches nothing and
// leaves the list as it was.
std::unique_ptr<SubscriptionManager::CompletionRecord> SubscriptionManager::takeRecord(void* userData) {
    const auto found = std::find_if(m_outstanding.begin(), m_outstanding.end(),
                                    [userData](const auto& record) { return record.get() == userData; });
    if (found == m_outstanding.end()) {
        return nullptr;
    }
    std::unique_ptr<CompletionRecord> record = std::move(*found);
    m_outstanding.erase(found);
    return record;
}

void SubscriptionManager::requestCompleted(CHttpRequestHandler* handler) {
    CHttpRequest* request = handler != nullptr ? handler->getRequest() : nullptr;
    std::unique_ptr<CompletionRecord> record = takeRecord(request != nullptr ? request->getUserData() : nullptr);
    // A second answer for the same request ends here, since its record is already gone; this keeps
    // the releases equal to the retains. Past this point the handler and the request are known to
    // be non-null, because a null one finds no record.
    if (record == nullptr) {
        return;
    }
    if (request != nullptr) {
        // The record is freed below, and its address could be reused by a later record, so the
        // request must not keep it.
        request->setUserData(nullptr);
    }
    const CHttpResponse* response = handler->getResponse();
    // A success status with an empty body still counts as a failure.
    const bool accepted = response != nullptr && response->isSuccess() && !response->getOutputData()->empty();
    // After destroyInstance an accepted answer is neither stored nor reported; only the record and
    // its reference are cleaned up.
    if (m_isInstance) {
        if (accepted) {
            // Stored before the callback runs, so a callback that asks isSubscribed already gets
            // true.
            engine::KeyValueStore::getInstance()->setBool(subscribedKeyFor(record->email), true);
        } else {
            engine::log(engine::LogLevel::Warn, kLogTag, "the mailing list did not take the address (status %d)",
                        response != nullptr ? response->getResponseCode() : 0);
        }
        answer(record->callback, accepted ? SubscriptionResponse::SUCCESS : SubscriptionResponse::FAILED);
    }
    // Destroys the callback and whatever it captured while this object still holds the request's
    // reference.
    record.reset();
    release();  // may free the manager: nothing of it is touched afterwards
}

void SubscriptionManager::onTransferManagerGone() {
    // The count is taken before the list is emptied and kept in a local, so the loop reads no
    // member after a release that may have freed the object.
    const size_t references = m_outstanding.size();
    m_outstanding.clear();
    for (size_t i = 0; i < references; ++i) {
        release();  // the last one may free the manager
    }
}
