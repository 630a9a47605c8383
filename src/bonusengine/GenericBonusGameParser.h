#pragma once

// The parser of generic bonus game files, one instance for the whole application. The level
// parser keeps a reference to it for its own life; reading bonus game files arrives with the
// bonus game engine, so for now the class holds nothing.
class GenericBonusGameParser {
public:
    GenericBonusGameParser();
    ~GenericBonusGameParser();
    GenericBonusGameParser(const GenericBonusGameParser&) = delete;
    GenericBonusGameParser& operator=(const GenericBonusGameParser&) = delete;
};
