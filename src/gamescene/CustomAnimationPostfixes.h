#pragma once

#include <string>

class SpinItem;

// Suffixes that name a tile's skeletal animations by its size ("loop" + "_3_2" + ...).
class CustomAnimationPostfixes {
public:
    // "" below 2, else "_" and the number.
    static std::string getCustomAnimationNameHeightPostfix(int height);
    static std::string getCustomAnimationNameWidthPostfix(int width);
    // The item's split height, then its mega width.
    static std::string getCustomAnimationNameDimensionPostfix(const SpinItem& spinItem);
};
