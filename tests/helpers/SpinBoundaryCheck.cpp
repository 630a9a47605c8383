// Checks a store file left by a killed process against a boundary log (see SpinBoundary.h).
//   spin_boundary_check STORE_FILE LOG_FILE   exit 0 and "at boundary N of M" when the stored
//                                             record equals a logged line; 1 with the reason otherwise
//   spin_boundary_check --record STORE_FILE   prints the store's record line, so that a log can be
//                                             made from the stores of a run that is not killed
// Exit 2 on bad arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "support/SpinBoundary.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORE_FILE LOG_FILE | --record STORE_FILE\n", argv[0]);
        return 2;
    }
    const bool recording = std::string(argv[1]) == "--record";
    const std::string store = recording ? argv[2] : argv[1];
    const std::vector<std::string> boundaries = recording ? std::vector<std::string>() : spin_boundary::readLog(argv[2]);
    const spin_boundary::Verdict verdict = spin_boundary::check(store, boundaries);
    if (!verdict.parsed) {
        std::printf("%s\n", verdict.problem.c_str());
        return 1;
    }
    if (recording) {
        std::printf("%s\n", verdict.record.c_str());
        return 0;
    }
    if (!verdict.atBoundary()) {
        std::printf("%s (%zu logged)\nstored: %s\n", verdict.problem.c_str(), boundaries.size(), verdict.record.c_str());
        return 1;
    }
    std::printf("at boundary %d of %zu\n%s\n", verdict.boundary, boundaries.size(), verdict.record.c_str());
    return 0;
}
