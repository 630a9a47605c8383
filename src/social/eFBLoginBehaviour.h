#pragma once

#include <cstdint>

// How the Java part logs the player in, passed to it unchanged as "behaviour"; what each value
// means is the Java part's business. Every login this game starts asks for the standard one.
enum class eFBLoginBehaviour : int32_t {
    STANDARD = 1,
};
