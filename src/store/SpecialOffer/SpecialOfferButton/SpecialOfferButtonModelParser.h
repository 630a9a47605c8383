#pragma once

#include <map>
#include <string>

#include "engine/services/Value.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModel.h"

// Reads the button's table: "results" holds at most one record; its keys go through a table
// of setters, and keys outside it (the backend's own columns) are ignored.
class SpecialOfferButtonModelParser {
public:
    SpecialOfferButtonModelParser();

    // `ok` true when "results" is present and not null; the defaults otherwise.
    SpecialOfferButtonModel parse(const std::string& path, bool& ok) const;
    SpecialOfferButtonModel parse(engine::ValueMap& table, bool& ok) const;

private:
    using Setter = void (SpecialOfferButtonModelParser::*)(SpecialOfferButtonModel&, const engine::Value&) const;

    void setOffers(SpecialOfferButtonModel& model, const engine::Value& value) const;
    void setCountdown(SpecialOfferButtonModel& model, const engine::Value& value) const;
    void setInterval(SpecialOfferButtonModel& model, const engine::Value& value) const;
    void setDayLimit(SpecialOfferButtonModel& model, const engine::Value& value) const;
    void setSessionLimit(SpecialOfferButtonModel& model, const engine::Value& value) const;

    std::map<std::string, Setter> m_setters;
};
