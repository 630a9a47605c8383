/*
 * Builds the size part of an animation name, leaving out a dimension below 2.
 */
#include "gamescene/CustomAnimationPostfixes.h"

#include "gamescene/SpinItem.h"

namespace {

std::string postfix(int value) { return value < 2 ? std::string() : "_" + std::to_string(value); }

}  // namespace

std::string CustomAnimationPostfixes::getCustomAnimationNameHeightPostfix(int height) { return postfix(height); }

std::string CustomAnimationPostfixes::getCustomAnimationNameWidthPostfix(int width) { return postfix(width); }

std::string CustomAnimationPostfixes::getCustomAnimationNameDimensionPostfix(const SpinItem& spinItem) {
    // Height 3 and width 2 give "_3_2", height 1 and width 3 give just "_3", and a 1 x 1 item
    // gives an empty string.
    return getCustomAnimationNameHeightPostfix(spinItem.getSplitHeight()) +
           getCustomAnimationNameWidthPostfix(spinItem.getMegaWidth());
}
