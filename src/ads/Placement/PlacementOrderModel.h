#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// One entry of the rotation: a task type name ("VideoAd", …) and its priority, lower first.
class PlacementOrderModel : public engine::Ref {
public:
    // Autoreleased, with an empty name and priority 0.
    static PlacementOrderModel* create() {
        auto* model = new PlacementOrderModel();
        model->autorelease();
        return model;
    }
    void setPlacementName(const std::string& name) { m_placementName = name; }
    const std::string& getPlacementName() const { return m_placementName; }
    void setPriority(int32_t priority) { m_priority = priority; }
    int32_t getPriority() const { return m_priority; }

private:
    PlacementOrderModel() = default;

    std::string m_placementName;
    int32_t m_priority = 0;
};
