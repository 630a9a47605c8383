#pragma once

#include <string>

// Keys of the configuration store (ConfigurationStorageHandler::getValueForKey). Some are read
// only by the Java part of the app; the store keeps them all. Matched exactly.
namespace ConfigurationKeys {
inline const std::string STORE_URL = "STORE_URL";
inline const std::string UNIVERSAL_STORE_URL = "UNIVERSAL_STORE_URL";
inline const std::string SUPPORT_EMAIL = "SUPPORT_EMAIL";
inline const std::string APP_VERSION = "APP_VERSION";
inline const std::string CHARTBOOST_APP_SIGN = "CHARTBOOST_APP_SIGN";
inline const std::string CHARTBOOST_APP_ID = "CHARTBOOST_APP_ID";
inline const std::string VUNGLE_APP_ID = "VUNGLE_APP_ID";
inline const std::string VUNGLE_PLACEMENT_ID = "VUNGLE_PLACEMENT_ID";
inline const std::string FYBER_APP_ID = "FYBER_APP_ID";
inline const std::string FYBER_SECURITY_TOKEN = "FYBER_SECURITY_TOKEN";
inline const std::string NATIVEX_APP_ID = "NATIVEX_APP_ID";
inline const std::string APP_LOVIN_SDK_KEY = "APP_LOVIN_SDK_KEY";
inline const std::string GA_BASE_URL = "GA_BASE_URL";
inline const std::string GA_KEY = "GA_KEY";
inline const std::string GA_SECRET_KEY = "GA_SECRET_KEY";
inline const std::string PARSE_APP_ID_DEVELOP = "PARSE_APP_ID_DEVELOP";
inline const std::string PARSE_REST_API_KEY_DEVELOP = "PARSE_REST_API_KEY_DEVELOP";
inline const std::string PARSE_APP_ID_RELEASE = "PARSE_APP_ID_RELEASE";
inline const std::string PARSE_REST_API_KEY_RELEASE = "PARSE_REST_API_KEY_RELEASE";
inline const std::string PARSE_BASE_URL_RELEASE = "PARSE_BASE_URL_RELEASE";
inline const std::string APPFLYER_DEV_ID = "APPFLYER_DEV_ID";
inline const std::string APPFLYER_APPLE_ID = "APPFLYER_APPLE_ID";
inline const std::string FLURRY_ID = "FLURRY_ID";
inline const std::string FACEBOOK_APP_ID = "FACEBOOK_APP_ID";
inline const std::string FACEBOOK_WINDOWS_STORE_SID = "FACEBOOK_WINDOWS_STORE_SID";
inline const std::string FACEBOOK_APP_LINK = "FACEBOOK_APP_LINK";
inline const std::string FACEBOOK_APP_INVITE_PREVIEW_IMAGE_URL = "FACEBOOK_APP_INVITE_PREVIEW_IMAGE_URL";
inline const std::string SOOMLA_APP_KEY = "SOOMLA_APP_KEY";
inline const std::string MAILCHIMP_API_KEY = "MAILCHIMP_API_KEY";
inline const std::string MAILCHIMP_URL = "MAILCHIMP_URL";
// The list service's user name for its Basic authorisation (default "suaqii").
inline const std::string MAILCHIMP_USER = "MAILCHIMP_USER";
// "0" keeps the player's e-mail address off the mailing list; any other value or none allows it.
inline const std::string MAILING_LIST_SUBSCRIBE = "MAILING_LIST_SUBSCRIBE";
}  // namespace ConfigurationKeys
