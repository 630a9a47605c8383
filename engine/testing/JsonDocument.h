#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Json.h"

namespace engine::testing {

// A test's own JSON text as a document; a text that does not parse fails the test.
inline rapidjson::Document parseJsonDocument(const std::string& text) {
    rapidjson::Document document;
    EXPECT_EQ(parseJson(document, text), "") << text;
    return document;
}

}  // namespace engine::testing
