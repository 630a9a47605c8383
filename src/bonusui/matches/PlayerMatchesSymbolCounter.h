#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonusengine/ui/BasicCSBElement.h"

class PlayerMatchesButton;

// The row of lights beside a match symbol, one per copy to find. The counter scene holds more
// placeholders than any symbol needs; the first `instances` become lights, the rest go.
class PlayerMatchesSymbolCounter final : public BasicCSBElement {
public:
    static constexpr const char* kRootPanelName = "rootPanel";
    static constexpr const char* kLightScene = "CounterElement.csb";

    // `matchedAnimation`: what a light plays when its match is found (the symbol's colour). Null
    // when a scene cannot be built, or the counter has fewer placeholders than `instances`.
    static PlayerMatchesSymbolCounter* create(const std::string& scene, const std::string& matchedAnimation,
                                              int32_t instances);

    using BasicCSBElement::init;
    bool init(const std::string& scene, const std::string& matchedAnimation, int32_t instances);

    // Lights the next light and returns the matches found so far; past the last light, nothing.
    int32_t itemMatched();
    bool areAllInstancesMatched() const { return m_matched == m_instances; }

private:
    friend class BasicCSBElement;
    PlayerMatchesSymbolCounter() = default;

    int32_t m_instances = 0;
    int32_t m_matched = 0;
    std::vector<PlayerMatchesButton*> m_buttons;  // in the scene; entry i lights at the (i+1)-th match
};
