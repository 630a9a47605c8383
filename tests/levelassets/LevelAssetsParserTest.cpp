/*
 * Feeds JSON text through parseAssets and checks the level record that comes out, or the message
 * of the rule that stopped the read. One test reads a full fixture file and compares the record
 * section by section; the others start from withTileViews, a minimal valid file, and add just the
 * members they are about. The parser is given game-wide settings that differ from the defaults,
 * which makes it visible where a level's spin settings came from. The last test repeats malformed
 * input inside a validation scope, where a broken rule has to surface as an exception.
 */
#include <string>
#include <vector>

#include "LevelAssetsParserSupport.h"
#include "level/parser/SettingsRule.h"

namespace {

// Checks the two delays that gameWideSettings changes, 1.75 before the first reel stops in a
// regular spin and 0.125 between reels in a fast one. A record left at its own defaults would fail
// here.
void expectGameWideSpinSettings(const SpinSettingsPerType& settings) {
    // Copied into a local, because the settings object returned by gameWideSettings is gone at the
    // end of this statement.
    const SpinSettingsPerType expected = gameWideSettings().spinSettingsPerType;
    EXPECT_EQ(settings.getSpinMechanic(), SpinMechanic::Regular);
    EXPECT_FLOAT_EQ(settings.getRegularSpinSettingsRegularSpinMechanic().getDelayBeforeFirstReelStopping(),
                    expected.getRegularSpinSettingsRegularSpinMechanic().getDelayBeforeFirstReelStopping());
    EXPECT_FLOAT_EQ(settings.getFastSpinSettingsRegularSpinMechanic().getDelayBetweenEachReelStopping(),
                    expected.getFastSpinSettingsRegularSpinMechanic().getDelayBetweenEachReelStopping());
}

TEST_F(ContractTest, AFullPresentationFileFillsEveryField) {
    // The expected values below mirror this fixture, so the two have to be changed together.
    const LevelAssetsData data = parseAssets(fixtureText("FullLevelAssetsConfig.json"));

    EXPECT_TRUE(data.hasTensionSequence);
    EXPECT_EQ(data.tensionSequenceName, "tension_seq");

    ASSERT_EQ(data.tileIdToTileViewPropertiesMap.size(), 2u);
    // The helper sets the win animation and its sound; the remaining fields are filled in by hand
    // because the views are compared as a whole, and a field missed here would show as a
    // difference.
    SlotTileView tile1 = view(ProgrammaticAnimationId::Scale, "t1_win", "t1_sfx");
    tile1.programmaticReelStopAnimationId = ProgrammaticAnimationId::Scale;
    tile1.spineWinBorderAnimationFileName = "MagicalLightning";
    tile1.spineAnimationStateStuckFileName = "t1_stuck";
    tile1.spineAnimationSoundStateStuck = "t1_stuck_sfx";
    EXPECT_EQ(data.getTileViewPropertiesForTile(1).getDefaultTileView(), tile1);
    EXPECT_EQ(data.getTileViewPropertiesForTile(1).getExpandingTileView(),
              view(ProgrammaticAnimationId::None, "t1_win", "reel_stop_sfx"));
    EXPECT_EQ(data.getTileViewPropertiesForTile(2).getDefaultTileView(), view(ProgrammaticAnimationId::Blink));
    // Views other than the default and expanding ones are read through the key map; at() throws if
    // the parser did not store the key.
    EXPECT_EQ(data.getTileViewPropertiesForTile(2).getKeyToTileViewMap().at(TileViewDataKey::Multiplier),
              view(ProgrammaticAnimationId::Flash, "t2_x2", "t2_sfx"));

    ASSERT_EQ(data.gameModeNameToGameModeViewData.size(), 2u);
    // The mode name is both the map key and a field of the record, and the two have to agree.
    const GameModeViewData& defaultView = data.gameModeNameToGameModeViewData.at("Default");
    EXPECT_EQ(defaultView.gameModeName, "Default");
    EXPECT_EQ(defaultView.reelBGImageName, "reel_bg_default.png");
    EXPECT_EQ(defaultView.reelBGAnimation, ReelBGAnimation::None);
    const GameModeViewData& freeSpinsView = data.gameModeNameToGameModeViewData.at("FreeSpins");
    EXPECT_EQ(freeSpinsView.reelBGImageName, "reel_bg_free.png");
    EXPECT_EQ(freeSpinsView.reelBGAnimation, ReelBGAnimation::ScaleIn);

    // The fixture's scene replaces or confirms the built-in "Default" one and adds "FreeSpins";
    // the stored names carry the ".csb" extension.
    const std::map<std::string, std::string> grids = {{"Default", "GridLayer.csb"}, {"FreeSpins", "GridFree.csb"}};
    EXPECT_EQ(data.gridLayerCsbData.getGameModeNameToGridLayerCsb(), grids);

    ASSERT_EQ(data.gameModeNameToSoundsBank.size(), 2u);
    const SoundsBank& bank = data.gameModeNameToSoundsBank.at("Default");
    EXPECT_EQ(bank.lineWinSounds, (std::vector<std::string>{"win_1", "win_2"}));
    EXPECT_EQ(bank.spinButtonSoundNames.spinButtonPressed, "spin_press");
    EXPECT_EQ(bank.spinButtonSoundNames.spinButtonAuto, "spin_auto");
    EXPECT_EQ(bank.reelSoundNames.reelStop, "reel_stop_sfx");
    EXPECT_EQ(bank.reelSoundNames.specialReelStop, "special_stop");
    EXPECT_EQ(bank.reelSoundNames.reelNudge, "");
    // These three maps go from tile id to sound name, so tile 1 may have a win sound and an
    // expansion sound while tile 2 has just a trigger sound.
    EXPECT_EQ(bank.tileSoundNames.symbolAnimationsSfx, (TileIdToSfxName{{1, "sym_1"}}));
    EXPECT_EQ(bank.tileSoundNames.symbolExpansionSfx, (TileIdToSfxName{{1, "exp_1"}}));
    EXPECT_EQ(bank.tileSoundNames.triggersSfx, (TileIdToSfxName{{2, "trig_2"}}));
    EXPECT_EQ(bank.spinMusicData.continuation, "restart");
    EXPECT_EQ(bank.spinMusicData.sequence, "random");
    EXPECT_EQ(bank.spinMusicData.residual, 1500);
    EXPECT_EQ(bank.spinMusicData.tracks, (std::vector<std::string>{"track_a", "track_b"}));
    EXPECT_EQ(bank.popupSoundNames.congratulationPopUp, "congrats");
    EXPECT_EQ(bank.popupSoundNames.freeSpinPopUp, "fs_popup");
    EXPECT_EQ(bank.popupSoundNames.bonusPopUp, "bonus_popup");
    EXPECT_EQ(data.gameModeNameToSoundsBank.at("FreeSpins").lineWinSounds, (std::vector<std::string>{"fs_win"}));

    EXPECT_EQ(data.levelAnimationSoundsStorage.getAnimstionSoundFileName("Common", "randomAnimation"), "random_sfx");

    // The regular and high RTP halves hold different numbers, 10, 25, 50 against 12, 30, 60.5, so
    // mixing them up would be caught.
    const BigWinData& regular = data.bigWinDataPerRtp.getRegularBigWinData();
    EXPECT_FLOAT_EQ(regular.bigWin, 10.0f);
    EXPECT_FLOAT_EQ(regular.megaWin, 25.0f);
    EXPECT_FLOAT_EQ(regular.megaramaWin, 50.0f);
    const BigWinData& highRtp = data.bigWinDataPerRtp.getHighRtpBigWinData();
    EXPECT_FLOAT_EQ(highRtp.bigWin, 12.0f);
    EXPECT_FLOAT_EQ(highRtp.megaWin, 30.0f);
    EXPECT_FLOAT_EQ(highRtp.megaramaWin, 60.5f);

    EXPECT_EQ(data.spinCountToShowLevelRandomAnimation, 7);
    EXPECT_FLOAT_EQ(data.teaserStripMultiplier, 3.5f);

    ASSERT_EQ(data.triggerTileIdToGameModeOptions.size(), 1u);
    // Options are looked up in two steps, first by the id of the trigger tile and then by the name
    // of the game mode it offers.
    const auto& cards = data.triggerTileIdToGameModeOptions.at(7);
    ASSERT_EQ(cards.size(), 2u);
    const GameModeOptionViewData& freeSpinsCard = cards.at("FreeSpins");
    EXPECT_EQ(freeSpinsCard.gameModeNameToDisplay, "Free Spins");
    EXPECT_EQ(freeSpinsCard.frameName, "card_fs.png");
    EXPECT_EQ(freeSpinsCard.subtitle, "Ten spins");
    EXPECT_EQ(freeSpinsCard.optionalTexts, (std::vector<std::string>{"x2"}));
    // A card without optional texts has an empty list and is still a valid card.
    EXPECT_TRUE(cards.at("Bonus").optionalTexts.empty());

    // The game-wide settings use the regular mechanic, so Cascading can only come from the level's
    // own section, which takes precedence.
    EXPECT_EQ(data.spinSettingsPerType.getSpinMechanic(), SpinMechanic::Cascading);
    EXPECT_FLOAT_EQ(
        data.spinSettingsPerType.getRegularSpinSettingsCascadingSpinMechanic().getDelayBetweenEachReelSpinning(), 0.3f);

    ASSERT_EQ(data.gameModeNameToMeterConfigData.size(), 2u);
    const MeterConfigData& meters = data.gameModeNameToMeterConfigData.at("Default");
    EXPECT_TRUE(meters.getShowMeterActivateButton());
    ASSERT_EQ(meters.getMeterTileConfigSet().size(), 1u);
    // Dereferencing begin() relies on the size assertion above, as it would be undefined on an
    // empty set.
    const MeterTileConfig& coin = *meters.getMeterTileConfigSet().begin();
    EXPECT_EQ(coin.name, "Coin");
    EXPECT_EQ(coin.flowParticleNodeName, "coinFlow");
    EXPECT_EQ(coin.flowExplosionParticleNodeName, "coinBurst");
    // The y of -1 sits on the edge of the allowed range and must arrive unchanged.
    EXPECT_EQ(coin.flowParticleRelativeStartPosition, engine::Vec2(0.25f, -1.0f));
    EXPECT_EQ(coin.flowSoundName, "coin_flow");
    EXPECT_FALSE(data.gameModeNameToMeterConfigData.at("FreeSpins").getShowMeterActivateButton());

    EXPECT_EQ(data.levelWideTransformAnimation, AnimationData("lw_anim", "lw_sfx"));
    EXPECT_EQ(data.transformPositionAnimation, AnimationData("pos_anim", "pos_sfx"));
    EXPECT_EQ(data.transformIntoGridAnimationData->m_animationData, AnimationData("grid_proj", "grid_sfx"));
    EXPECT_FLOAT_EQ(data.transformIntoGridAnimationData->m_duration, 1.5f);
    EXPECT_FLOAT_EQ(data.transformIntoGridAnimationData->m_interval, 0.25f);
    const TransformerTileIntoGridAnimationData& transformer = *data.transformerTileIntoGridAnimationData;
    EXPECT_EQ(transformer.m_animationData, AnimationData("transformer_proj", "transformer_sfx"));
    // These are the defaults of a new record, while the other projectile has 1.5 and 0.25: the two
    // sections are read independently and do not pass their timing on to each other.
    EXPECT_FLOAT_EQ(transformer.m_duration, 0.7f);
    EXPECT_FLOAT_EQ(transformer.m_interval, 0.0f);
    EXPECT_EQ(transformer.m_relativeStartPosition, engine::Vec2(0.5f, -0.5f));

    // One record per game mode; two modes may share a sound and still have different animations.
    EXPECT_EQ(data.popAndDropAnimationData.getGameModeNameToAnimationData(),
              (std::map<std::string, AnimationData>{{"Cascade", AnimationData("pop_cascade", "pop_sfx")},
                                                    {"Default", AnimationData("pop_default", "pop_sfx")}}));
    EXPECT_EQ(data.emptyTileView, SlotTileView());
}

// This is the smallest file the parser accepts: one tile view with an empty "Default" object. It
// shows which sections may be left out and what a reader of the record finds in their place.
TEST_F(ContractTest, AFileOfOneTileViewKeepsEveryDefaultAndTakesTheGameWideSpinSettings) {
    const LevelAssetsData data = parseAssets(withTileViews());
    ASSERT_EQ(data.tileIdToTileViewPropertiesMap.size(), 1u);
    // An empty view object yields the same view as a default-constructed one.
    EXPECT_EQ(data.getTileViewPropertiesForTile(1).getDefaultTileView(), SlotTileView());
    EXPECT_FALSE(data.hasTensionSequence);
    EXPECT_TRUE(data.tensionSequenceName.empty());
    EXPECT_TRUE(data.gameModeNameToGameModeViewData.empty());
    // The built-in scene remains even though the file has no grid section.
    EXPECT_EQ(data.gridLayerCsbData.getGameModeNameToGridLayerCsb(),
              (std::map<std::string, std::string>{{"Default", "GridLayer.csb"}}));
    EXPECT_TRUE(data.gameModeNameToSoundsBank.empty());
    // Asking for a level animation sound that was never configured gives an empty name and no
    // violation, so callers can test for emptiness.
    EXPECT_EQ(data.levelAnimationSoundsStorage.getAnimstionSoundFileName("Common", "randomAnimation"), "");
    EXPECT_FALSE(data.bigWinDataPerRtp.getRegularBigWinData().isConfigured());
    // Neither half is configured when both big-win sections are absent. The high RTP section
    // cannot stand alone, as one of the rule cases further down shows.
    EXPECT_FALSE(data.bigWinDataPerRtp.getHighRtpBigWinData().isConfigured());
    EXPECT_EQ(data.spinCountToShowLevelRandomAnimation, 0);
    EXPECT_FLOAT_EQ(data.teaserStripMultiplier, 2.0f);
    EXPECT_TRUE(data.triggerTileIdToGameModeOptions.empty());
    EXPECT_TRUE(data.gameModeNameToMeterConfigData.empty());
    EXPECT_FALSE(data.levelWideTransformAnimation.isConfigured());
    EXPECT_FALSE(data.transformPositionAnimation.isConfigured());
    // The projectile records exist even without their sections, so isConfigured, not a null check,
    // tells whether there is an animation to play.
    EXPECT_FALSE(data.transformIntoGridAnimationData->m_animationData.isConfigured());
    EXPECT_FLOAT_EQ(data.transformIntoGridAnimationData->m_duration, 0.7f);
    EXPECT_FALSE(data.transformerTileIntoGridAnimationData->m_animationData.isConfigured());
    // Unlike the grid scenes, this record has no built-in "Default" entry, so it is empty here.
    EXPECT_TRUE(data.popAndDropAnimationData.getGameModeNameToAnimationData().empty());
    // The plain view names no animation and no sound, and no empty names may end up in the
    // preloading lists.
    EXPECT_TRUE(data.preloadingSpineAnimationFileNames.empty());
    EXPECT_TRUE(data.preloadingSoundFileNames.empty());
    EXPECT_TRUE(data.preloadingTrackFileNames.empty());
    // The spin settings parser always runs: the level never keeps the record's own defaults.
    expectGameWideSpinSettings(data.spinSettingsPerType);
}

// Every rule of the top level, the whole file being a single tile view plus the section.
TEST_F(ContractTest, EveryTopLevelRuleStopsTheReadWithItsMessage) {
    // The members that the projectile cases share, without braces, so a case can append its own
    // members before closing the object.
    const std::string projectile = R"("Animation": "p", "Sound": "s")";
    // The text is a complete file, as some rows break the outermost structure, and the message
    // names the rule expected to stop the read.
    struct Case {
        std::string text;
        std::string message;
    };
    // Several rows sit right beside a limit. Teaser strips of 0.99 and 10.5 fall outside 1 to 10;
    // thresholds of 10, 10, 30 fail because they must rise strictly; a spin count of 3.0 is
    // refused because it is not written as an integer. An empty "GameModeViewData" array is
    // refused although leaving the section out is allowed: once present, it needs a "Default"
    // mode. High RTP thresholds without the regular ones are refused as well.
    const std::vector<Case> cases = {
        {R"({"TileViews": []})", "No Tile view defined"},
        {R"({"TensionSequence": "t"})", "JSON: missing member \"TileViews\""},
        {"[]", "JSON: LevelAssetsConfig should be an object"},
        {withTileViews(R"("GameModeViewData": [{"Name": "FreeSpins", "ReelBG": "bg"}])"),
         "GameModeView Data not found for Default GameMode"},
        {withTileViews(R"("GameModeViewData": [])"), "GameModeView Data not found for Default GameMode"},
        {withTileViews(R"("GameModeViewData": [{"Name": "Default", "ReelBG": "bg", "ReelBGAnim": "FadeIn"}])"),
         "ReelBG Animation doesn't exist"},
        {withTileViews(R"("GameModeViewData": [{"Name": "Default"}])"),
         "GameModeViewData doesn't contain ReelBG image name"},
        {withTileViews(R"("GridLayerData": {"GameModeName": "Default", "GridLayerCSBFileName": "g"})"),
         "GridLayerData has to be an array"},
        {withTileViews(R"("GridLayerData": [{"GameModeName": "Default", "GridLayerCSBFileName": ""}])"),
         "JSON: \"GridLayerCSBFileName\" should not be empty"},
        {withTileViews(R"("BigWinData": {"BigWin": 10, "MegaWin": 20})"), "BigWinData is not configured correct."},
        {withTileViews(R"("BigWinDataHighRtp": {"BigWinHighRtp": 1, "MegaWinHighRtp": 2, "MegaramaWinHighRtp": 3})"),
         "Big win data should be configured"},
        {withTileViews(R"("BigWinData": {"BigWin": 0, "MegaWin": 20, "MegaramaWin": 30})"),
         "Big win value should be non negative."},
        {withTileViews(R"("BigWinData": {"BigWin": 10, "MegaWin": 10, "MegaramaWin": 30})"),
         "Mega win value should be greater than big win value."},
        {withTileViews(R"("BigWinData": {"BigWin": 10, "MegaWin": 20, "MegaramaWin": 30},
                          "BigWinDataHighRtp": {"BigWinHighRtp": 10, "MegaWinHighRtp": 20, "MegaramaWinHighRtp": 20})"),
         "Win value should be greater than mega win value."},
        {withTileViews(R"("TeaserStrip": 0.99)"), "Teaser Strip value should be 1 and 10 range."},
        {withTileViews(R"("TeaserStrip": 10.5)"), "Teaser Strip value should be 1 and 10 range."},
        {withTileViews(R"("SpinCountToShowLevelRandomAnimation": 0)"),
         "SpinCountToShowLevelRandomAnimation should be greater then 0"},
        {withTileViews(R"("SpinCountToShowLevelRandomAnimation": 3.0)"),
         "JSON: SpinCountToShowLevelRandomAnimation should be an integer"},
        {withTileViews(R"("TransformIntoGridAnimation": {)" + projectile + R"(, "Duration": 0})"), "m_duration > 0"},
        {withTileViews(R"("TransformIntoGridAnimation": {)" + projectile + R"(, "Interval": "1"})"),
         "JSON: Interval should be a number"},
        {withTileViews(R"("TransformIntoGridAnimation": {"Sound": "s"})"), "Animation should be defined"},
        {withTileViews(R"("TransformerTileIntoGridAnimation": {)" + projectile + "}"),
         "TransformerTileIntoGridAnimation should have projectileRelativeStartPosition"},
        {withTileViews(R"("TransformerTileIntoGridAnimation": {)" + projectile +
                       R"(, "projectileRelativeStartPosition": {"x": 1.5, "y": 0}})"),
         "x must be in range [-1.0, 1.0]"},
        {withTileViews(R"("TransformerTileIntoGridAnimation": {)" + projectile +
                       R"(, "projectileRelativeStartPosition": {"y": 0}})"),
         "RelativeStartPosition should have x"},
        {withTileViews(R"("TransformerTileIntoGridAnimation": {)" + projectile +
                       R"(, "projectileRelativeStartPosition": {"x": 0}})"),
         "RelativeStartPosition should have y"},
        {withTileViews(R"("TransformerTileIntoGridAnimation": {)" + projectile +
                       R"(, "projectileRelativeStartPosition": {"x": 0, "y": -1.01}})"),
         "y must be in range [-1.0, 1.0]"},
        {withTileViews(R"("SpinSettingsPerType": {"Default": {}})"), "SpinMechanic should be defined"},
        {withTileViews(R"("LevelWideTransformAnimation": {"Animation": "a", "Sound": 5})"),
         "Value for sound file must be type of string"},
    };
    for (const Case& c : cases) {
        // The whole file text is printed on a failure, since several rows share a message and
        // could not be told apart by it.
        SCOPED_TRACE(c.text);
        expectViolation([&] { parseAssets(c.text); }, c.message);
    }
}

// The counterpart of the refusals above: values exactly on a limit have to pass.
TEST_F(ContractTest, EdgeValuesOfTheTopLevelAreAccepted) {
    const std::string projectile = R"("Animation": "p", "Sound": "s")";
    EXPECT_FLOAT_EQ(parseAssets(withTileViews(R"("TeaserStrip": 1)")).teaserStripMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(parseAssets(withTileViews(R"("TeaserStrip": 10)")).teaserStripMultiplier, 10.0f);
    // 1 is the smallest count a file may give. The record's default of 0 can only be had by
    // leaving the member out, because a written 0 is refused.
    EXPECT_EQ(parseAssets(withTileViews(R"("SpinCountToShowLevelRandomAnimation": 1)")).spinCountToShowLevelRandomAnimation,
              1);

    // The first projectile leaves out both timing members and gets 0.7 and 0. The second writes an
    // interval of 0, which is allowed, and starts in a corner of the tile, with x at the lower and
    // y at the upper limit.
    const LevelAssetsData projectiles = parseAssets(withTileViews(
        R"("TransformIntoGridAnimation": {)" + projectile + R"(},
           "TransformerTileIntoGridAnimation": {)" + projectile + R"(, "Interval": 0,
               "projectileRelativeStartPosition": {"x": -1, "y": 1}})"));
    EXPECT_FLOAT_EQ(projectiles.transformIntoGridAnimationData->m_duration, 0.7f);
    EXPECT_FLOAT_EQ(projectiles.transformIntoGridAnimationData->m_interval, 0.0f);
    EXPECT_EQ(projectiles.transformerTileIntoGridAnimationData->m_relativeStartPosition, engine::Vec2(-1.0f, 1.0f));

    // "BigWinData" alone sets both halves alike.
    const LevelAssetsData bigWin =
        parseAssets(withTileViews(R"("BigWinData": {"BigWin": 1.5, "MegaWin": 2, "MegaramaWin": 2.5})"));
    // The thresholds may mix integers and fractions: 1.5, 2 and 2.5 rise strictly and are
    // accepted.
    EXPECT_FLOAT_EQ(bigWin.bigWinDataPerRtp.getHighRtpBigWinData().bigWin, 1.5f);
    EXPECT_FLOAT_EQ(bigWin.bigWinDataPerRtp.getHighRtpBigWinData().megaramaWin, 2.5f);
}

// A repeated mode is not an error in either section; entries are applied in file order and the
// later one overwrites the earlier.
TEST_F(ContractTest, GameModeViewsAndGridScenesKeepTheLastEntryOfAMode) {
    const LevelAssetsData data = parseAssets(withTileViews(R"(
        "GameModeViewData": [{"Name": "Default", "ReelBG": "first"}, {"Name": "Default", "ReelBG": "second"}],
        "GridLayerData": [{"GameModeName": "Default", "GridLayerCSBFileName": "Grid.csb"},
                          {"GameModeName": "Bonus", "GridLayerCSBFileName": "A"},
                          {"GameModeName": "Bonus", "GridLayerCSBFileName": "B"}])"));
    // "Default" is listed twice, with "first" and then "second". The grid section works the same
    // way: "Bonus" goes from A to B, and the file's "Default" entry replaces the built-in scene.
    EXPECT_EQ(data.gameModeNameToGameModeViewData.at("Default").reelBGImageName, "second");
    // The extension is always appended, even to a name that already has it.
    EXPECT_EQ(data.gridLayerCsbData.getGameModeNameToGridLayerCsb(),
              (std::map<std::string, std::string>{{"Bonus", "B.csb"}, {"Default", "Grid.csb.csb"}}));
}

// Names from the file become file names: none may leave the level's folders.
TEST_F(ContractTest, NamesOfScenesAnimationsAndSoundsMustBePlain) {
    // Each pair is the added member and the full message, which gives the section, the member and
    // the offending value. The values cover a step to the parent folder, a slash inside or at the
    // start of a name, a backslash and a leading dot. In the raw string "a\\b" is a JSON escape,
    // so the parser sees a single backslash, as does the expected message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("TensionSequence": "../t")", "TensionSequence: TensionSequence \"../t\" should be a plain file name"},
        {R"("GridLayerData": [{"GameModeName": "Default", "GridLayerCSBFileName": "gfx/Grid"}])",
         "GridLayerData: GridLayerCSBFileName \"gfx/Grid\" should be a plain file name"},
        {R"("Sounds": [{"Default": {"reel_stop": ".hidden"}}])",
         "Sounds: reel_stop \".hidden\" should be a plain file name"},
        {R"("Sounds": [{"Default": {"line_wins": ["ok", "a\\b"]}}])",
         "Sounds: line_wins \"a\\b\" should be a plain file name"},
        {R"("Sounds": [{"Default": {"triggers": [{"id": 1, "sfx": "../x"}]}}])",
         "Sounds: triggers sfx \"../x\" should be a plain file name"},
        {R"("Sounds": [{"Default": {"reel_spin": {"tracks": ["/music"]}}}])",
         "Sounds: reel_spin tracks \"/music\" should be a plain file name"},
        {R"("LevelWideTransformAnimation": {"Animation": "../a", "Sound": "s"})",
         "LevelWideTransformAnimation: Animation \"../a\" should be a plain file name"},
        {R"("TransformerTileIntoGridAnimation": {"Animation": "a", "Sound": "s/s",
            "projectileRelativeStartPosition": {"x": 0, "y": 0}})",
         "TransformerTileIntoGridAnimation: Sound \"s/s\" should be a plain file name"},
        {R"("MeterConfigData": {"Default": {"TilesData": [{"name": "Coin", "flowParticleNodeName": "f",
            "flowExplosionParticleNodeName": "e", "flowParticleRelativeStartPosition": {"x": 0, "y": 0},
            "flowSoundName": "../flow"}]}})",
         "MeterConfigData: flowSoundName \"../flow\" should be a plain file name"},
    };
    for (const auto& [members, message] : cases) {
        SCOPED_TRACE(members);
        // The tile view in the wrapper is valid, so the name under test is the only thing that can
        // stop the read.
        expectViolation([&] { parseAssets(withTileViews(members)); }, message);
    }
}

