// The "Sounds" section: named banks of level sounds, each filled sub-key by sub-key through the
// parser's table of readers.
#include <utility>

#include "level/parser/SettingsJson.h"
#include "levelassets/AssetNameRule.h"
#include "levelassets/LevelAssetsJsonKeys.h"
#include "levelassets/LevelAssetsParser.h"

using namespace level_assets_json_keys;
using namespace settings_json;

namespace {

// Applies to the array form of the value: 10 entries pass, 11 break the rule.
constexpr size_t kMaxLineWinSounds = 10;
// Stored when a bank's reel spin section has no residual key. A file that gives -1 itself ends up
// with the same value.
constexpr int32_t kKeepResidual = -1;

// A SoundMember is an iterator over a bank's sub-keys, so both the key and its value are reached
// through it.
std::string memberName(const LevelAssetsParser::SoundMember& member) { return stringOf(member->name); }

// Every sound name becomes a file name in the sound manager, so it must stay a plain name.
std::string soundName(const rapidjson::Value& value, const std::string& key) {
    std::string name = stringValue(value, key.c_str());
    // The readers below that store a file name all get it from this function, so the check can't
    // be missed by one of them. A new reader of file names should do the same.
    requirePlainAssetName(name, kSoundsKey, key);
    return name;
}

}  // namespace

// The section is an array of objects, and each member of such an object is one bank. Two elements
// with one bank each and one element with two banks therefore give the same result. Without the
// section the banks already in the data stay as they are.
void LevelAssetsParser::parseSoundBanks(LevelAssetsData& data, const rapidjson::Value& document) const {
    const rapidjson::Value* section = findMember(document, kSoundsKey);
    if (section == nullptr) {
        return;
    }
    std::map<std::string, SoundsBank> banks;
    for (const rapidjson::Value& element : arrayValue(*section, kSoundsKey).GetArray()) {
        for (const auto& bankMember : objectValue(element, "Sounds element").GetObject()) {
            const std::string bankName = stringOf(bankMember.name);
            // A bank whose name was already read is still parsed in full before it is dropped, so
            // a broken rule inside it still counts.
            SoundsBank bank;
            const rapidjson::Value& subKeys = objectValue(bankMember.value, "sound bank");
            // The loop keeps the iterator itself, because the readers take it as their
            // SoundMember.
            for (auto it = subKeys.MemberBegin(); it != subKeys.MemberEnd(); ++it) {
                auto parser = m_soundKeyToParser.find(memberName(it));
                // An unknown sub-key breaks the rule rather than being skipped, so a new kind of
                // sound needs an entry in the table before a level can use it.
                SETTINGS_RULE(parser != m_soundKeyToParser.end(), "Map does not contain appropriate sound parser");
                parser->second(this, bank, it);
            }
            // A later bank of a name already read is dropped whole.
            banks.emplace(bankName, std::move(bank));
        }
    }
    // The local map replaces the whole old one, so banks from an earlier parse don't mix with
    // these.
    data.gameModeNameToSoundsBank = std::move(banks);
}

// Accepts a single name or an array of names: "win" and ["win"] leave the same one-entry list.
void LevelAssetsParser::parseSoundLineWins(SoundsBank& bank, const SoundMember& member) const {
    const rapidjson::Value& value = member->value;
    if (!value.IsArray()) {
        // Everything that isn't an array lands in this branch, numbers and null included, so the
        // type is checked before the name is read.
        SETTINGS_RULE(value.IsString(), "Value for sound file must be type of string");
        bank.lineWinSounds.push_back(soundName(value, memberName(member)));
        return;
    }
    SETTINGS_RULE(value.Size() <= kMaxLineWinSounds, "Currently supported up to 10 win line sounds");
    for (const rapidjson::Value& sound : value.GetArray()) {
        bank.lineWinSounds.push_back(soundName(sound, memberName(member)));
    }
}

// Assigns rather than inserts, so if a bank repeats a sub-key the last value stays.
void LevelAssetsParser::parseSingleSound(std::string& field, const SoundMember& member) const {
    field = soundName(member->value, memberName(member));
}

