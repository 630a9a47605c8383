#pragma once

// The device-log tag of every line the transfer manager, its transfers and its unpacking write,
// so that one filter shows the whole of a download.
inline constexpr const char* kHttpLogTag = "HTTP";
