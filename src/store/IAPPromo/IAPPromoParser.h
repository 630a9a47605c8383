#pragma once

#include <memory>
#include <string>

#include "engine/services/Value.h"

struct IAPPromoModel;

// Turns one "IAPPromo" row into a model. Texts and numbers are read through the value's own
// conversions, so a number given as text (or the reverse) is accepted; values out of range are
// corrected, never refused.
class IAPPromoParser {
public:
    static constexpr const char* kAssetsPrefix = "Assets_";

    static engine::Value getValueForKey(const engine::ValueMap& valueMap, const std::string& key,
                                        const engine::Value& fallback);
    // `row` holds a value map (anything else leaves the model at its defaults).
    static void parseAndMakeIAPPRomoModel(const engine::Value& row, const std::shared_ptr<IAPPromoModel>& model);
    // Letters, digits, "-" and "_" only: such an id may become part of a file-server path.
    static bool isSafeObjectId(const std::string& objectId);
};
