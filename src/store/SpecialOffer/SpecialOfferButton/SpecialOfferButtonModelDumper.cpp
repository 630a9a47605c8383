/*
 * Stores the button's schedule as a small JSON file and reads it back. Both directions walk the
 * same list of serializers, whose writing flag says whether they add their members to the document
 * or copy them into the model. The day's remaining count and the two times are kept; the limits
 * and offers come from the configuration table, which must be in the model before a restore.
 */
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModelDumper.h"

#include "engine/services/FileUtils.h"
#include "store/SpecialOffer/SpecialOfferModelDumper.h"

namespace {

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

const char* const kRemains = "remains";
const char* const kDayIndex = "dayIndex";
const char* const kLastShownTime = "lastShownTime";
const char* const kLastHiddenTime = "lastHiddenTime";

// StringRef does not copy the name, so it must outlive the document, as the constants above do.
// AddMember moves the value out of the parameter.
void addMember(rapidjson::Document& document, const char* name, rapidjson::Value value) {
    document.AddMember(rapidjson::StringRef(name), value, document.GetAllocator());
}

}  // namespace

// A new stored field needs its serializer in this list; dump and restoreFromDump then both pick it
// up. The entries do not depend on each other's order.
SpecialOfferButtonModelDumper::SpecialOfferButtonModelDumper()
    : m_serializers{&SpecialOfferButtonModelDumper::serializeDayLimit,
                    &SpecialOfferButtonModelDumper::serializeLastShownTime,
                    &SpecialOfferButtonModelDumper::serializeLastHiddenTime} {}

std::string SpecialOfferButtonModelDumper::stateFilePath() {
    return files()->getWritablePath() + SpecialOfferModelDumper::kFolder + "/specialOffer_Button.json";
}

bool SpecialOfferButtonModelDumper::dump(const SpecialOfferButtonModel& model) const {
    rapidjson::Document document(rapidjson::kObjectType);
    // The serializers take a changeable model because reading fills it, so the const model is
    // copied for writing.
    SpecialOfferButtonModel written = model;
    for (const Serializer serializer : m_serializers) {
        (this->*serializer)(document, written, true);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return files()->writeText(stateFilePath(), std::string_view(buffer.GetString(), buffer.GetSize()));
}

bool SpecialOfferButtonModelDumper::restoreFromDump(SpecialOfferButtonModel& model) const {
    const std::string path = stateFilePath();
    // No file, as on a first start, counts as success and leaves the model alone. Text that is not
    // a JSON object returns false, also without touching the model.
    if (!files()->fileExists(path)) {
        return true;
    }
    rapidjson::Document document;
    if (!engine::parseJson(document, files()->readText(path)).empty() || !document.IsObject()) {
        return false;
    }
    for (const Serializer serializer : m_serializers) {
        (this->*serializer)(document, model, false);
    }
    return true;
}

void SpecialOfferButtonModelDumper::serializeDayLimit(rapidjson::Document& document, SpecialOfferButtonModel& model,
                                                      bool writing) const {
    if (writing) {
        addMember(document, kRemains, rapidjson::Value(model.dayLimitRemains));
        // The count means something only for its own day, so the day's index is stored beside it.
        addMember(document, kDayIndex, rapidjson::Value(SpecialOfferModelDumper::_getInGameDayIndex()));
        return;
    }
    const auto remains = document.FindMember(kRemains);
    const auto dayIndex = document.FindMember(kDayIndex);
    // Both members must be whole numbers, or the model keeps the count it has. With a stored count
    // of 3 for day 20 and a limit of 100, a restore on day 20 gives 3 and one on day 21 gives 100.
    if (remains == document.MemberEnd() || !remains->value.IsInt() || dayIndex == document.MemberEnd() ||
        !dayIndex->value.IsInt()) {
        return;
    }
    // Another day's count is spent: the new day starts with the whole limit.
    model.dayLimitRemains = dayIndex->value.GetInt() == SpecialOfferModelDumper::_getInGameDayIndex()
                                ? remains->value.GetInt()
                                : model.dayLimit;
}

void SpecialOfferButtonModelDumper::serializeLastShownTime(rapidjson::Document& document,
                                                           SpecialOfferButtonModel& model, bool writing) const {
    if (writing) {
        addMember(document, kLastShownTime, rapidjson::Value(static_cast<int64_t>(model.lastShownTime)));
        return;
    }
    const auto member = document.FindMember(kLastShownTime);
    // A missing or mistyped time leaves the model's value, without spoiling the other fields. A
    // stored 0 is read back as 0 and still means that no appearance runs.
    if (member != document.MemberEnd() && member->value.IsInt64()) {
        model.lastShownTime = member->value.GetInt64();
    }
}

void SpecialOfferButtonModelDumper::serializeLastHiddenTime(rapidjson::Document& document,
                                                            SpecialOfferButtonModel& model, bool writing) const {
    if (writing) {
        addMember(document, kLastHiddenTime, rapidjson::Value(static_cast<int64_t>(model.lastHiddenTime)));
        return;
    }
    const auto member = document.FindMember(kLastHiddenTime);
    // Checked like the shown time, and on its own: either time can be restored without the other.
    if (member != document.MemberEnd() && member->value.IsInt64()) {
        model.lastHiddenTime = member->value.GetInt64();
    }
}
