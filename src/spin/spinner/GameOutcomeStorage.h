#pragma once

// The record of the last spin's outcome. Its behaviour comes with the spin engine; the command
// machinery only hands it on.
class GameOutcomeStorage {};
