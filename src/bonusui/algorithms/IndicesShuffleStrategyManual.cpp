/*
 * Parses the parameter text into a list of indices and appends it to the output.
 */
#include "bonusui/algorithms/IndicesShuffleStrategyManual.h"

#include <optional>

#include "bonusengine/parsers/ManualShuffleParameters.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "bonusengine";
}

bool IndicesShuffleStrategyManual::shuffle(const std::vector<int32_t>& /*input*/, std::vector<int32_t>& output,
                                           const std::string& parameters) const {
    const std::optional<std::vector<int32_t>> indices = readManualShuffleParameters(parameters);
    // Tests whether the text could be read, not whether the list is empty. The output has not been
    // touched yet, so a failure leaves it as it was.
    if (!indices) {
        engine::log(engine::LogLevel::Error, kLogTag,
                    "the manual shuffle's parameters '%s' should be integers of 32 bits separated by commas",
                    parameters.c_str());
        return false;
    }
    output.insert(output.end(), indices->begin(), indices->end());
    return true;
}
