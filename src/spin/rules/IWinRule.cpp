#include "spin/rules/IWinRule.h"

IWinRule::~IWinRule() = default;
