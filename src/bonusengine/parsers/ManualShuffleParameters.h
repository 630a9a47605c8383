#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The indices of a "manual" shuffle's parameter text ("2, 0, 1"): pieces cut at commas, each a
// base-10 integer of 32 bits with an optional sign and blanks around it. A last piece that is
// blank adds nothing (a trailing comma, an empty text). Null when any other piece is empty, is
// not a number or does not fit 32 bits: the grid refuses such a text when it is read.
std::optional<std::vector<int32_t>> readManualShuffleParameters(std::string_view text);
