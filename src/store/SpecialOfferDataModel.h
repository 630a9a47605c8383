#pragma once

#include <string>

#include "store/SpecialOfferType.h"

// One configured special offer, as the offer results name it.
class SpecialOfferDataModel {
public:
    SpecialOfferType m_type = SpecialOfferType::NONE;
    std::string m_objectId;
};
