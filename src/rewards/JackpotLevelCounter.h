#pragma once

#include "engine/scene/Node.h"

// A game's jackpot as its lobby tile shows it: the node of "Jackpot_<design>.csb" with the
// current jackpot value, thousands separated, in its label "txtJackpot". It shows the value of
// its creation; counting up is not part of this form.
class JackpotLevelCounter : public engine::Node {
public:
    static constexpr const char* kLabelName = "txtJackpot";

    // Autoreleased; null when the design has no jackpot scene.
    static JackpotLevelCounter* create(int levelId, int designId);

    bool init(int levelId, int designId);

protected:
    JackpotLevelCounter() = default;
    template <class U, class... A>
    friend U* engine::createObject(A&&...);
};
