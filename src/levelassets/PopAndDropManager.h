#pragma once

#include <functional>

class GameModeManager;
class GridProvider;
class PopAndDropAnimationData;
class SpinnerStateContainer;

// Plays one cascade step of a pop-and-drop game mode: the won tiles of the current spinner state
// go, the state container moves on to the next stored state, and the caller hears when the new
// tiles are in place.
//
// This version moves the state on and reports the step done at once; the pop animations and the
// reel drops that time the report come with the grid's pop-and-drop view.
class PopAndDropManager {
public:
    using Callback = std::function<void()>;

    PopAndDropManager(SpinnerStateContainer& spinnerStateContainer, const GridProvider& gridProvider,
                      const GameModeManager& gameModeManager, const PopAndDropAnimationData& popAndDropAnimationData);
    PopAndDropManager(const PopAndDropManager&) = delete;
    PopAndDropManager& operator=(const PopAndDropManager&) = delete;

    // Pop-and-drop is enabled for the current game mode and the current state has a win.
    bool isPopAndDropOccurred() const;
    // One step; `onFinished` is called once, when the step is over.
    void popAndDrop(const Callback& onFinished);

    void setFinishCallback(const Callback& callback);
    void callFinishCallback();

private:
    SpinnerStateContainer& m_spinnerStateContainer;
    const GridProvider& m_gridProvider;
    const GameModeManager& m_gameModeManager;
    const PopAndDropAnimationData& m_popAndDropAnimationData;
    Callback m_finishCallback;
};
