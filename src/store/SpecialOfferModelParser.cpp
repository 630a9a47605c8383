#include "store/SpecialOfferModelParser.h"

#include <cctype>

const std::map<std::string, SpecialOfferType> SpecialOfferModelParser::m_offerTypeNamesMap = {
    {"freespinsmultiplier", SpecialOfferType::FREE_SPINS_MULTIPLIER},
    {"winmultiplier", SpecialOfferType::WIN_MULTIPLIER},
    {"xpmultiplier", SpecialOfferType::XP_MULTIPLIER},
    {"levelupmultiplier", SpecialOfferType::LEVEL_UP_MULTIPLIER},
    {"mysterygift", SpecialOfferType::MYSTERY_GIFT},
};

const std::map<std::string, SpecialOfferActivationMethod> SpecialOfferModelParser::m_activationNameToMethodMap = {
    {"VideoAd", SpecialOfferActivationMethod::VIDEO_AD},
    {"SecondaryCurrency", SpecialOfferActivationMethod::SECONDARY_CURRENCY},
    {"IAP", SpecialOfferActivationMethod::IAP},
};

SpecialOfferType SpecialOfferModelParser::getSpecialOfferTypeFromString(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto found = m_offerTypeNamesMap.find(lower);
    return found == m_offerTypeNamesMap.end() ? SpecialOfferType::NONE : found->second;
}
