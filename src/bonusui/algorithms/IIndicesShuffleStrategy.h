#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The order in which a grid deals a list of indices (logic boxes or box looks) to its slots.
// A grid owns one of each kind, registered under BonusGameGridAssetsConfig::ShuffleStrategy;
// strategies keep nothing between calls, so one instance serves every shuffle of its grid.
class IIndicesShuffleStrategy {
public:
    virtual ~IIndicesShuffleStrategy() = default;

    // `output` is expected empty; "none" and "random" replace it, the others append. Only the
    // manual strategy reads `parameters`, and only it can give a list of another length than
    // `input`; a text it cannot read leaves `output` as it was and gives false.
    [[nodiscard]] virtual bool shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                                       const std::string& parameters) const = 0;
};
