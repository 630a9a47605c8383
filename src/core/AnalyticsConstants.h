#pragma once

#include <string>

// The business analytics vocabulary: the eight event names and the keys of the parameter map
// that goes with a business event. Values are case-sensitive and never change.
namespace BusinessEvents {
inline const std::string ACHIEVEMENT_UNLOCKED = "achievement_unlocked";
inline const std::string ADD_TO_CART = "add_to_cart";
inline const std::string COMPLETE_REGISTRATION = "complete_registration";
inline const std::string CONTENT_VIEW = "content_view";
inline const std::string INITIATED_CHECKOUT = "initiated_checkout";
inline const std::string LEVEL_ACHIEVED = "level_achieved";
inline const std::string PURCHASE = "purchase";
inline const std::string RATE = "rate";
}  // namespace BusinessEvents

namespace BusinessEventParams {
inline const std::string EVENT_NAME = "event_name";  // holds one of the BusinessEvents
inline const std::string EVENT_ID = "event_id";
inline const std::string AMOUNT = "amount";
inline const std::string CONTENT_ID = "content_id";
inline const std::string CURRENCY = "currency";
inline const std::string LEVEL = "level";
inline const std::string MAX_RATING_VALUE = "max_rating_value";
inline const std::string RECEIPT_INFO = "receipt_info";
inline const std::string TRANSACTION_NUM = "transaction_num";
inline const std::string TRANSACTION_ID = "transaction_id";
inline const std::string DESCRIPTION = "description";
}  // namespace BusinessEventParams
