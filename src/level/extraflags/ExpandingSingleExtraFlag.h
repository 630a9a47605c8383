#pragma once

// "ExpandingSingle": the single-reel variant of an expanding tile. No parameters: presence is
// the information.
struct ExpandingSingleExtraFlag {};
