#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "store/SpecialOfferDataModel.h"

// Keeps what the player did with one offer across starts, in its own small JSON file
// ("ModuleSpecialOffer/specialOffer_<objectId>.json" in the writable path): when it was started,
// how often it was shown on the current in-game day and which activation method is current. One
// list of serializers, run in order both ways, defines the format.
class SpecialOfferModelDumper {
public:
    static constexpr const char* kFolder = "ModuleSpecialOffer";

    SpecialOfferModelDumper();

    // Replaces the offer's file (atomically); the writer's success.
    bool dump(SpecialOfferDataModel& offer) const;
    // Reads the offer's file into it. A missing file restores nothing and succeeds. A file that
    // does not parse, lacks "startTime" or "dayIndex", holds a member of another type or a value
    // no written file holds leaves the record as it was, is set aside as ".bad" and gives false.
    bool restoreFromDump(SpecialOfferDataModel& offer) const;

    // Whole days since installation plus one: day 1 is the first 24 hours.
    static int32_t _getInGameDayIndex();
    static std::string stateFilePath(const std::string& objectId);

private:
    using Serializer = void (SpecialOfferModelDumper::*)(rapidjson::Document&, SpecialOfferDataModel&, bool) const;

    void serializeOfferStartTime(rapidjson::Document& document, SpecialOfferDataModel& offer, bool writing) const;
    void serializeOfferDayLimit(rapidjson::Document& document, SpecialOfferDataModel& offer, bool writing) const;
    void serializeCurrentOfferActivationType(rapidjson::Document& document, SpecialOfferDataModel& offer,
                                             bool writing) const;

    std::vector<Serializer> m_serializers;
};
