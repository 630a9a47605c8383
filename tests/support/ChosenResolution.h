#pragma once

#include <string>
#include <vector>

#include "commonui/ResolutionSelector.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/services/FileUtils.h"

namespace test_support {

// The resolution chosen as the launch chooses it, for the frame the test runs on, while the test's
// own search paths, design size and content scale stay: code that names a resolution folder (the
// default more-games banner) finds the one the app would. Header only.
inline void chooseResolution() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    const std::vector<std::string> paths = files->getSearchPaths();
    const float scale = director->getContentScaleFactor();
    const engine::Size design = view->getDesignResolutionSize();
    const engine::ResolutionPolicy policy = view->getResolutionPolicy();
    ResolutionSelector::reset();
    ResolutionSelector::setResolution();
    files->setSearchPaths(paths);
    director->setContentScaleFactor(scale);
    view->setDesignResolutionSize(design.width, design.height, policy);
}

// Chosen for the life of the object, then back to none.
class ChosenResolution {
public:
    ChosenResolution() { chooseResolution(); }
    ~ChosenResolution() { ResolutionSelector::reset(); }
    ChosenResolution(const ChosenResolution&) = delete;
    ChosenResolution& operator=(const ChosenResolution&) = delete;
};

}  // namespace test_support
