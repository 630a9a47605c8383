#pragma once

// Receivers of the Java part that more than one subsystem sends to: the app's own activity and
// its common module. A module that one class talks to is named by that class (kJavaReceiver).
// Matched exactly by the Java part.
namespace ModuleNames {
inline constexpr const char* GAME = "ndk-receiver-game";
inline constexpr const char* COMMON_MODULE = "ndk-receiver-common-module";
}  // namespace ModuleNames
