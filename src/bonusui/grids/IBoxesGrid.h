#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

struct BonusGameBox;
struct BonusGameBoxAssetsConfig;
struct BonusGameRoundAssetsConfig;
class GenericBonusGameOutput;
class IBoxesGridListener;
class IBoxesPlacingAlgorithm;
class IFrameEventProcessor;
class IIndicesShuffleStrategy;
class IRoundAnimator;

// The node that holds the boxes of one bonus round. It deals the round's logic boxes and box
// looks to its slots in the orders the grid record names, builds one box element per slot,
// places them with the placing algorithm of its grid type, gates picking, and passes the boxes'
// picks and openings on to its listener (the round strategy) with the round animator's
// animations in between. The kinds differ in the box they build and in how a box is selected.
//
// Building is all or nothing: a round whose record or scene does not fit (a grid type the kind
// does not place, a shuffle that deals a slot no box or look, a host too small) is a content
// error whose log line names the round's scene; the grid then holds no box and the strategy
// takes it down. The strategy sets the listener and the animator only after placing.
class IBoxesGrid : public engine::Node, public IBoxElementListener {
public:
    using ShuffleStrategies = std::map<int32_t, std::shared_ptr<IIndicesShuffleStrategy>>;
    using PlacingAlgorithms =
        std::map<BonusGameGridAssetsConfig::GridType, std::shared_ptr<const IBoxesPlacingAlgorithm>>;
    // The content error of a grid type this kind of grid does not place.
    static constexpr const char* kUnregisteredGridTypeError =
        "Placing algorithm is not registered for current grid type";

    // --- Life cycle ------------------------------------------------------------------------
    using engine::Node::init;
    // Remembers the host (the round scene's grid node) and takes its content size. False for
    // no host.
    virtual bool init(engine::Node* hostNode);
    // Builds and places the boxes of the round: `boxAssets` are the game's box looks, to which
    // the round's "boxes" counts refer; `logicBoxes` the round's boxes. False on a content error,
    // with no box left anywhere.
    virtual bool placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                            const std::vector<BonusGameBox>& logicBoxes) = 0;
    // The round scene's frame events this grid answers; none by default.
    virtual std::vector<std::shared_ptr<IFrameEventProcessor>> addRoundFrameProcessors();

    // --- Dealing -----------------------------------------------------------------------------
    // Slot k shows logic box boxIndices[k] with box look assetsIndices[k]: the logic slots (each
    // box once per instance) and the look slots (each look as often as its "boxes" count) pass
    // through their shuffles. False, with one log line, when a shuffle cannot deal (an unreadable
    // manual list, an unknown kind) or deals a logic slot that does not exist.
    bool buildIndices(const std::vector<BonusGameBox>& logicBoxes, std::vector<int32_t>& boxIndices,
                      std::vector<int32_t>& assetsIndices) const;

    // --- Selecting ---------------------------------------------------------------------------
    virtual void selectBox() = 0;
    // Opened and revealed boxes never become pickable again.
    void allowPicking(bool allowed);
    bool isPickingAllowed() const { return m_pickingAllowed; }

    // --- The end of a round --------------------------------------------------------------------
    // Reveals every closed box; `done` at the end of the last reveal, at once when none is closed.
    void showUnrevealedBoxes(std::function<void()> done);
    // Opens every closed box without a pick report (`openedWithoutPick`: the win-all opening).
    void openAllBoxes(bool openedWithoutPick);
    int32_t getClosedBoxCount() const;
    // True for an empty grid too.
    bool areAllBoxesOpened() const;

    // --- Round animations ----------------------------------------------------------------------
    // The opened box's rewards fly into the HUD; `done` after, at once without an animator.
    virtual void applyBoxAnimation(IBoxElement& box, std::function<void()> done);
    virtual void applyMultiplierAnimation(std::function<void()> done, const GenericBonusGameOutput& output);

    // --- Owner -------------------------------------------------------------------------------
    void setListener(IBoxesGridListener* listener) { m_listener = listener; }
    IBoxesGridListener* getListener() const { return m_listener; }
    void setRoundAnimator(std::shared_ptr<IRoundAnimator> animator) { m_roundAnimator = std::move(animator); }
    const std::shared_ptr<IRoundAnimator>& getRoundAnimator() const { return m_roundAnimator; }
    // In slot order.
    const std::vector<IBoxElement*>& getBoxes() const { return m_boxes; }
    engine::Node* getHostNode() const { return m_hostNode.get(); }
    const BonusGameRoundAssetsConfig& getRoundConfig() const { return m_roundConfig; }

protected:
    explicit IBoxesGrid(const BonusGameRoundAssetsConfig& roundConfig);
    ~IBoxesGrid() override;

    // Builds the box of one slot: `logicIndex` is the slot's index into the logic boxes. Null
    // when the box cannot be built (the box has said why).
    using BoxFactory = std::function<IBoxElement*(const BonusGameBox& logic, const BonusGameBoxAssetsConfig& look,
                                                  int32_t logicIndex)>;
    // What the kinds' placeBoxes share: the algorithm for the grid type among `algorithms`, the
    // dealing, one box a slot made by `makeBox`, added under the grid with the grid listening,
    // then the placing. On a content error every box made is taken away again. A grid whose
    // boxes live on a node of its own (a reel, a wheel) names it as `boxesNode`: the boxes are
    // added under it and placed on it instead of under the grid and on the host.
    bool buildAndPlaceBoxes(const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                            const std::vector<BonusGameBox>& logicBoxes, const PlacingAlgorithms& algorithms,
                            const BoxFactory& makeBox, engine::Node* boxesNode = nullptr);
    // One log line naming the round's scene; always false.
    bool contentError(const std::string& message) const;

    IBoxesGridListener* m_listener = nullptr;  // the strategy
    ShuffleStrategies m_shuffleStrategies;
    const BonusGameRoundAssetsConfig& m_roundConfig;
    const BonusGameGridAssetsConfig& m_gridConfig;
    std::vector<IBoxElement*> m_boxes;
    bool m_pickingAllowed = true;
    std::shared_ptr<IRoundAnimator> m_roundAnimator;

private:
    bool shuffle(BonusGameGridAssetsConfig::ShuffleStrategy kind, const std::vector<int32_t>& input,
                 std::vector<int32_t>& output, const std::string& parameters, const char* what) const;
    void dropBoxes();

    engine::WeakRef<engine::Node> m_hostNode;
    // A fixed-position box lives under a placeholder of the host, not under the grid: the grid
    // keeps its boxes itself, so that none outlives it still listening to it.
    std::vector<engine::RefPtr<IBoxElement>> m_heldBoxes;
};
