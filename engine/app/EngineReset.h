#pragma once

namespace engine {

// Destroys every engine singleton in dependency order and restores every seam, so that
// the next user (a test) starts from a fresh engine. The object factory's registrations
// are kept: they are made once, at library load.
void resetEngine();

}  // namespace engine
