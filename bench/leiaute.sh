#!/usr/bin/env bash
# Layout rows benchmark: builds the Release tree in build/ (engine only) with the reference rule base
# in build/programa/DAT, then measures listing the largest table, switching tables and the rows of
# every table of each exercise, on the reference rule base and on a generated one of a real size.
# Extra arguments go to bench_leiaute (--repeticoes N).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --preset release -S "$raiz" -DNEVRA_SHELL=OFF >/dev/null
cmake --build "$raiz/build" --target bench_leiaute regras_programa -j 2
"$raiz/build/bench/bench_leiaute" "$raiz/build/programa" "$@"