// A downloaded file is read inside a validation scope: none of its malformed values may reach a
// check that stops the program, the big-win thresholds included.
TEST(LevelAssetsValidationTest, MalformedTopLevelValuesAreRefusalsInsideAValidationScope) {
    // Most rows hold the wrong JSON type: an array for an object, a string where a number belongs,
    // or a fraction for the whole-number "residual". Two big-win rows are typed correctly and
    // break a value rule instead, with a first threshold of 0 and with 20 repeated, so both kinds
    // of check have to answer with an exception.
    const std::vector<std::string> cases = {
        "[]",
        withTileViews(R"("TensionSequence": 1)"),
        withTileViews(R"("GameModeViewData": [3])"),
        withTileViews(R"("GameModeViewData": [{"Name": "Default", "ReelBG": 1}])"),
        withTileViews(R"("GridLayerData": [{"GameModeName": 1}])"),
        withTileViews(R"("Sounds": {"Default": {}})"),
        withTileViews(R"("Sounds": [{"Default": []}])"),
        withTileViews(R"("Sounds": [{"Default": {"triggers": [{"id": "1", "sfx": "a"}]}}])"),
        withTileViews(R"("Sounds": [{"Default": {"reel_spin": {"residual": 0.5}}}])"),
        withTileViews(R"("BigWinData": {"BigWin": 0, "MegaWin": 20, "MegaramaWin": 30})"),
        withTileViews(R"("BigWinData": {"BigWin": 10, "MegaWin": 20, "MegaramaWin": 20})"),
        withTileViews(R"("BigWinData": {"BigWin": "10", "MegaWin": 20, "MegaramaWin": 30})"),
        withTileViews(R"("GameModeOptions": [{"TriggerTileId": 1, "Options": [1]}])"),
        withTileViews(R"("MeterConfigData": [])"),
        withTileViews(R"("MeterConfigData": {"Default": {"TilesData": {}}})"),
        withTileViews(R"("TransformIntoGridAnimation": [])"),
        withTileViews(R"("TransformerTileIntoGridAnimation": {"Animation": "a", "Sound": "s",
            "projectileRelativeStartPosition": [0, 0]})"),
        withTileViews(R"("SpinSettingsPerType": 1)"),
    };
    // Without a throwing handler installed, the exceptions below can only come from the validation
    // scope. This is also why the test does not use the ContractTest fixture.
    engine::setAssertionHandler({});
    // Has to stay alive for the whole loop, as the scope ends when this object is destroyed. It is
    // named for that reason; an unnamed temporary would end at once.
    const ScopedSettingsValidation validation;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Only the exception type matters here; the wording of the messages is covered by the rule
        // tests above.
        EXPECT_THROW(parseAssets(text), engine::ContractViolation);
    }
}

}  // namespace
