#pragma once

#include <cstdint>
#include <string>

#include "store/IAPPromo/IAPPromoOffer.h"
#include "store/IAPPromo/IAPPromoType.h"

// One row of the "IAPPromo" table as the parser corrected it, shared by the promotion's manager
// and its popup. The object id names every stored key of the promotion; the name, lower-cased, is
// its registry key and, when safe, its folder on disk.
struct IAPPromoModel {
    std::string m_objectId = "default_id";
    std::string m_name;
    std::string m_assetsUrl;  // the graphics package (a zip archive); empty: none
    std::string m_iap1ObjectId;
    std::string m_iap2ObjectId;
    std::string m_packageName;  // base name of the package's scene and preview image
    int32_t m_daysPostInstall = 0;
    int32_t m_timer = 0;  // minutes of one activation; 0: not time-limited
    int32_t m_repeat = 1;
    int32_t m_repeatEnd = -1;  // negative: open-ended
    std::string m_notification;
    std::string m_updatedAt;  // a change downloads the package again
    int32_t m_limitDay = 0;
    int32_t m_limitSession = 0;
    int32_t m_limitSessionTime = 0;  // minutes of cool-down
    int32_t m_lowCoinsValue = 0;
    IAPPromoType m_type = IAPPromoType::UNDEFINED;
    IAPPromoOffer m_offer = IAPPromoOffer::NONE;
    int32_t m_numberOfSpinsToSkip = 0;
};
