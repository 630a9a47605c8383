// The fixed names and small tables that single classes own, checked against the values the data
// files and the other modules rely on. Each value is read from its owner, never restated in a
// second constant of the code.
//
// Owners still to come, whose names and tables are not checked here yet:
// - WheelSpinLayer::defaultWinAmounts (the bonus wheel's sixteen default amounts; the layer's
//   "Invalid Win amounts count" rule);
// - GreyscaleNode and GreyscaleNodeReader (their registration with the object factory);
// - the callers that post the four purchase events other than the product-request success
//   (PurchaseShopHandler's onSuccess, onFailure, onCanceled, onProductRequestFailure), and the
//   readers of the shop's reward-type and the special offers' activation-method texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../spin/support/BundledSettingsPath.h"
#include "commands/Command.h"
#include "commands/popups/HiddenSelectionPopupCommand.h"
#include "commonui/HandleParticleSystem.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "gamescene/ClassicNudgeSpinItem.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterUI.h"
#include "hud/taptile/TapTileManager.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/modes/GameMode.h"
#include "level/settings/GameSettingsManager.h"
#include "level/settings/GameplaySettingsData.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/spinsettings/ReelStopEffects.h"
#include "level/spinsettings/SpinSettingsPerTypeParser.h"
#include "levelassets/LevelAnimationSounds.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "levelassets/TransformIntoGridAnimationManager.h"
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"
#include "minigames/pickanobject/BonusGamePickAnObjectSimulator.h"
#include "services/analytics/ContextState.h"
#include "services/analytics/GameAnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RiggingParser.h"
#include "store/PurchaseShopHandler.h"
#include "store/PurchaseShopListener.h"
#include "store/SpecialOfferModelParser.h"

