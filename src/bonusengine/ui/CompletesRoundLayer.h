#pragma once

#include <string>

#include "bonusengine/ui/BonusGameBasicLayer.h"

// The short screen over a pick-until-over round while a round-completing box is applied: it
// plays its "Open" once and leaves. Without "Open" it leaves at once.
class CompletesRoundLayer : public BonusGameBasicLayer {
public:
    // Null when the scene cannot be built. An empty `sfxName` plays nothing.
    static CompletesRoundLayer* create(const std::string& csbFile, const std::string& sfxName);

    using BonusGameBasicLayer::init;
    bool init() override;

    // Adds the layer to `parentNode` and plays it; a null parent is a caller's mistake.
    void display(engine::Node* parentNode);

protected:
    friend class BasicCSBElement;
    CompletesRoundLayer() = default;

private:
    std::string m_csbFile;
    std::string m_sfxName;
};
