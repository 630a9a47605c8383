/*
 * Stores the speed-up parameters of one activation method.
 */
#include "rewards/wheel/WheelSpinSpeedUpOffer.h"

#include "core/ConfigRule.h"

void WheelSpinSpeedUpOffer::parseActivationMethodParams(ActivationMethod method, const rapidjson::Value& object) {
    CONFIG_RULE(object.IsObject() && object.HasMember("Timer") && object.HasMember("Duration"),
                "JSON must have 'Timer' and 'Duration' values to be set for activation method");
    const int timer = object["Timer"].GetInt();
    const int duration = object["Duration"].GetInt();
    // The order must match `sParams`: both are ints, so swapping them would still compile. A
    // method already stored keeps its values.
    m_params.emplace(method, sParams{timer, duration});
}
