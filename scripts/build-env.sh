# Sourced by the build scripts from the repository root: installs what is missing and sets
# JOBS (parallel jobs, from the environment or the core count) and LAUNCHER (the CMake
# compiler-launcher arguments for ccache, when it is there); configure_release sets up the one
# release build folder the main job and the benchmark share.
scripts/install-deps.sh

JOBS="${JOBS:-$(nproc)}"
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

configure_release() {
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSLOT_BUILD_TESTS=OFF \
    -DSLOT_BUILD_BENCH=ON "${LAUNCHER[@]}"
}