namespace {

using Reels = LevelReelAnimationManager;
using CommonAnimations = LevelCommonAnimationManager;

// The actual side is a std::string, so names held as character pointers are compared by their text
// and not by their address.
struct Name {
    std::string actual;
    const char* expected;
};

// The left column is read from the owning class and the right one is the literal that files and
// other modules use. When an entry fails, a change on the left alone would cut the link to those
// users, so both sides and the data have to move together.
TEST(ModuleNameConstantsTest, EveryOwnerKeepsItsNameWithItsExactValue) {
    // ResolutionSelector's resolution name is left out: its class overwrites it, and it may be
    // read only once a resolution is chosen.
    const Name names[] = {
        {ViewManager::POPUP_LAYER_NAME, "PopupLayer"},
        {ContextState::Opened.getName(), "Opened"},
        {ContextState::Closed.getName(), "Closed"},
        {GameMode::m_defaultGameModeName, "Default"},
        {PlayerProgressManager::m_fastSpinIsSelectedKey, "FastSpinIsSelectedKey"},
        {CommonAnimations::m_openingLevelAnimation, "OpeningLevelAnimation"},
        {CommonAnimations::m_backgroundLoopingAnimation, "BackgroundLoopingAnimation"},
        {CommonAnimations::m_randomAnimation, "RandomAnimation"},
        {CommonAnimations::m_triggerAnimation, "TriggerAnimation"},
        {CommonAnimations::m_transitionInAnimation, "TransitionInAnimation"},
        {CommonAnimations::m_transitionOutAnimation, "TransitionOutAnimation"},
        {Reels::LevelAnimationLayerName, "LevelAnimationLayer"},
        {Reels::m_idleAnimationName, "IdleAnimation"},
        {Reels::m_reelSpinAnimationName, "ReelSpinAnimation"},
        {Reels::m_reelStopAnimationName, "ReelStopAnimation"},
        {Reels::m_winAnimationName, "WinAnimation"},
        {Reels::m_idleAnimationLayerName, "Idle"},
        {Reels::m_reelSpinAnimationLayerName, "ReelSpin"},
        {Reels::m_reelStopAnimationLayerName, "ReelStop"},
        {Reels::m_winAnimationLayerName, "Win"},
        {LevelAnimationSounds::PerReel::idleAnimation, "idleAnimation"},
        {LevelAnimationSounds::PerReel::reelSpinAnimation, "reelSpinAnimation"},
        {LevelAnimationSounds::PerReel::reelStopAnimation, "reelStopAnimation"},
        {LevelAnimationSounds::PerReel::winAnimation, "winAnimation"},
        {LevelAnimationSounds::Common::levelOpenAnimation, "levelOpenAnimation"},
        {LevelAnimationSounds::Common::backgroundLoopingAnimation, "backgroundLoopingAnimation"},
        {LevelAnimationSounds::Common::randomAnimation, "randomAnimation"},
        {LevelAnimationSounds::Common::triggerAnimation, "triggerAnimation"},
        {LevelAnimationSounds::Common::transitionInAnimation, "transitionInAnimation"},
        {LevelAnimationSounds::Common::transitionOutAnimation, "transitionOutAnimation"},
        {TransformIntoGridAnimationManager::m_projectileLoopingAnimationName, "projectileTrail"},
        {MeterSoundManager::m_meterSoundsFolderName, "MeterSounds"},
        // "Meeter" with a double e: the sound files carry exactly these names.
        {MeterSoundManager::m_meterEmptySoundName, "MeeterSystem_MeterEmpty_Sound"},
        {MeterSoundManager::m_meterActivateSoundName, "MeeterSystem_ButtonActivate_Sound"},
        {MeterSoundManager::m_meterSectionFullSoundName, "MeeterSystem_SectionFullLight_Sound"},
        {MeterSoundManager::m_meterFullSoundName, "MeeterSystem_MeterFullLight_Sound"},
        {MeterUI::m_meterUILayerName, "meterUI_Layer"},
        {TapTileManager::tapTileAnimationName, "animations/Tap_A_Tile_For_Bonus_3x3_Regular_Skeleton"},
        {SoundEngine::m_defaultMainMenuMusic, "homescreen-music"},
        {SoundEngine::m_defaultIncrBetSfx, "fx-increase-bet"},
        {SoundEngine::m_defaultDecrBetSfx, "fx-decrease-bet"},
        {SoundEngine::m_defaultFastBtnSfx, "Fast_Button_Sound"},
        {SoundEngine::m_defaultMaxBetBtnSfx, "MaxBet_Button_Sound"},
        {SoundEngine::m_defaultRubyTileCollectSfx, "fx-ruby-tile-collect"},
        {HandleParticleSystem::m_particleSystemEventName, "ParticleReload"},
        {PlayerTypeManager::analyticsEventFTUXPlayerSession, "PlayerFTUX"},
        {PlayerTypeManager::analyticsEventCasualPlayerSession, "PlayerCasual"},
        {PlayerTypeManager::analyticsEventCasinoPlayerSession, "PlayerCasino"},
        {PlayerTypeManager::analyticsEventCasualTapped, "DisplayPopupCasualCasino_CasualTapped"},
        {PlayerTypeManager::analyticsEventCasinoTapped, "DisplayPopupCasualCasino_CasinoTapped"},
        {PlayerTypeManager::analyticsEventClosed, "DisplayPopupCasualCasino_Closed"},
        {PurchaseShopListener::ShopSucceedEvent, "ShopSucceedEvent"},
        {PurchaseShopListener::ShopFailedEvent, "ShopFailedEvent"},
        {PurchaseShopListener::ShopCancelledEvent, "ShopCancelledEvent"},
        {PurchaseShopListener::ShopProductsRequestSuccessEvent, "ShopProductsRequestSuccessEvent"},
        {PurchaseShopListener::ShopProductsRequestFailEvent, "ShopProductsRequestFailEvent"},
    };
    // The check does not stop at a mismatch, so one run lists every name that has changed.
    for (const Name& name : names) {
        EXPECT_EQ(name.actual, name.expected);
    }
}

// The names that point at files find them in the bundled resources, in the format the game
// plays on the device (".ogg" on Android), for every meter's own sound folder.
TEST(ModuleNameConstantsTest, NamedSoundsAndTheTapTileSkeletonResolveUnderTheResources) {
    namespace fs = std::filesystem;
    const fs::path resources(SLOT_RESOURCES_DIR);
    // The extension comes from the game's own format table, so the test follows a change there.
    // The lookup throws when the platform is missing from the table, which fails the test.
    const std::string extension = SoundsHandler::s_PlatformsAudioFormats.at("android").sfxFormats.front();
    // The paths are gathered first and checked together at the end, so each missing file is
    // listed.
    std::vector<fs::path> files;
    for (const std::string& sound : {SoundEngine::m_defaultMainMenuMusic, SoundEngine::m_defaultIncrBetSfx,
                                     SoundEngine::m_defaultDecrBetSfx, SoundEngine::m_defaultFastBtnSfx,
                                     SoundEngine::m_defaultMaxBetBtnSfx, SoundEngine::m_defaultRubyTileCollectSfx}) {
        // For example, "fx-increase-bet" becomes sfx/fx-increase-bet.ogg under the resources. The
        // menu music is looked for in the same folder and with the same extension as the effects.
        files.push_back(resources / "sfx" / (sound + extension));
    }
    const fs::path meterSounds = resources / "sfx" / MeterSoundManager::m_meterSoundsFolderName;
    int meterFolders = 0;
    // Every entry directly under the meter sounds is taken for a meter's folder, so a new meter is
    // covered without a change here and must bring all four sounds. A loose file at this level
    // would make the test fail.
    for (const fs::directory_entry& meter : fs::directory_iterator(meterSounds)) {
        ++meterFolders;
        for (const char* sound :
             {MeterSoundManager::m_meterEmptySoundName, MeterSoundManager::m_meterActivateSoundName,
              MeterSoundManager::m_meterSectionFullSoundName, MeterSoundManager::m_meterFullSoundName}) {
            files.push_back(meter.path() / (std::string(sound) + extension));
        }
    }
    // With no meter folder the loop above would add nothing and the test would pass without
    // checking a single meter sound.
    EXPECT_GT(meterFolders, 0);
    for (const char* part : {".json", ".atlas"}) {
        // The skeleton needs both its data and its atlas. The name already contains the
        // "animations/" folder, so only "gfx" and the ending are added.
        files.push_back(resources / "gfx" / (std::string(TapTileManager::tapTileAnimationName) + part));
    }
    for (const fs::path& file : files) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
}

// A reel kind layer without reel nodes is refused once it is found, so a refusal shows that the
// name was found and a quiet init that it was not.
class ReelLayerNamesTest : public ::testing::Test {
protected:
    // Static, because it runs while the harness member is being constructed, before the fixture
    // itself is complete.
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions result;
        result.resourceRoot = SLOT_RESOURCES_DIR;
        return result;
    }
    // A destructor's body runs before the members are destroyed, so the shared handler goes first,
    // while the harness and the sound engine still exist. It also keeps the instance from being
    // carried over into the next test.
    ~ReelLayerNamesTest() override { SoundsHandler::destroyInstance(); }

