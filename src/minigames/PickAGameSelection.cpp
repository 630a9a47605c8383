#include "minigames/PickAGameSelection.h"

#include <utility>

bool PickAGameSelection::displayPickAGameMode(engine::Node* parent, const std::vector<PickAGameCardInfo>& cards,
                                              const ChoiceCallback& callback) {
    const Presenter shown = presenter();
    if (!shown) {
        return false;
    }
    shown(parent, cards, callback);
    return true;
}

void PickAGameSelection::setPresenter(Presenter presenter) { PickAGameSelection::presenter() = std::move(presenter); }

PickAGameSelection::Presenter& PickAGameSelection::presenter() {
    static Presenter installed;
    return installed;
}
