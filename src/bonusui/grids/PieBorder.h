#pragma once

#include <string>

#include "bonusengine/ui/BasicCSBElement.h"

// The divider between two neighbouring sectors of a pie wheel; it lights up ("Open") when a
// sector beside it is won.
class PieBorder : public BasicCSBElement {
public:
    static constexpr const char* kSelectedAnimation = "Open";

    // Null when the scene cannot be built (logged).
    static PieBorder* create(const std::string& csbFile);

    bool init(const std::string& csbFile) override;
    void onPieSelected();

protected:
    PieBorder() = default;
    friend class BasicCSBElement;
};
