/*
 * Defines the virtual destructor that lets concrete trigger rules be destroyed through a base
 * pointer.
 */
#include "spin/rules/ITriggerRule.h"

ITriggerRule::~ITriggerRule() = default;
