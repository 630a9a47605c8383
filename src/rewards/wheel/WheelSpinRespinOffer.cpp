/*
 * Stores the re-spin parameters of one activation method.
 */
#include "rewards/wheel/WheelSpinRespinOffer.h"

#include "core/ConfigRule.h"

void WheelSpinRespinOffer::parseActivationMethodParams(ActivationMethod method, const rapidjson::Value& object) {
    CONFIG_RULE(object.IsObject() && object.HasMember("SpinsInRow"),
                "JSON must have 'SpinsInRow' to be set for activation method");
    const int spinsInRow = object["SpinsInRow"].GetInt();
    // `emplace` keeps the first entry, so parsing the same method again changes nothing.
    m_params.emplace(method, sParams{spinsInRow});
}