    // Inits the reels on a level animation layer whose only child is named `kindLayerName`.
    void initWithKindLayer(const std::string& kindLayerName) {
        // The kind layer gets no children, so once it is found, the search for reel 0 already
        // fails. That failure is the signal the tests rely on.
        engine::Node* layer = engine::Node::create();
        layer->setName(Reels::LevelAnimationLayerName);
        engine::Node* kind = engine::Node::create();
        kind->setName(kindLayerName);
        layer->addChild(kind);
        // A second call in the same test adds another layer beside the first; init is handed the
        // new one directly, so the two do not mix.
        scene->addChild(layer);
        reels.init(layer, 5);
    }

    // The order of these members matters: they are constructed from top to bottom, each from ones
    // above it, and destroyed in reverse. The harness comes first so that the engine is up before
    // anything uses it.
    engine::testing::Harness harness{options()};
    engine::Scene* scene = harness.runScene();
    // Before the sound engine exists: it looks its built-in spin music up when it is made.
    bool sfxSearchPath = [] {
        // The member exists only to run this call at this point of the construction; its value
        // carries no meaning.
        engine::FileUtils::getInstance()->addSearchPath("sfx");
        return true;
    }();
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    // Uses the settings twice, directly and through the experience manager made from them, so the
    // settings have to be declared earlier.
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    LevelAssetsManager levelAssets{
        GameplaySettingsData(SpinSettingsPerType(), false, DelayBeforeWinAnimations(true, 0.5f))};
    // Built from both the level assets and the player, which therefore have to stand above it and
    // outlive it.
    SoundEngine soundEngine{levelAssets, player};
    LevelReelAnimationManager reels{soundEngine};
};

// The three names are "IdleAnimation" for the animation, "Idle" for the layer and "idleAnimation"
// for the sound key. The first and the last differ only in the case of one letter, so they are
// easily swapped by mistake.
TEST_F(ReelLayerNamesTest, AnimationLayerAndSoundKeyAreThreeDifferentNames) {
    EXPECT_NE(Reels::m_idleAnimationName, Reels::m_idleAnimationLayerName);
    EXPECT_NE(Reels::m_idleAnimationName, LevelAnimationSounds::PerReel::idleAnimation);
    EXPECT_NE(Reels::m_idleAnimationLayerName, LevelAnimationSounds::PerReel::idleAnimation);

    // The violation for reel 0 can only be reached after the layer "Idle" was found, so it
    // confirms which of the three names the search uses.
    engine::testing::expectViolation([&] { initWithKindLayer(Reels::m_idleAnimationLayerName); },
                                     "Reel animation layer Idle has no node for reel 0");
}

