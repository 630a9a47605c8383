#pragma once

// Umbrella header: the whole engine layer in one include (tools and quick programs).
// Library code includes what it uses instead.

#include "engine/base/AffineTransform.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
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

#include "engine/services/Base64.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Plist.h"
#include "engine/services/Value.h"
#include "engine/services/ZipArchive.h"

#include "engine/scheduler/Scheduler.h"

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Component.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/Sprite.h"

#include "engine/textures/Animation.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

#include "engine/text/BitmapFont.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/Label.h"
#include "engine/text/TextLayout.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SoundInfo.h"

#include "engine/render/RenderVisitor.h"
#include "engine/render/RenderWalk.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/app/View.h"
