// slotsim: plays simulation runs of one level without a view and writes the simulation report.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OptionTable.h"
#include "StopSignals.h"
#include "engine/app/EngineReset.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ScratchFolder.h"
#include "spin/simulation/ReportText.h"
#include "spin/simulation/SimulationDriver.h"

namespace {

using apps::parseNumber;

namespace fs = std::filesystem;

// Printed to stdout for --help. Several defaults named here are worked out in parseArguments, so
// the two have to change together.
constexpr const char* kUsage =
    "usage: slotsim --level <index|folder> --out <report.txt> [options]\n"
    "\n"
    "  --level N | DIR/levels/levelN\n"
    "                        the level to simulate: an index (resources of this build) or a level\n"
    "                        folder, whose parent's parent is then the resource root\n"
    "  --out FILE            the report file, written atomically (required)\n"
    "  --data DIR/           the data folder (default: <resource root>data/)\n"
    "  --settings DIR/       the folder of GameSettings.json (default: the data folder)\n"
    "  --jackpot FILE        the jackpot file (default: <resource root>simulation/jackpot.json)\n"
    "  --seed U32            replay a simulation: the first run seeds the spin engine's generator\n"
    "                        with U32, its second generator (NumberUtils) with U32 xor 0x5bd1e995,\n"
    "                        the engine's shared generator and the jackpot draws (as srand48) with\n"
    "                        U32, and every generator that seeds itself from the device with draws\n"
    "                        of an mt19937 seeded with U32 xor 0x9e3779b9; each later run does the\n"
    "                        same with a seed made from U32 and its index. Without it U32 is a value\n"
    "                        from /dev/urandom.\n"
    "  --mode spins|runs-to-zero\n"
    "                        a fixed number of spins per run (default), or play until the credits\n"
    "                        no longer cover the bet (--spins then bounds each run)\n"
    "  --spins N             spins per run, free spins included (default: SimulationSpinCount)\n"
    "  --runs N              number of runs (default: 1, or RunsTo0 for runs-to-zero)\n"
    "  --threads T           play the runs on T threads (default: the number of cores); the\n"
    "                        report is the same for every T\n"
    "  --quiet               no progress on stderr (shown for runs longer than two seconds)\n"
    "  --bet N               a fixed bet, a multiple of 10 on the starting bet ladder\n"
    "                        (default: SimulationBetAmount)\n"
    "  --auto-max            bet the ladder's maximum for the player's stars\n"
    "  --auto-median         bet the ladder's median for the player's stars\n"
    "  --initial-credits N   credits at the start of each run (default: StartCredits)\n"
    "  --reward-multiplier F multiply every spin's rewards by F >= 1 (default: 1)\n"
    "  --help                this text\n";

// Checked before the thread count is narrowed to int, so that the cast cannot lose anything.
constexpr long long kMaxThreads = 1024;

// One progress line, rewritten in place: spins done, spins per second, time left.
void showProgress(const SimulationProgress& progress) {
    const double perSecond = progress.seconds > 0.0 ? static_cast<double>(progress.spinsDone) / progress.seconds : 0.0;
    double left = 0.0;
    // With a known total the time left comes from the spin rate: 250,000 of 1,000,000 spins in 5 s
    // is 50,000 per second, so 15 s are left.
    if (progress.spinsPlanned > 0 && perSecond > 0.0) {
        left = static_cast<double>(progress.spinsPlanned - progress.spinsDone) / perSecond;
    } else if (progress.runsDone > 0) {
        // Without a planned total the finished runs serve as the measure: 2 of 10 runs in 6 s
        // gives 6 * 8 / 2 = 24 s.
        left = progress.seconds * static_cast<double>(progress.runs - progress.runsDone) /
               static_cast<double>(progress.runsDone);
    }
    std::string line = "slotsim: " + ReportText::groupDigits(progress.spinsDone);
    if (progress.spinsPlanned > 0) line += " of " + ReportText::groupDigits(progress.spinsPlanned);
    line += " spins, " + ReportText::groupDigits(static_cast<long long>(perSecond)) + " spins per second";
    if (progress.finished) {
        // Adding 0.5 before the cast rounds to the nearest second: 2.6 becomes 3, where the cast
        // alone would give 2.
        line += ", done in " + std::to_string(static_cast<long long>(progress.seconds + 0.5)) + " s";
    } else if (left > 0.0 || progress.runsDone > 0) {
        // Before there is anything to estimate from, `left` is 0 and no run is done, so the line
        // makes no claim about the time.
        line += ", about " + std::to_string(static_cast<long long>(left + 0.5)) + " s left";
    }
    // A terminal gets one line rewritten in place; a file or pipe one line per report.
    static const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (terminal) {
        // The carriage return goes back to the line's start and the escape sequence clears what a
        // longer earlier line left behind. The newline comes only with the last report, so that
        // later output starts on a line of its own.
        std::fprintf(stderr, "\r%s\033[K%s", line.c_str(), progress.finished ? "\n" : "");
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
}

// The one line a failure leaves on stderr.
int failWith(const std::string& message, int code = 2) {
    // The code is returned rather than passed to exit(), so callers unwind normally. By default it
    // is 2, for a run that could not start; failures during the run and caught exceptions pass 1.
    std::fprintf(stderr, "slotsim: %s\n", message.c_str());
    return code;
}

std::string withSlash(std::string folder) {
    // An empty folder stays empty; adding a slash would turn it into the file system's root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// "…/levels/levelN" (a trailing slash allowed): index N and the resource root "…/".
bool parseLevelFolder(const std::string& text, int& index, std::string& root) {
    fs::path path(text);
    // A path ending in '/' has an empty filename(), so one trailing slash is cut off before the
    // name is taken.
    if (!text.empty() && text.back() == '/') path = fs::path(text.substr(0, text.size() - 1));
    const std::string name = path.filename().string();
    // Exactly the folder name the index gives: "level01" would otherwise read level 1's folder.
    const std::string_view digits = std::string_view(name).substr(std::min<size_t>(5, name.size()));
    // "level12" leaves the digits "12" and gives index 12. The cut above is limited to the name's
    // length because substr() throws when it starts past the end. `index` may already be written
    // when a later check fails, so callers use it only after true.
    if (name.rfind("level", 0) != 0 || digits.empty() || digits.front() == '0' || !parseNumber(digits, index) ||
        index < 1) {
        return false;
    }
    if (path.parent_path().filename() != "levels") return false;
    const fs::path parent = path.parent_path().parent_path();
    // "/res/levels/level2" gives the root "/res/". The relative "levels/level2" has nothing above
    // "levels", so its root is the working folder, "./".
    root = withSlash(parent.empty() ? std::string("./") : parent.string());
    return true;
}

// Keeps a trailing '/' of a folder.
std::string absolute(const std::string& path) {
    std::error_code error;
    std::string result = fs::absolute(path, error).string();
    // Callers append file names straight to these folders, so a slash that was there on the way in
    // has to be there on the way out.
    if (!path.empty() && path.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
    return result.empty() ? path : result;
}

// The report can be written when its folder exists and is writable and it is not a folder.
bool isWritableReportPath(const std::string& out) {
    std::error_code error;
    if (fs::is_directory(out, error)) return false;
    const fs::path folder = fs::path(out).parent_path();
    // A bare "report.txt" has no parent path; its folder is the working folder, which
    // is_directory() and access() need spelled as ".".
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    return fs::is_directory(dir, error) && ::access(dir.c_str(), W_OK) == 0;
}

// What the command line yields. `options` goes to the driver; the other fields are used only in
// this file. The two automatic bets stay separate flags until everything is read, so that giving
// both can be noticed.
struct Arguments {
    SimulationOptions options;
    std::optional<std::string> data;
    bool autoMax = false;
    bool autoMedian = false;
    bool quiet = false;
    bool help = false;
};

// Fills `arguments`; an error text when the command line is unusable.
std::optional<std::string> parseArguments(int argc, char** argv, Arguments& arguments) {
    SimulationOptions& o = arguments.options;
    std::optional<std::string> level;
    // Set by the --out reader; whether the option was given is checked only after the whole
    // command line has been read.
    bool hasOut = false;
    std::optional<std::string> settings;
    std::optional<std::string> jackpot;
    // A whole number of at least 1 into `target`.
    auto count = [](const char* option, std::optional<long long>& target) {
        // The returned reader holds `target` by reference, so the target must live as long as
        // `table`. Those used here belong to `arguments` or are locals declared before the table.
        return [option, &target](const std::string& value) -> std::optional<std::string> {
            long long number = 0;
            if (!parseNumber(value, number) || number < 1) {
                return std::string(option) + " needs a whole number of at least 1, not '" + value + "'";
            }
            // Written only after the checks, so a refused value leaves the target as it was.
            target = number;
            return std::nullopt;
        };
    };
    // Takes the text unchecked; even an empty value counts as given and replaces the default. The
    // target is held by reference, as in `count`.
    auto text = [](std::optional<std::string>& target) {
        return [&target](const std::string& value) -> std::optional<std::string> {
            target = value;
            return std::nullopt;
        };
    };
    // Read as a long long like the other counts, then checked against kMaxThreads and narrowed
    // into the options.
    std::optional<long long> threads;
    const std::vector<apps::Option> table = {
        apps::flag("--auto-max", [&] { arguments.autoMax = true; }),
        apps::flag("--auto-median", [&] { arguments.autoMedian = true; }),
        apps::flag("--quiet", [&] { arguments.quiet = true; }),
        apps::valued("--level", text(level)),
        apps::valued("--data", text(arguments.data)),
        apps::valued("--settings", text(settings)),
        apps::valued("--jackpot", text(jackpot)),
        apps::valued("--out",
                     [&](const std::string& value) -> std::optional<std::string> {
                         o.outputFile = value;
                         hasOut = true;
                         return std::nullopt;
                     }),
        apps::valued("--seed",
                     [&](const std::string& value) -> std::optional<std::string> {
                         uint32_t seed = 0;
                         if (!parseNumber(value, seed)) return "--seed needs an unsigned 32-bit number, not '" + value + "'";
                         o.seed = seed;
                         return std::nullopt;
                     }),
        apps::valued("--mode",
                     [&](const std::string& value) -> std::optional<std::string> {
                         if (value == "spins") {
                             o.mode = SimulationOptions::Mode::Spins;
                         } else if (value == "runs-to-zero") {
                             o.mode = SimulationOptions::Mode::RunsToZero;
                         } else {
                             return "--mode is spins or runs-to-zero, not '" + value + "'";
                         }
                         return std::nullopt;
                     }),
        apps::valued("--spins", count("--spins", o.spins)),
        apps::valued("--runs", count("--runs", o.runs)),
        apps::valued("--bet",
                     [&, read = count("--bet", o.bet)](const std::string& value) -> std::optional<std::string> {
                         std::optional<std::string> error = read(value);
                         // The bet may be read only when `read` reported no error, since otherwise
                         // it can be unset. 120 passes and 125 is refused; whether the bet is on
                         // the ladder is not decided here.
                         if (!error && *o.bet % 10 != 0) error = "--bet must be a multiple of 10, not " + value;
                         return error;
                     }),
        apps::valued("--initial-credits",
                     [&](const std::string& value) -> std::optional<std::string> {
                         long long credits = 0;
                         // Unlike the counts, 0 is allowed here, so the shared `count` reader does
                         // not fit.
                         if (!parseNumber(value, credits) || credits < 0) {
                             return "--initial-credits needs a whole number of at least 0, not '" + value + "'";
                         }
                         o.initialCredits = credits;
                         return std::nullopt;
                     }),
        apps::valued("--reward-multiplier",
                     [&](const std::string& value) -> std::optional<std::string> {
                         float multiplier = 0.0f;
                         // Written as a negated >= so that NaN is refused too: every comparison
                         // with NaN is false, and `multiplier < 1.0f` would let it through. The
                         // upper bound also keeps infinity out.
                         if (!parseNumber(value, multiplier) || !(multiplier >= 1.0f) || multiplier > 1e6f) {
                             return "--reward-multiplier needs a number of at least 1, not '" + value + "'";
                         }
                         o.rewardMultiplier = multiplier;
                         return std::nullopt;
                     }),
        apps::valued("--threads",
                     [&, read = count("--threads", threads)](const std::string& value) -> std::optional<std::string> {
                         std::optional<std::string> error = read(value);
                         if (!error && *threads > kMaxThreads) {
                             error = "--threads needs at most " + std::to_string(kMaxThreads);
                         }
                         if (!error) o.threads = static_cast<int>(*threads);
                         return error;
                     }),
    };
    // Readers check single values; rules between options wait until all are read, so the order on
    // the command line does not matter.
    if (std::optional<std::string> error = apps::readOptions(argc, argv, table, arguments.help)) return error;
    // Must come before the checks for required options, or --help alone would fail with "missing
    // --level".
    if (arguments.help) return std::nullopt;
    if (arguments.autoMax && arguments.autoMedian) return "--auto-max and --auto-median exclude each other";
    if (o.bet && (arguments.autoMax || arguments.autoMedian)) return "--bet excludes --auto-max and --auto-median";
    // The exclusions above leave at most one of these three true, so their order is free. With
    // none given, betChoice keeps its default.
    if (arguments.autoMax) o.betChoice = SimulationOptions::BetChoice::AutoMax;
    if (arguments.autoMedian) o.betChoice = SimulationOptions::BetChoice::AutoMedian;
    if (o.bet) o.betChoice = SimulationOptions::BetChoice::Fixed;

    if (!level) return "missing --level";
    if (!hasOut || o.outputFile.empty()) return "missing --out";
    int index = 0;
    // A number is taken as an index into this build's resources, anything else as a folder. The
    // number is tried first, so "0" or "-3" gets the message about indexes and not "level folder
    // not found".
    if (parseNumber(*level, index)) {
        if (index < 1) return "--level needs an index of at least 1, not '" + *level + "'";
        // Later lines append "data/" and "simulation/jackpot.json" directly, so the root has to
        // end in '/'.
        o.resourceRoot = SLOTSIM_RESOURCES_DIR;
    } else {
        std::error_code fsError;
        if (!fs::is_directory(*level, fsError)) return "level folder not found: " + *level;
        if (!parseLevelFolder(*level, index, o.resourceRoot)) {
            return "--level needs an index or a folder .../levels/levelN, not '" + *level + "'";
        }
    }
    o.levelIndex = index;
    // The settings folder is --settings, else --data, else the root's data/. For --level
    // /res/levels/level2 with neither given it becomes /res/data/, and the jackpot file
    // /res/simulation/jackpot.json.
    const std::string dataFolder = withSlash(arguments.data.value_or(o.resourceRoot + "data/"));
    o.settingsFolder = withSlash(settings.value_or(dataFolder));
    o.jackpotFile = jackpot.value_or(o.resourceRoot + "simulation/jackpot.json");
    // Checked before anything is played, so that a long simulation does not end with nowhere to
    // put its report.
    if (!isWritableReportPath(o.outputFile)) return "cannot write the report to " + o.outputFile;
    // The engine's file utilities take absolute paths; relative ones are the caller's folder.
    o.resourceRoot = absolute(o.resourceRoot);
    // Made absolute only now, after the defaults were derived from one another. The slashes added
    // by withSlash survive, since absolute() keeps them.
    o.settingsFolder = absolute(o.settingsFolder);
    o.jackpotFile = absolute(o.jackpotFile);
    o.outputFile = absolute(o.outputFile);
    return std::nullopt;
}

// Sets up the engine around a temporary folder, then prepares and runs one driver. Returns 0 on
// success, 2 when the setup fails and 1 when the run itself does.
int simulate(const SimulationOptions& options, bool quiet) {
    // Interrupted runs leave nothing behind: the runs' threads end with the process, after the
    // temporary folder has gone. The report is written only once the runs are over.
    std::string folder;
    // Guards `folder` for the stop callback: the flag is set after the string is assigned, so a
    // callback that sees true also sees the complete path.
    std::atomic<bool> folderMade{false};
    // The callback refers to `folder` and `folderMade`, so both are declared before it. The
    // scratch folder comes after it and is therefore destroyed first, while the callback is still
    // in place.
    const apps::StopSignals stop([&](int signal) {
        std::error_code ignored;
        // The overload with an error code does not throw for file system errors, so a folder that
        // cannot be removed does not keep the process from ending.
        if (folderMade.load()) fs::remove_all(folder, ignored);
        std::fprintf(stderr, "slotsim: stopped by signal %d\n", signal);
        // _exit skips destructors and atexit handlers, which could otherwise tear down objects the
        // runs' threads are still using. 128 plus the signal follows the shell's convention:
        // SIGINT, 2, gives 130.
        _exit(128 + signal);
    });
    engine::ScratchFolder scratch("slotsim");
    if (scratch.path().empty()) return failWith("cannot create a temporary folder");
    folder = scratch.path();
    // Must follow the assignment of `folder`; the other way round the callback could read a string
    // still being written.
    folderMade = true;
    // The store and the paths are set before the driver exists, so its preparation already works
    // with them.
    engine::KeyValueStore::useMemoryOnly(true);
    engine::FileUtils::getInstance()->setWritablePath(scratch.path());
    engine::FileUtils::getInstance()->setResourceRoot(options.resourceRoot);
    int code = 0;
    {
        // The driver lives in a block of its own so that it is destroyed before resetEngine()
        // below takes the engine down.
        SimulationDriver driver(options);
        if (!quiet) {
            // The command-line tests ask for progress from the start and often, whatever the
            // machine's speed.
            const char* after = std::getenv("SLOTSIM_PROGRESS_AFTER_SECONDS");
            // An unset variable keeps the driver's default. strtod returns 0 for text that is not
            // a number, so such a value means 0 seconds.
            const char* every = std::getenv("SLOTSIM_PROGRESS_EVERY_SECONDS");
            driver.setProgressListener(
                showProgress,
                after != nullptr ? std::strtod(after, nullptr) : SimulationDriver::kProgressAfterSeconds,
                every != nullptr ? std::strtod(every, nullptr) : SimulationDriver::kProgressEverySeconds);
        }
        // run() is tried only after prepare() succeeded. Both report failure through getError(),
        // which is read here while the driver still exists.
        if (!driver.prepare()) {
            code = failWith(driver.getError());
        } else if (!driver.run()) {
            code = failWith(driver.getError(), 1);
        } else {
            for (const std::string& notice : driver.getNotices()) {
                // Notices go to stderr, which leaves stdout with just the summary line.
                std::fprintf(stderr, "slotsim: %s\n", notice.c_str());
            }
            std::printf("slotsim: %s: %lld spins, return to player %.2f %%\n", options.outputFile.c_str(),
                        driver.getTotalSpins(), driver.getRtpInPercents());
        }
    }
    // Reached after a failed prepare() or run() as well, because those branches set `code` instead
    // of returning.
    engine::resetEngine();
    return code;
}

}  // namespace

// Installs the log sink and the assertion handler before anything else, so that both already apply
// while the arguments are read. The exit code is 2 for an unusable command line, 0 for --help, and
// otherwise what simulate() returns, or 1 after an exception.
int main(int argc, char** argv) {
    // The library's log lines would add to the one line a failure prints.
    engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    // Makes a failed engine check throw, so that it ends in the handlers below as one line on
    // stderr and exit code 1.
    engine::installThrowingAssertionHandler();
    Arguments arguments;
    try {
        if (const std::optional<std::string> error = parseArguments(argc, argv, arguments)) {
            return failWith(*error);
        }
        // Asked for help, the program prints to stdout and succeeds, even when required options
        // are missing.
        if (arguments.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        return simulate(arguments.options, arguments.quiet);
    } catch (const engine::ContractViolation& violation) {
        return failWith(violation.what(), 1);
    } catch (const std::exception& error) {
        return failWith(error.what(), 1);
    }
}
