#include "core/SingletonRegistry.h"

#include <algorithm>
#include <vector>

namespace {

// Made on first use: singletons may be created while other statics are still being set up.
std::vector<SingletonRegistry::Destroy>& live() {
    static std::vector<SingletonRegistry::Destroy> destroys;
    return destroys;
}

}  // namespace

void SingletonRegistry::remember(Destroy destroy) {
    std::vector<Destroy>& destroys = live();
    if (std::find(destroys.begin(), destroys.end(), destroy) == destroys.end()) {
        destroys.push_back(destroy);
    }
}

void SingletonRegistry::forget(Destroy destroy) {
    std::vector<Destroy>& destroys = live();
    const auto found = std::find(destroys.begin(), destroys.end(), destroy);
    if (found != destroys.end()) {
        destroys.erase(found);
    }
}

void SingletonRegistry::destroyAll() {
    std::vector<Destroy>& destroys = live();
    while (!destroys.empty()) {
        const Destroy youngest = destroys.back();
        youngest();
        // A destroy that left its entry behind must not be called forever.
        forget(youngest);
    }
}

std::size_t SingletonRegistry::getLiveCount() { return live().size(); }
