#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModel.h"

// Keeps the button's schedule across starts in "ModuleSpecialOffer/specialOffer_Button.json":
// the appearances left today (with the day they count for) and the last shown and hidden times.
// The appearances left in the session are never stored: a new process is a new session.
class SpecialOfferButtonModelDumper {
public:
    SpecialOfferButtonModelDumper();

    // Replaces the file (atomically); the writer's success.
    bool dump(const SpecialOfferButtonModel& model) const;
    // A missing file changes nothing and succeeds; one that does not parse changes nothing and
    // gives false; a member missing or of another type leaves its fields as they are.
    bool restoreFromDump(SpecialOfferButtonModel& model) const;

    static std::string stateFilePath();

private:
    using Serializer = void (SpecialOfferButtonModelDumper::*)(rapidjson::Document&, SpecialOfferButtonModel&,
                                                               bool) const;

    void serializeDayLimit(rapidjson::Document& document, SpecialOfferButtonModel& model, bool writing) const;
    void serializeLastShownTime(rapidjson::Document& document, SpecialOfferButtonModel& model, bool writing) const;
    void serializeLastHiddenTime(rapidjson::Document& document, SpecialOfferButtonModel& model, bool writing) const;

    std::vector<Serializer> m_serializers;
};
