/*
 * Defines the parser's constructor and destructor, both defaulted, so neither does any work.
 */
#include "bonusengine/GenericBonusGameParser.h"

GenericBonusGameParser::GenericBonusGameParser() = default;

GenericBonusGameParser::~GenericBonusGameParser() = default;