// The table calls its readers with a bank and a member, so each single sound needs a small reader
// that only picks the field and leaves the work to parseSingleSound.
void LevelAssetsParser::parseSoundSpinButtonPressed(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.spinButtonSoundNames.spinButtonPressed, member);
}

void LevelAssetsParser::parseSoundSpinButtonAuto(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.spinButtonSoundNames.spinButtonAuto, member);
}

void LevelAssetsParser::parseSoundReelStop(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.reelSoundNames.reelStop, member);
}

void LevelAssetsParser::parseSoundSpecialReelStop(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.reelSoundNames.specialReelStop, member);
}

void LevelAssetsParser::parseSoundReelNudge(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.reelSoundNames.reelNudge, member);
}

void LevelAssetsParser::parseCongratulationPopUpSound(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.popupSoundNames.congratulationPopUp, member);
}

void LevelAssetsParser::parseFreeSpinPopUpSound(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.popupSoundNames.freeSpinPopUp, member);
}

void LevelAssetsParser::parseBonusPopUpSound(SoundsBank& bank, const SoundMember& member) const {
    parseSingleSound(bank.popupSoundNames.bonusPopUp, member);
}

// One loop serves the three tile sub-keys; the member function pointer decides which map of the
// bank is filled. An entry with id 4 and sound "roar" becomes a call of that function with (4,
// "roar").
void LevelAssetsParser::parseTileSounds(TileSoundNames& sounds, TileSoundInsert insert,
                                        const SoundMember& member) const {
    const std::string key = memberName(member);
    for (const rapidjson::Value& entry : arrayValue(member->value, key.c_str()).GetArray()) {
        // The id and the sound are both required, so an entry that has only one of them breaks the
        // rule instead of being skipped.
        const int32_t tileId = requireInt(entry, kIdKey);
        // A tile id keeps its first sound.
        (sounds.*insert)(tileId, soundName(requireMember(entry, kSfxKey), key + " sfx"));
    }
}

void LevelAssetsParser::parseSoundSymbolsAnimations(SoundsBank& bank, const SoundMember& member) const {
    parseTileSounds(bank.tileSoundNames, &TileSoundNames::insertSymbolAnimationsSfx, member);
}

void LevelAssetsParser::parseSoundSymbolsExpansions(SoundsBank& bank, const SoundMember& member) const {
    parseTileSounds(bank.tileSoundNames, &TileSoundNames::insertSymbolExpansionSfx, member);
}

void LevelAssetsParser::parseSoundTriggers(SoundsBank& bank, const SoundMember& member) const {
    parseTileSounds(bank.tileSoundNames, &TileSoundNames::insertTriggersSfx, member);
}

// Each part of the section is optional. A missing continuation or sequence keeps the value the new
// bank started with, and missing tracks add nothing to the list.
void LevelAssetsParser::parseSoundReelSpin(SoundsBank& bank, const SoundMember& member) const {
    const rapidjson::Value& reelSpin = objectValue(member->value, kReelSpinKey);
    SoundsBank::SpinMusicData& music = bank.spinMusicData;
    // "continuation" and "sequence" name modes of the spin music, not files.
    if (const rapidjson::Value* continuation = findMember(reelSpin, kContinuationKey)) {
        music.continuation = stringValue(*continuation, kContinuationKey);
    }
    if (const rapidjson::Value* sequence = findMember(reelSpin, kSequenceKey)) {
        music.sequence = stringValue(*sequence, kSequenceKey);
    }
    const rapidjson::Value* residual = findMember(reelSpin, kResidualKey);
    // Assigned in both cases, so a missing key gives -1 and a given 2 is stored as 2.
    music.residual = residual == nullptr ? kKeepResidual : intValue(*residual, kResidualKey);
    if (const rapidjson::Value* tracks = findMember(reelSpin, kTracksKey)) {
        for (const rapidjson::Value& track : arrayValue(*tracks, kTracksKey).GetArray()) {
            // Tracks pass the same plain-name check as effects, since addPreloadingSounds later
            // lists them as files to preload.
            music.tracks.push_back(soundName(track, "reel_spin tracks"));
        }
    }
}
