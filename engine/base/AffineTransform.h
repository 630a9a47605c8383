#pragma once

// AffineTransform is a small value type and lives with the others.
#include "engine/base/Types.h"
