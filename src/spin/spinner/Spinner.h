#pragma once

// The spin engine's entry point for one spin. Its behaviour comes with the spin engine; the
// command machinery only hands it on.
class Spinner {};