TEST_F(ReelLayerNamesTest, AReelLayerNamedLikeTheAnimationOrTheSoundKeyIsNotFound) {
    for (const std::string& name : {Reels::m_idleAnimationName, LevelAnimationSounds::PerReel::idleAnimation}) {
        SCOPED_TRACE(name);
        initWithKindLayer(name);
        // Init finishes without a violation and collects no timelines: a layer with the wrong name
        // is passed over silently, so a misspelt layer in a level file shows up only as a missing
        // animation.
        EXPECT_TRUE(reels.getIdleActionTimelines().empty());
    }
}

// Enumeration values as plain numbers, so that every table compares against one literal form.
template <class Value>
std::vector<std::pair<std::string, int>> entries(const std::map<std::string, Value>& table) {
    // A std::map is walked in the order of its keys, not of its values: "Casino" with 2 comes
    // before "Casual" with 1. Capitals sort before small letters, so "RANDOM" stands before
    // "in_order". The expected lists have to be written in this order.
    std::vector<std::pair<std::string, int>> result;
    for (const auto& [name, value] : table) {
        result.emplace_back(name, static_cast<int>(value));
    }
    return result;
}

using Entries = std::vector<std::pair<std::string, int>>;

// Listed in the maps' order: the exact, case-sensitive names and nothing else, so a spelling
// outside a table ("casual", "In_Order", "Restart") is not found.
TEST(ModuleLookupTablesTest, NameToValueTablesHoldExactlyTheirEntries) {
    // The numbers are the enumerators' own values, so reordering an enumeration fails here even
    // when the names stay the same.
    const struct {
        const char* table;
        Entries actual;
        Entries expected;
    } tables[] = {
        {"player types", entries(RiggingParser::m_stringToPlayerType), {{"Casino", 2}, {"Casual", 1}}},
        {"spin mechanics",
         entries(SpinSettingsPerTypeParser::stringToSpinMechanic()),
         {{"Cascading", 1}, {"Regular", 0}}},
        {"hidden-selection rewards",
         entries(LevelParser::stringToHiddenSelectionRewardTypeMap()),
         {{"FreeSpinCount", 0}, {"Multiplier", 5}, {"XpMultiplier", 6}}},
        {"shop item rewards",
         entries(PurchaseShopHandler::m_stringToShopItemRewardType),
         {{"coins", 1}, {"gems", 0}, {"special_offer", 2}}},
        {"special offer types",
         entries(SpecialOfferModelParser::m_offerTypeNamesMap),
         {{"freespinsmultiplier", 1},
          {"levelupmultiplier", 4},
          {"mysterygift", 5},
          {"winmultiplier", 2},
          {"xpmultiplier", 3}}},
        // This order is also the order in which an offer's per-method values are read.
        {"activation methods",
         entries(SpecialOfferModelParser::m_activationNameToMethodMap),
         {{"IAP", 3}, {"SecondaryCurrency", 2}, {"VideoAd", 1}}},
        {"reel music play order",
         entries(ReelSpinMusic::s_SequenceMap),
         {{"IN_ORDER", 0}, {"RANDOM", 1}, {"in_order", 0}, {"random", 1}}},
        {"reel music continuation",
         entries(ReelSpinMusic::s_ContinuationMap),
         {{"CONTINUE", 0}, {"RESTART", 1}, {"continue", 0}, {"restart", 1}}},
    };
    for (const auto& table : tables) {
        // Whole lists are compared, so an added entry fails just like a missing or renumbered one.
        // The label tells which table it was.
        EXPECT_EQ(table.actual, table.expected) << table.table;
    }
}

// Adds nothing to its base; it gives the check that provokes a violation a suite of its own, apart
// from the plain table comparisons.
class ModuleLookupRulesTest : public engine::testing::ContractTest {};

TEST_F(ModuleLookupRulesTest, ANameOutsideItsTableIsRefusedByItsReader) {
    const RiggingParser rigging;
    // The exact spelling is accepted first, which shows that the refusal below comes from the
    // letter case alone and not from an empty table.
    EXPECT_EQ(rigging.getPlayerTypeFromString("Casual"), PlayerType::CASUAL);
    // An unknown name is reported as a violation and does not quietly fall back to some default
    // player type.
    engine::testing::expectViolation([&] { rigging.getPlayerTypeFromString("casual"); },
                                     "Defined player type not supported");
}

