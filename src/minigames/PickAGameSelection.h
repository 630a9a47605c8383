#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commonui/BasicPopup.h"
#include "lobby/PickAGameCardInfo.h"

namespace engine {
class FiniteAction;
}

// The choice of the next game mode among two to four cards, each with a game mode's picture,
// texts, free spins and multiplier. Touching a card (its background or its start button) chooses
// it: the chosen card slides to the centre, the others drop away, and once the popup has gone
// the callback gets the card's index, once. Only a choice ends it: the back key does nothing,
// and touches after the choice are ignored. A presenter installed by a test replaces the popup.
class PickAGameSelection : public BasicPopup {
public:
    using ChoiceCallback = std::function<void(int index)>;
    // Shows the cards on the parent; answers through the callback later.
    using Presenter =
        std::function<void(engine::Node* parent, const std::vector<PickAGameCardInfo>& cards, const ChoiceCallback&)>;

    static constexpr const char* kScene = "PickAGameMode.csb";
    static constexpr size_t kMinCards = 2;
    static constexpr size_t kMaxCards = 4;
    static constexpr const char* kLoopMusic = "PickBonusGame_Music_Loop";
    static constexpr const char* kAppearSound = "PickBonusGame_Appear_Sound";
    static constexpr const char* kClickSound = "PickBonusGame_Click_BoxMove_Sound";
    static constexpr const char* kFadeOutSound = "PickBonusGame_FadeOut_Sound";
    static constexpr const char* kOutroSound = "PickBonusGame_Music_Autro";
    static constexpr float kSelectMoveSeconds = 0.67f;
    static constexpr float kSelectWaitSeconds = 0.5f;
    static constexpr float kSlideOutSeconds = 0.5f;
    static constexpr float kSlideOutY = -1000.0f;

    // False when nothing is shown (then the callback is never called): fewer than two or more
    // than four cards, no parent, or a popup that cannot be built.
    static bool displayPickAGameMode(engine::Node* parent, const std::vector<PickAGameCardInfo>& cards,
                                     const ChoiceCallback& callback);
    static void setPresenter(Presenter presenter);

    ~PickAGameSelection() override;

    using BasicPopup::init;
    virtual bool init(const std::vector<PickAGameCardInfo>& cards);
    void onFrameEvent(engine::TimelineEvent* frame) override;
    void playHideAnimation(const std::function<void()>& done) override;
    void onHideFinished() override;
    void onBackButtonPressed() override;
    void cardPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The chosen card's move to the screen's centre and its wait; another card's drop and fade.
    static engine::FiniteAction* getSelectCardAnimation(engine::Node* box);
    static engine::FiniteAction* getCardSlideOutAnimation(engine::Node* box);

    int getSelectedCardIndex() const { return m_selectedCardIndex; }
    const std::vector<engine::Node*>& getCardBoxes() const { return m_cardBoxes; }

private:
    explicit PickAGameSelection(ChoiceCallback callback);
    static Presenter& presenter();

    void fillCardInfo(engine::Node* box, const PickAGameCardInfo& card);
    void playDisappearingAnimation(const std::function<void()>& done);

    engine::Node* m_allBoxes = nullptr;          // "container_all_boxes"
    std::vector<engine::Node*> m_cardBoxes;      // in card order
    int m_selectedCardIndex = -1;
    int m_musicId = -1;
    ChoiceCallback m_callback;
};
