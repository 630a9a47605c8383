#pragma once

#include "engine/scene/Node.h"
#include "rewards/JackpotWonByPlayerData.h"

namespace engine::ui {
class BitmapText;
}

// The notice that another player won a jackpot: the player's name, the amount with thousands
// separators and a second line: three labels shown on the parent, which stay until the parent
// removes them.
class JackpotWonByPlayer : public engine::Node {
public:
    static constexpr const char* kFont = "fonts/Common_Popup_font.fnt";

    static JackpotWonByPlayer* create();
    bool init() override;

    // Fills the labels and adds the notice to the data's parent at (0, -vertical offset); a
    // notice without a parent is not shown.
    void onJackpotWon(const JackpotWonByPlayerData& data);

    engine::ui::BitmapText* getFirstCaption() const { return m_firstCaption; }
    engine::ui::BitmapText* getAmount() const { return m_amount; }
    engine::ui::BitmapText* getSecondCaption() const { return m_secondCaption; }

protected:
    JackpotWonByPlayer() = default;

private:
    engine::ui::BitmapText* m_firstCaption = nullptr;
    engine::ui::BitmapText* m_amount = nullptr;
    engine::ui::BitmapText* m_secondCaption = nullptr;
};
