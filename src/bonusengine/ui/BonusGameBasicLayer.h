#pragma once

#include "bonusengine/ui/BasicCSBElement.h"

// An editor scene over the whole visible screen: the layer is the visible size and the scene's
// root sits at the centre of the visible area.
class BonusGameBasicLayer : public BasicCSBElement {
public:
    static BonusGameBasicLayer* create(const std::string& csbFile);

    using BasicCSBElement::init;
    bool init(const std::string& csbFile) override;

protected:
    friend class BasicCSBElement;
    BonusGameBasicLayer() = default;
};
