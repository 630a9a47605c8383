#pragma once

#include <functional>
#include <vector>

#include "lobby/PickAGameCardInfo.h"

namespace engine {
class Node;
}

// The choice of the next game mode among two to four cards; the callback gets the index of the
// chosen card once, after the popup has closed. An installed presenter shows the popup; without
// one nothing is shown.
class PickAGameSelection {
public:
    using ChoiceCallback = std::function<void(int index)>;
    // Shows the cards on the parent; answers through the callback later.
    using Presenter =
        std::function<void(engine::Node* parent, const std::vector<PickAGameCardInfo>& cards, const ChoiceCallback&)>;

    // False when nothing could be shown: the callback will never be called.
    static bool displayPickAGameMode(engine::Node* parent, const std::vector<PickAGameCardInfo>& cards,
                                     const ChoiceCallback& callback);
    static void setPresenter(Presenter presenter);

private:
    static Presenter& presenter();
};
