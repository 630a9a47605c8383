#pragma once

// The only way engine and game code include rapidjson: wrong-type reads and missing
// members become contract violations with the failed condition, never undefined behaviour.
#include "engine/base/Assert.h"

#ifndef RAPIDJSON_HAS_STDSTRING
#define RAPIDJSON_HAS_STDSTRING 1
#endif
#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(x) GAME_ASSERT(x, "JSON: " #x)
#endif
// rapidjson's own static assertions use an old trick that newer compilers warn about.
#ifndef RAPIDJSON_STATIC_ASSERT
#define RAPIDJSON_STATIC_ASSERT(x) static_assert(x, #x)
#endif

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
