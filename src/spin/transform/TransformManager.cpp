/*
 * Gates the transformation once per spin: transform() runs the checks, then either clears the
 * transformer's record of turned positions or lets it change the grids. The transformer is fetched
 * from the state container on each call and not stored, so the work follows whatever the container
 * returns at that moment. One flag outlives the spin: transform() updates it where the mode has
 * the transform property, and the mode-change listener clears it.
 */
#include "spin/transform/TransformManager.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/properties/TransformProperty.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transform/TransformPercentDraw.h"
#include "spin/transform/Transformer.h"
#include "spin/wins/WinData.h"

TransformManager::TransformManager(SpinnerStateContainer& spinnerStateContainer, const GameModeManager& gameModeManager)
    : m_spinnerStateContainer(&spinnerStateContainer), m_gameModeManager(&gameModeManager) {
    // The callback captures this object, so the listener must leave the dispatcher before the
    // object dies; the destructor sees to that.
    engine::CustomEventListener* listener =
        engine::CustomEventListener::create(GameModeManager::kGameModeChangedEvent,
                                            [this](engine::CustomEvent*) { m_attemptToTransformUntilSuccess = false; });
    listener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    m_gameModeChangedListener = listener;
}

TransformManager::~TransformManager() {
    // Listeners of an engine that is gone were dropped with it; ours stays valid until released.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_gameModeChangedListener);
    }
    m_gameModeChangedListener->release();
}

void TransformManager::transform(const std::vector<WinData>& wins) {
    Transformer& transformer = m_spinnerStateContainer->getTransformer();
    const bool hasProperty = hasGameModeTransformProperty();
    // While an attempt is pending, the left side settles the test and no percentage is drawn. The
    // flag counts only together with the property.
    if (!(hasProperty && m_attemptToTransformUntilSuccess) && !isCurrentSpinTransformable(wins, hasProperty)) {
        // An unchosen spin must still drop the last spin's positions, or
        // isTileOnPositionTransformed would go on reporting them.
        transformer.reset();
        return;
    }
    transformer.applyTransformation(wins);
    if (hasProperty) {
        // Nothing turned sets the flag, so the next spin skips the draw; one turned tile clears it
        // and the per-spin chance applies again.
        m_attemptToTransformUntilSuccess = transformer.getTransformedTilePositionContainer().empty();
    }
}

bool TransformManager::isCurrentSpinTransformable(const std::vector<WinData>& wins) const {
    // With the property and a chance of at least 1, each call makes a new draw, so two calls in
    // one spin can disagree.
    return isCurrentSpinTransformable(wins, hasGameModeTransformProperty());
}

bool TransformManager::isCurrentSpinTransformable(const std::vector<WinData>& wins, bool hasProperty) const {
    if (hasProperty) {
        const auto property =
            m_gameModeManager->getActiveTransitionGameMode()->getProperties().getProperty<TransformProperty>(
                GameModeProperty::Type::Transform);
        const int chance = property->getTransformationProbabilityPerSpin();
        // With a chance of 25, draws 1 to 25 pass and 26 to 100 fail. At 0 the first test fails
        // and no random number is used up.
        return chance >= 1 && transform_draw::drawPercent() <= chance;
    }
    const Transformer& transformer = m_spinnerStateContainer->getTransformer();
    if (!transformer.isAnyTransformerTile()) {
        return false;
    }
    // The wins matter only when a win-dependent transformer is present; otherwise having a
    // transformer tile is enough.
    return !transformer.hasAnyWinDependentTransformerTile() || transformer.hasAnyTransformerTileInWin(wins);
}

bool TransformManager::hasGameModeTransformProperty() const {
    return m_gameModeManager->getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::Transform);
}

bool TransformManager::shouldAttemptToTransformUntillSuccess() const {
    return hasGameModeTransformProperty() && m_attemptToTransformUntilSuccess;
}

bool TransformManager::isAnyTransformerTile() const {
    return m_spinnerStateContainer->getTransformer().isAnyTransformerTile();
}

bool TransformManager::isTileOnPositionTransformed(const TilePosition& position) const {
    return m_spinnerStateContainer->getTransformer().isTileOnPositionTransformed(position);
}
