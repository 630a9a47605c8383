#pragma once

#include <map>
#include <string>

#include "store/SpecialOfferType.h"

// Reads special-offer descriptions. So far only the offer type names, which the rigging
// configuration also uses to name the offer that goes with a rigged spin.
class SpecialOfferModelParser {
public:
    // The type named by `name`, compared in lower case; NONE for any name outside the table.
    static SpecialOfferType getSpecialOfferTypeFromString(const std::string& name);

    static const std::map<std::string, SpecialOfferType> m_offerTypeNamesMap;
};
