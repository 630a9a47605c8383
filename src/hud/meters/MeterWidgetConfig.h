#pragma once

// How far another widget of the game scene moves while a meter is shown, in points.
struct MeterWidgetConfig {
    float x = 0.0f;
    float y = 0.0f;
};
