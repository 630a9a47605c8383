/*
 * Gives level asset tests short forms for parsing JSON text and for building a tile view, and
 * brings the contract test names into the global namespace. Both functions are inline, so several
 * test sources can include this header without duplicate definitions.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/JsonDocument.h"
#include "levelassets/SlotTileView.h"

using engine::testing::ContractTest;

using engine::testing::expectViolation;

inline rapidjson::Document parseJson(const std::string& text) { return engine::testing::parseJsonDocument(text); }

// A tile view with an effect and, optionally, its skeletal animation and sound.
inline SlotTileView view(ProgrammaticAnimationId effect, const std::string& animation = "",
                         const std::string& sound = "") {
    SlotTileView result;
    result.programmaticAnimationId = effect;
    result.spineAnimation = animation;
    result.spineAnimationSound = sound;
    return result;
}
