#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bonusengine/ui/BasicCSBElement.h"

struct BoxRewardElementConfig;

// What a box holds, shown in the box's reward panel: one small editor scene per reward, with
// texts, icons and panels under its "nodeReward" and an "itemBound" that gives the box the size
// to place and scale it by. The kinds fill in their amounts and names; panels follow the widths
// their texts took. Labels, icons, panels and animations a scene lacks are skipped.
class IBoxRewardElement : public BasicCSBElement {
public:
    // The reward node's user data that lets the transition kinds stretch their panels, in any
    // letter case.
    static constexpr const char* kAdjustPanelUserData = "ADJUST_PANEL";

    // --- Life cycle ------------------------------------------------------------------------
    using BasicCSBElement::init;
    // Loads the scene, finds its nodes, adds the configured background and loops "Idle". A
    // scene without "rootNode", "nodeReward" or "itemBound" is a content error: false.
    virtual bool init(const BoxRewardElementConfig& config);

    // --- Animations ------------------------------------------------------------------------
    virtual void setRewardVisible();
    // `openedWithoutPick`: the game, not the player, opened the box.
    virtual void playOpenAnimation(std::function<void()> onFinished, bool openedWithoutPick);
    virtual void playRevealAnimation(std::function<void()> onFinished);
    virtual void playFlashMatchedAnimation(std::function<void()> onFinished);
    // The opened look without animating: the last frame of "Open". False, and nothing changed,
    // when the scene has no "Open".
    bool displayReward();

    // --- Layout ----------------------------------------------------------------------------
    // A sprite of the image (a cached sprite frame, else an image file) centred on `parent`;
    // false when neither gives one.
    static bool initBackground(engine::Node* parent, const std::string& imageName);
    // Writes `text` into "txtAmount", "txtAmount2" and "txtRevealAmount" under `parentNode`, each
    // fitted to its "…Bounds" sibling, and keeps the icons beside each label to its left. False
    // (a content error) when a label has no bounds sibling to fit into.
    bool fillRewardAmount(engine::Node* parentNode, const std::string& text);
    // The names found under `parentNode` get `text`, unfitted.
    void fillRewardName(engine::Node* parentNode, const std::vector<std::string>& labelNames, const std::string& text);
    // Records the widths of the named nodes under the reward node, before their texts change...
    void preparePanelAdjustment(const std::vector<std::string>& names);
    // ...then widens or narrows each panel by how much the recorded nodes inside it changed:
    // growing for a node anchored at its middle or right, shrinking for one anchored further
    // left. The first missing panel ends the adjustment.
    void finalizePanelAdjustment(const std::vector<std::string>& panelNames);

    // --- Queries ---------------------------------------------------------------------------
    std::string getNodeRewardUserData() const;
    // The share of the box's rewards panel this reward asks for, against the others.
    float getMixingWeight() const { return m_mixingWeight; }
    engine::Node* getBoundNode() const { return m_boundNode; }
    engine::Node* getRewardNode() const { return m_rewardNode; }

    // --- Texts of the kinds -----------------------------------------------------------------
    // When a kind stretches its panels to its texts.
    enum class PanelAdjustment {
        None,
        Always,
        WhenAsked,  // the reward node's user data is kAdjustPanelUserData
    };
    // What a kind writes into its scene, in the order the texts are written.
    struct RewardTexts {
        PanelAdjustment panels = PanelAdjustment::None;
        std::vector<std::string> recordedNames;  // the nodes whose widths the panels follow
        std::vector<std::string> nameLabels;
        std::string nameKey;  // the name's localization key; empty: `name` as it is
        std::string name;
        std::string amount;
    };

protected:
    static constexpr const char* kIdleAnimation = "Idle";  // looped from the start
    static constexpr const char* kOpenAnimation = "Open";
    static constexpr const char* kRevealAnimation = "Reveal";
    static constexpr const char* kFlashMatchedAnimation = "FlashMatched";
    static constexpr const char* kVisibleAnimation = "Visible";

    static constexpr float kDefaultMixingWeight = 1.0f;
    explicit IBoxRewardElement(float mixingWeight = kDefaultMixingWeight) : m_mixingWeight(mixingWeight) {}

    // Records the widths, writes the name and the amount, adjusts the panels. False on a
    // content error.
    bool showRewardTexts(const RewardTexts& texts);
    // The localized text of `key`; a key the language file lacks is a content error of this
    // scene that leaves the text empty rather than stopping the game.
    std::string localizedText(const std::string& key) const;
    // `singular` for a count of exactly 1, `plural` for every other.
    static const char* countKey(int32_t count, const char* singular, const char* plural);

    engine::Node* m_boundNode = nullptr;
    engine::Node* m_rewardNode = nullptr;

private:
    const float m_mixingWeight;
    std::map<std::string, float> m_recordedWidths;
};
