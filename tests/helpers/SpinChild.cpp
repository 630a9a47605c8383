// A process that plays spins of level 1 on a file-backed store, for tests that kill it at random
// instants. Usage: spin_child FOLDER LOG SPINS REPORT_FD
//   FOLDER     where the store file lives (made fresh by the test)
//   LOG        the boundary log: the player's record at start and after every step that changes it
//              (a spin's press, a reward's frame), one line each, as the store's readers see it
//   SPINS      how many spins to play; odd ones are pressed between frames, even ones inside one
//   REPORT_FD  an inherited pipe: 'r' once the first record is stored, 's' before each press
// Exits 0 after the last spin has settled; 3 when the scene cannot be made, 4 when a spin never
// settles, 1 on bad arguments.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/FileStoreGame.h"
#include "support/SpinBoundary.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER LOG SPINS REPORT_FD\n", argv[0]);
        return 1;
    }
    const int spins = std::atoi(argv[3]);
    const int report = std::atoi(argv[4]);
    const int log = ::open(argv[2], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (spins < 0 || log < 0) {
        std::fprintf(stderr, "spin_child: bad spin count or log \"%s\"\n", argv[2]);
        return 1;
    }
    auto tell = [report](char what) { return ::write(report, &what, 1) == 1; };

    gamescenetest::FileStoreGame game(argv[1]);
    if (game.scene == nullptr) {
        return 3;
    }
    std::string logged;
    auto logIfChanged = [&] {
        const std::string now = game.record();
        if (now != logged) {
            spin_boundary::appendLine(log, now);
            logged = now;
        }
    };
    // The first record on file before anyone may kill: a store that was never written holds none.
    game.parts->player.backupUser();
    logIfChanged();
    tell('r');
    for (int spin = 1; spin <= spins; ++spin) {
        tell('s');
        game.press(spin % 2 == 0);
        logIfChanged();
        if (!game.settle(logIfChanged)) {
            std::fprintf(stderr, "spin_child: spin %d never settled\n", spin);
            return 4;
        }
    }
    ::close(log);
    return 0;
}
