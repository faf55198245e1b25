#!/usr/bin/env bash
# Installs, builds (AddressSanitizer + UBSan, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
cmake --preset ci
cmake --build --preset ci
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
ctest --test-dir build-ci --output-on-failure -j2 --timeout 600
./scripts/verificar-formato.sh
