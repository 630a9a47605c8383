/*
 * Turns the command line into a HostOptions in two stages. First a table of options is run over
 * the arguments, where each reader checks its own text and writes its own field; then parseOptions
 * checks what needs the disk or the finished set of values. Both stages report the same way: an
 * empty optional means success, a string is the error line to show. The table's readers hold
 * references to the caller's HostOptions, so fields change while arguments are being read, and a
 * failed parse can leave the struct partly filled.
 */
#include "Options.h"

#include "LoopbackStub.h"
#include "OptionTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <type_traits>
#include <vector>

namespace slothost {

// Written by hand, not generated from optionTable: an option, range or accepted word changed there
// has to be changed here as well. Some limits, such as the 100000 of --spins, show up only in the
// error lines.
const char* const kUsage =
    "usage: slothost [options]\n"
    "\n"
    "Runs the game headless on the bundled content: launch, start-up, the lobby, a level, spins,\n"
    "the way back, background, foreground and exit, on a manual engine clock, and prints a trace.\n"
    "\n"
    "  --resources DIR       the resource root (default: this build's resources/)\n"
    "  --level N             the bundled level whose lobby tile the road taps (default: 1)\n"
    "  --spins N             spins in each level, free spins they trigger played on top (default: 10)\n"
    "  --autospin            hold the spin button into auto-spin, stop it after the spins\n"
    "  --fast-stop           tap the spin button again while the reels run: every spin stops at once\n"
    "  --download N          afterwards open level N, downloaded from the loopback stub; N must be\n"
    "                        neither bundled nor in the shipped catalogue (9 is free)\n"
    "  --more-games          the loopback stub is the more-games download location: the lobby\n"
    "                        promotes the shipped games with the pictures it downloads from there\n"
    "  --seed U32            seed every generator as slotsim does (default: device seeds)\n"
    "  --clock manual|realtime\n"
    "                        frames as fast as they compute (default) or paced at 60 a second;\n"
    "                        the engine clock advances 1/60 s a frame either way\n"
    "  --frame WxH           the view's frame in pixels, landscape and at least 4:3 wide (default:\n"
    "                        2048x1152); a frame whose graphics folder does not ship stops at launch\n"
    "  --network-type T      the network type the device reports (default: 2)\n"
    "  --script FILE         play the steps of FILE instead of the built-in road, one a line:\n"
    "                        wait F | wait-scene CLASS | tap PATH | hold PATH S | event NAME [INT] |\n"
    "                        back | background | foreground | spins N | open N | pick I |\n"
    "                        wait-popup CLASS | wait-spin-end | fast-stop | wait-quiet\n"
    "                        ('#' starts a comment)\n"
    "  --trace FILE          write the trace to FILE (default: stdout)\n"
    "  --timeout S           give up after S seconds of wall clock (default: 120)\n"
    "  --download-timeout S  seconds of wall clock each wait on a transfer may take (default: 10)\n"
    "  --stars N             the player's stars before the launch (default: as stored)\n"
    "  --xp X                the player's XP within the star level before the launch\n"
    "  --credits C           the player's credits before the launch\n"
    "  --days D              the player has played on D days since the install, the launch's day the\n"
    "                        last (1 is a new player's first day)\n"
    "  --store DIR           keep the game's writable folder in DIR (made if missing), so that the next\n"
    "                        run with it continues this one; the profile options apply over it\n"
    "  --social-user ID      the desktop's social login succeeds as the player ID (letters, digits,\n"
    "                        '-' and '_', at most 64; no e-mail address is reported); without it every\n"
    "                        login fails as on a device without the social network\n"
    "  --ads                 the desktop's ad network reports a rewarded video and an offer wall\n"
    "                        ready, and plays each one it is asked for to its end (default: none)\n"
    "  --help                this text\n"
    "\n"
    "SIGINT and SIGTERM end the road between frames as failed; the temporary folder is removed.\n"
    "Exit status: 0 when the road ends ok, 1 when it fails, 2 for bad arguments.\n";

namespace {

namespace fs = std::filesystem;

using apps::parseNumber;

// A whole number in [low, high], or the error line.
template <typename T>
std::optional<std::string> wholeNumber(const std::string& option, const std::string& text, long long low,
                                       long long high, T& target) {
    // Parsed as long long whatever T is, so that a value too large for T is still compared with
    // the bounds instead of being cut down first. For "--level 0" the bounds are 1 and 9999, and
    // the result is "--level needs a whole number from 1 to 9999, not '0'".
    long long number = 0;
    if (!parseNumber(text, number) || number < low || number > high) {
        return option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not '" + text + "'";
    }
    // The range test above is what makes this cast lossless, so a caller must pass bounds that fit
    // T. On an error the target keeps its earlier value.
    target = static_cast<T>(number);
    return std::nullopt;
}

// A number of seconds above 0 and at most `most`, or the error line.
std::optional<std::string> seconds(const std::string& option, const std::string& text, double most,
                                   double& target) {
    double value = 0;
    // Written as !(value > 0) and not value <= 0 because every comparison with NaN is false: this
    // form refuses NaN, the other would let it through. Infinity fails against `most`.
    if (!parseNumber(std::string_view(text), value) || !(value > 0) || value > most) {
        char limit[32];
        // %g prints a limit of 86400 as "86400", where std::to_string would give "86400.000000".
        // From 1000000 on it changes to the exponent form, "1e+06".
        std::snprintf(limit, sizeof limit, "%g", most);
        return option + " needs a number of seconds above 0 and at most " + limit + ", not '" + text + "'";
    }
    target = value;
    return std::nullopt;
}

std::optional<std::string> parseFrame(const std::string& text, HostOptions& options) {
    // Only a lower-case 'x' separates the two numbers, so "2048X1152" is refused.
    const size_t x = text.find('x');
    int width = 0;
    int height = 0;
    // The npos test has to stay first: npos + 1 wraps to 0, so without it the whole text would be
    // read as the height.
    if (x == std::string::npos || !parseNumber(std::string_view(text).substr(0, x), width) ||
        !parseNumber(std::string_view(text).substr(x + 1), height) || width < 1 || height < 1 || width > 16384 ||
        height > 16384) {
        return "--frame needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + text + "'";
    }
    // The game is laid out for landscape screens; the lobby's row of tiles needs a 4:3 width at least.
    if (static_cast<long long>(width) * 3 < static_cast<long long>(height) * 4) {
        // The ratio is compared by cross-multiplying, which has no rounding: 1024x768 gives 3072
        // against 3072 and passes, 1023x768 gives 3069 against 3072 and ends here.
        return "--frame needs a landscape frame at least 4:3 wide, not '" + text + "'";
    }
    // Both sides are stored together after the last check, so a refused frame leaves the earlier
    // size whole.
    options.frameWidth = width;
    options.frameHeight = height;
    return std::nullopt;
}

// The folder as an absolute path with a trailing '/', as the engine's file utilities take it.
std::string folderPath(const std::string& given) {
    std::error_code error;
    // The normalising works on the text alone, so it also serves a --store folder that does not
    // exist yet; symbolic links are not resolved. With /work as the current folder, "out/../res"
    // becomes "/work/res".
    std::string folder = fs::absolute(given, error).lexically_normal().string();
    if (error) folder = given;
    // parseOptions appends relative names straight to the result, so the '/' must be there. An
    // empty path stays empty; adding the '/' would turn it into the root folder.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The valued options, each reading its value into `options`.
std::vector<apps::Option> optionTable(HostOptions& options) {
    // The three helpers capture `name` as a bare pointer, so they must be given string literals,
    // and `options` by reference, so the table must not outlive it. The member pointer picks the
    // field to fill.
    auto whole = [&options](const char* name, long long low, long long high, int HostOptions::*target) {
        return apps::valued(name, [name, low, high, target, &options](const std::string& value) {
            return wholeNumber(name, value, low, high, options.*target);
        });
    };
    // Only an empty value is refused here; whether the file can be opened is not looked at while
    // parsing.
    auto file = [&options](const char* name, std::string HostOptions::*target) {
        return apps::valued(name, [name, target, &options](const std::string& value) -> std::optional<std::string> {
            if (value.empty()) return std::string(name) + " needs a file";
            options.*target = value;
            return std::nullopt;
        });
    };
    // The profile fields wrap their number, so wholeNumber cannot fill them directly. It fills a
    // local of the field's value_type, and the field is assigned only on success: a bad value does
    // not make it look set.
    auto profile = [&options](const char* name, long long low, long long high, auto PlayerProfile::*target) {
        return apps::valued(name, [name, low, high, target, &options](const std::string& value) {
            typename std::remove_reference_t<decltype(options.profile.*target)>::value_type number{};
            std::optional<std::string> error = wholeNumber(name, value, low, high, number);
            if (!error) options.profile.*target = number;
            return error;
        });
    };
    // --help has no entry here; parseOptions hands options.help to readOptions separately.
    return {
        apps::flag("--autospin", [&options] { options.autospin = true; }),
        apps::flag("--fast-stop", [&options] { options.fastStop = true; }),
        apps::flag("--more-games", [&options] { options.moreGames = true; }),
        apps::flag("--ads", [&options] { options.ads = true; }),
        apps::valued("--resources",
                     [&options](const std::string& value) -> std::optional<std::string> {
                         // Kept as typed: parseOptions checks and normalises the folder once all
                         // arguments are read, and an empty value is caught there.
                         options.resources = value;
                         return std::nullopt;
                     }),
        whole("--level", 1, 9999, &HostOptions::level),
        whole("--spins", 0, 100000, &HostOptions::spins),
        whole("--download", 1, 9999, &HostOptions::download),
        apps::valued("--seed",
                     [&options](const std::string& value) -> std::optional<std::string> {
                         // No range test follows, since the type handed to parseNumber sets the
                         // limit. The local keeps a bad value out of options.seed.
                         uint32_t seed = 0;
                         if (!parseNumber(std::string_view(value), seed)) {
                             return "--seed needs an unsigned 32-bit number, not '" + value + "'";
                         }
                         options.seed = seed;
                         return std::nullopt;
                     }),
        apps::valued("--clock",
                     [&options](const std::string& value) -> std::optional<std::string> {
                         if (value != "manual" && value != "realtime") {
                             return "--clock is manual or realtime, not '" + value + "'";
                         }
                         // Only the two accepted words get this far, so one comparison decides,
                         // and "manual" writes false explicitly.
                         options.realtime = value == "realtime";
                         return std::nullopt;
                     }),
        apps::valued("--frame", [&options](const std::string& value) { return parseFrame(value, options); }),
        whole("--network-type", -1, 99, &HostOptions::networkType),
        file("--script", &HostOptions::script),
        file("--trace", &HostOptions::trace),
        apps::valued("--timeout",
                     [&options](const std::string& value) {
                         return seconds("--timeout", value, 86400, options.timeoutSeconds);
                     }),
        apps::valued("--download-timeout",
                     [&options](const std::string& value) {
                         return seconds("--download-timeout", value, 3600, options.downloadTimeoutSeconds);
                     }),
        profile("--stars", 0, 9999, &PlayerProfile::stars),
        apps::valued("--xp",
                     [&options](const std::string& value) -> std::optional<std::string> {
                         double xp = 0;
                         // NaN would pass both range comparisons, hence the isfinite test.
                         // Fractions are accepted, unlike for the other profile values.
                         if (!parseNumber(std::string_view(value), xp) || !std::isfinite(xp) || xp < 0 || xp > 1e15) {
                             return "--xp needs a number from 0 to 1e15, not '" + value + "'";
                         }
                         options.profile.xp = xp;
                         return std::nullopt;
                     }),
        profile("--credits", 0, 1000000000000000LL, &PlayerProfile::credits),
        profile("--days", 1, 3650, &PlayerProfile::days),
        apps::valued("--social-user",
                     [&options](const std::string& value) -> std::optional<std::string> {
                         // The empty test is needed because all_of is true for an empty range. The
                         // limit of 64 counts bytes.
                         const bool usable = !value.empty() && value.size() <= 64 &&
                                             std::all_of(value.begin(), value.end(), [](unsigned char c) {
                                                 // The parameter is unsigned char because isalnum is
                                                 // undefined for negative values, which bytes above
                                                 // 127 can be as plain char.
                                                 return std::isalnum(c) != 0 || c == '-' || c == '_';
                                             });
                         if (!usable) {
                             return "--social-user needs an id of letters, digits, '-' and '_' (at most 64), not '" +
                                    value + "'";
                         }
                         options.socialUser = value;
                         return std::nullopt;
                     }),
        apps::valued("--store",
                     [&options](const std::string& value) -> std::optional<std::string> {
                         // An empty options.store means "no store asked for" to parseOptions, so
                         // an empty value must be refused here or the option would be silently
                         // ignored.
                         if (value.empty()) return std::string("--store needs a folder");
                         options.store = value;
                         return std::nullopt;
                     }),
    };
}

}  // namespace

// Returns the first error found. On success the caller has to look at options.help before anything
// else: when it is set, the paths and the level have not been checked.
std::optional<std::string> parseOptions(int argc, const char* const* argv, const std::string& defaultResources,
                                        HostOptions& options) {
    // Set before the arguments are read, so that --resources replaces it.
    options.resources = defaultResources;
    if (std::optional<std::string> error = apps::readOptions(argc, argv, optionTable(options), options.help)) {
        return error;
    }
    // Leaves before the disk checks, so the help text is available even where no resources are
    // found.
    if (options.help) return std::nullopt;
    std::error_code error;
    // The error_code overloads do not throw; a path that cannot be examined gives false and is
    // reported as not found.
    if (options.resources.empty() || !fs::is_directory(options.resources, error)) {
        return "resources not found: " + options.resources;
    }
    // Has to come before the checks below, which join names directly: "/work/res/" +
    // "data/GameSettings.json".
    options.resources = folderPath(options.resources);
    if (!fs::is_regular_file(options.resources + "data/GameSettings.json", error)) {
        return "resources without data/GameSettings.json: " + options.resources;
    }
    // Checked for the default level too, so the error can name --level when it was not given.
    // Level 3 looks for "levels/level3/LevelConfig.json".
    const std::string level = "levels/level" + std::to_string(options.level) + "/LevelConfig.json";
    if (!fs::is_regular_file(options.resources + level, error)) {
        return "--level " + std::to_string(options.level) + " is not bundled: no " + options.resources + level;
    }
    if (!options.store.empty()) {
        // A path that does not exist yet is accepted and not created here; only an existing path
        // that is no folder is refused.
        if (fs::exists(options.store, error) && !fs::is_directory(options.store, error)) {
            return "--store " + options.store + " is not a folder";
        }
        options.store = folderPath(options.store);
    }
    std::string why;
    // The table accepts --download from 1 up, so a value above 0 means a download was asked for.
    // The call takes the normalised resources path and supplies the reason in `why`.
    if (options.download > 0 && !LoopbackStub::isDownloadIndexFree(options.resources, options.download, why)) {
        return "--download " + std::to_string(options.download) + ": " + why;
    }
    return std::nullopt;
}

}  // namespace slothost
