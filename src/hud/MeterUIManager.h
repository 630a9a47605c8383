#pragma once

// The meter widgets of the HUD. Their behaviour comes with the HUD; the command machinery only
// hands the manager on.
class MeterUIManager {};
