#pragma once

#include <string>
#include <vector>

#include "engine/testing/RecordingAudioBackend.h"

namespace test_support {

// A sound file by its name alone, without folder and extension, as the tests name sounds.
inline std::string soundName(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The sound files opened for playing so far, by name, in order.
inline std::vector<std::string> playedSounds(const engine::testing::RecordingAudioBackend& audio) {
    std::vector<std::string> names;
    for (const auto& call : audio.calls()) {
        if (call.op == "open") {
            names.push_back(soundName(call.file));
        }
    }
    return names;
}

}  // namespace test_support