TEST(ModuleLookupTablesTest, ValueToNameTablesNameEveryValue) {
    const std::map<ClassicNudgExtraFlag::Direction, std::string> arrows = {
        {ClassicNudgExtraFlag::Direction::BothWays, "nudge_bidirectional_arrow.png"},
        {ClassicNudgExtraFlag::Direction::Up, "nudge_up_arrow.png"},
        {ClassicNudgExtraFlag::Direction::Down, "nudge_down_arrow.png"},
    };
    EXPECT_EQ(ClassicNudgeSpinItem::m_nudgeDirectionToFrameName, arrows);
    // The map comparison above uses the enumerators themselves and would still pass if they were
    // renumbered, so the number is checked separately.
    EXPECT_EQ(static_cast<int>(ClassicNudgExtraFlag::Direction::Down), 2);

    // Each hidden-selection reward a level may name has its message.
    const std::map<std::string, std::string> messages = {
        {"FreeSpinCount", "HIDDEN_SELECTION_MESSAGE_FREESPINS"},
        {"Multiplier", "HIDDEN_SELECTION_MESSAGE_MULTIPLIER"},
        {"XpMultiplier", "HIDDEN_SELECTION_MESSAGE_XPMULTIPLIER"},
    };
    // Joins two tables through the reward type they share: "Multiplier" leads to type 5, and type
    // 5 leads to HIDDEN_SELECTION_MESSAGE_MULTIPLIER.
    std::map<std::string, std::string> paired;
    for (const auto& [name, type] : LevelParser::stringToHiddenSelectionRewardTypeMap()) {
        // The lookup throws for a reward type without a message, so a reward added to the parser
        // alone fails the test here.
        paired[name] = HiddenSelectionPopupCommand::m_hiddenSelectionRewardTypeToMessageKeyMap.at(type);
    }
    EXPECT_EQ(paired, messages);
    // The loop only sees messages that some level name leads to. The size check catches the
    // opposite case, a message whose reward cannot be named in a level.
    EXPECT_EQ(HiddenSelectionPopupCommand::m_hiddenSelectionRewardTypeToMessageKeyMap.size(), messages.size());

    // Copied into strings, so that the texts are compared and a failure prints the complete list.
    const std::vector<std::string> categories(std::begin(GameAnalyticsHandler::m_GAEvents),
                                              std::end(GameAnalyticsHandler::m_GAEvents));
    EXPECT_EQ(categories, (std::vector<std::string>{"user", "session_end", "business", "progression", "resource",
                                                    "design", "troubleshooting", "error"}));
    // The enumerator is used as an index, so the order of the array is part of the rule: "design"
    // is the sixth entry and must sit at index 5. Inserting a category before it without changing
    // the enumeration would mislabel events.
    EXPECT_EQ(GameAnalyticsHandler::m_GAEvents[GA_EVENT_DESIGN], std::string("design"));

    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> formats;
    for (const auto& [platform, format] : SoundsHandler::s_PlatformsAudioFormats) {
        // Each entry is turned into a pair of lists, effects first and music second, which can be
        // compared and printed as a whole.
        formats[platform] = {format.sfxFormats, format.musicFormats};
    }
    using Lists = std::pair<std::vector<std::string>, std::vector<std::string>>;
    EXPECT_EQ(formats, (std::map<std::string, Lists>{{"android", {{".ogg"}, {".ogg"}}},
                                                     {"ios", {{".aiff"}, {".aiff"}}},
                                                     {"windows_phone", {{".ogg"}, {".ogg"}}}}));
}

TEST(ModuleLookupTablesTest, ReelStopEffectsAreNamedByTheirEasings) {
    // Only the keys are collected: the test fixes which effect names exist, not how each one
    // moves.
    std::vector<std::string> names;
    for (const auto& entry : ReelStopEffects::getReelActionsMap()) {
        names.push_back(entry.first);
    }
    // The list is exact, so an easing added to the map, such as an "ElasticIn", must be added here
    // too.
    EXPECT_EQ(names, (std::vector<std::string>{"BackIn", "BackInOut", "BackOut", "BounceIn", "BounceInOut", "BounceOut",
                                               "ElasticOut", "SineIn", "SineInOut", "SineOut"}));
}

