#!/usr/bin/env bash
# Installs, builds and runs every test: the whole program with AddressSanitizer + UBSan and warnings as
# errors, then the headless build (engine, tools and command line without Qt), then each fuzz target for
# a bounded time (clang, libFuzzer), then the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
cmake --preset ci
cmake --build --preset ci
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
ctest --test-dir build-ci --output-on-failure -j2 --timeout 600
cmake --preset sem-janela
cmake --build --preset sem-janela
ctest --test-dir build-sem-janela --output-on-failure -j2 --timeout 600
./scripts/fuzz.sh
./scripts/verificar-formato.sh
