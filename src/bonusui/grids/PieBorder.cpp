/*
 * Builds a wheel divider from its scene file and plays its "Open" animation on request.
 */
#include "bonusui/grids/PieBorder.h"

PieBorder* PieBorder::create(const std::string& csbFile) { return createElement<PieBorder>(csbFile); }

bool PieBorder::init(const std::string& csbFile) { return BasicCSBElement::init(csbFile); }

void PieBorder::onPieSelected() { playAnimationSafe(kSelectedAnimation, nullptr, false); }