TEST(ModuleLookupTablesTest, DefaultNumbersApplyWhenTheConfigurationGivesNone) {
    // Default-constructed data stands for a level whose configuration lists no cards, which makes
    // the simulator use its built-in ones.
    const DuziZeviData noCards;
    // One row per level with twelve cards each, in ascending order and with every prize on two
    // cards. The entries of -1 are the cards that lead on to the next level, four in each of the
    // first two rows.
    const std::vector<std::vector<int32_t>> cards = {
        {-1, -1, -1, -1, 2, 2, 3, 3, 4, 4, 5, 5},
        {-1, -1, -1, -1, 3, 3, 6, 6, 8, 8, 10, 10},
        // The last level has no card that leads further.
        {6, 6, 8, 8, 9, 9, 11, 11, 12, 12, 15, 15},
    };
    for (int level = 1; level <= 3; ++level) {
        // Levels are counted from 1 and the rows from 0, so level 3 reads the row at index 2.
        EXPECT_EQ(DuziZeviBonusGameSimulator::levelValues(level, noCards), cards[static_cast<size_t>(level - 1)])
            << "level " << level;
    }
    EXPECT_EQ(DuziZeviBonusGameSimulator::levelCount(noCards), 3);

    // An empty list selects the built-in multipliers 2, 4, 6, 8 and 10, each applied to the 1000
    // passed in; the last prize is 1000 × 10 = 10000.
    EXPECT_EQ(BonusGamePickAnObjectSimulator::makePrizes(1000, {}),
              (std::vector<int64_t>{2000, 4000, 6000, 8000, 10000}));

    // All four sizes share one aspect ratio: medium is half of the design size and small a
    // quarter, 2048 / 4 = 512 by 1152 / 4 = 288. Large equals the design size, so changing one of
    // the two alone breaks that match.
    const struct {
        const char* size;
        engine::Size actual;
        engine::Size expected;
    } sizes[] = {
        {"design", ResolutionSelector::m_designResolutionSize, {2048, 1152}},
        {"small", ResolutionSelector::m_smallResolutionSize, {512, 288}},
        {"medium", ResolutionSelector::m_mediumResolutionSize, {1024, 576}},
        {"large", ResolutionSelector::m_largeResolutionSize, {2048, 1152}},
    };
    for (const auto& size : sizes) {
        // Width and height are compared separately, so a failure shows which of the two is off.
        EXPECT_EQ(size.actual.width, size.expected.width) << size.size;
        EXPECT_EQ(size.actual.height, size.expected.height) << size.size;
    }
    // Each cutoff lies between two neighbouring widths from the table: 1280 between medium and
    // large, 640 between small and medium.
    EXPECT_EQ(ResolutionSelector::m_HDRCutoffWidth, 1280);
    EXPECT_EQ(ResolutionSelector::m_HDCutoffWidth, 640);
}

TEST(ModuleLookupTablesTest, LoadTimeSetUpLeavesTheSharedStateItsClassesFillLater) {
    // The shared default condition has to be callable right after start-up, without any set-up,
    // and hold.
    EXPECT_TRUE(Command::m_trueConditionPredicate());

    // The shared generator is the standard 32-bit Mersenne Twister with its standard seeding.
    RandomNumberGenerator::seed(20261231u);
    // Seeded like the shared generator, so both produce the same sequence as long as each makes
    // the same draws; one extra draw on either side would shift all later numbers.
    std::mt19937 twister(20261231u);
    // The standard does not fix how this distribution maps the generator's output to a range, so
    // the expected numbers are drawn here rather than written down; literals could differ between
    // standard libraries. Both ends, 0 and 1000, are possible results.
    std::uniform_int_distribution<int> draw(0, 1000);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, 1000), draw(twister));
    }
    // The generator is shared by the whole process. Without a fresh seed, later tests would go on
    // with the fixed sequence started above.
    RandomNumberGenerator::seedFromDevice();

    // These checks read static state, so they hold only while no earlier test in the same process
    // has left strings, a language or selectors behind.
    EXPECT_EQ(LocalizationHandler::getLocalizedStringsCount(), 0u);
    EXPECT_EQ(LocalizationHandler::getVariableToken(), "");
    EXPECT_EQ(LocalizationHandler::getDefaultLanguage(), "");
    EXPECT_EQ(NDKHelper::getSelectorCount(), 0u);
}

}  // namespace
