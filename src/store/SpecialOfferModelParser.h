#pragma once

#include <map>
#include <string>

#include "store/SpecialOfferActivationMethod.h"
#include "store/SpecialOfferType.h"

// The name tables of special-offer descriptions; the rigging configuration also uses the offer
// type names to name the offer that goes with a rigged spin.
class SpecialOfferModelParser {
public:
    // The type named by `name`, compared in lower case; NONE for any name outside the table.
    static SpecialOfferType getSpecialOfferTypeFromString(const std::string& name);

    static const std::map<std::string, SpecialOfferType> m_offerTypeNamesMap;
    // The activation methods by their exact texts; the map's order ("IAP", "SecondaryCurrency",
    // "VideoAd") is the order in which an offer's per-method values are read.
    static const std::map<std::string, SpecialOfferActivationMethod> m_activationNameToMethodMap;
};
