#include "rewards/JackpotWonByPlayer.h"

#include "commonui/TextUtils.h"
#include "engine/ui/BitmapText.h"

JackpotWonByPlayer* JackpotWonByPlayer::create() {
    auto* notice = new JackpotWonByPlayer();
    if (!notice->init()) {
        delete notice;
        return nullptr;
    }
    notice->autorelease();
    return notice;
}

bool JackpotWonByPlayer::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setName("JackpotWonByPlayer");
    const struct {
        const char* name;
        engine::ui::BitmapText** label;
        float y;
    } labels[] = {{"txtPlayerName", &m_firstCaption, 60.0f},
                  {"txtAmount", &m_amount, 0.0f},
                  {"txtLevelName", &m_secondCaption, -60.0f}};
    for (const auto& label : labels) {
        *label.label = engine::ui::BitmapText::create("", kFont);
        (*label.label)->setName(label.name);
        (*label.label)->setPositionY(label.y);
        addChild(*label.label);
    }
    return true;
}

void JackpotWonByPlayer::onJackpotWon(const JackpotWonByPlayerData& data) {
    m_firstCaption->setString(data.firstCaption);
    m_amount->setString(TextUtils::formatWithCommas(data.amount, -1));
    m_secondCaption->setString(data.secondCaption);
    if (data.parent != nullptr) {
        setPosition(0.0f, -data.verticalOffset);
        data.parent->addChild(this);
    }
}
