#pragma once

// The level the game scene is to switch to after the running sequence; -1 when none.
class SceneReplacementData {
public:
    static constexpr int kNoLevel = -1;

    SceneReplacementData() = default;
    explicit SceneReplacementData(int levelIndex);

    int getLevelIndex() const { return m_levelIndex; }

private:
    int m_levelIndex = kNoLevel;
};
