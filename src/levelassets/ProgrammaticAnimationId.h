#pragma once

#include <cstdint>

// The effects a tile view can play without a skeletal animation (what each does on screen belongs
// to the grid animations).
enum class ProgrammaticAnimationId : uint8_t {
    None = 0,
    Scale = 1,
    Blink = 2,
    Flash = 3,
};
