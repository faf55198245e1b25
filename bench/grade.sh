#!/usr/bin/env bash
# Grid operations benchmark: builds the Release tree in build/, records 1,000,000 findings in the
# error list and times the sort by each column, a partial-text filter, the copy text and the export
# to .xlsx and .ods (written into a temporary folder, then deleted). Extra arguments go to
# bench_grade (--linhas N).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --preset release -S "$raiz" -DNEVRA_SHELL=OFF >/dev/null
cmake --build "$raiz/build" --target bench_grade -j 2
pasta="$(mktemp -d "${TMPDIR:-/tmp}/bench_grade.XXXXXX")"
trap 'rm -rf "$pasta"' EXIT
"$raiz/build/bench/bench_grade" --pasta "$pasta" "$@"
