#pragma once

// Umbrella header: the whole engine layer in one include (tools and quick programs).
// Library code includes what it uses instead.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ObjectFactory.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Types.h"
#include "engine/base/Utf8.h"
#include "engine/base/WeakRef.h"

#include "engine/scheduler/Scheduler.h"

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/app/View.h"
