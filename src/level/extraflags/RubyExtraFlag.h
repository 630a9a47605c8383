#pragma once

// "Ruby": a collectible tile that pays nothing itself. The flag carries no parameters; its
// presence in the container is the whole information.
struct RubyExtraFlag {};
