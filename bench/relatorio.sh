#!/usr/bin/env bash
# Layout report benchmark: builds the Release tree with the desktop program in build-janela/ and the
# reference rule base in its program folder, then lays out and writes as PDF the report of every
# table of an exercise with every print option on, on the reference rule base and on a generated one
# of a real size. Extra arguments go to bench_relatorio (--repeticoes N, --pdf PASTA).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$raiz" -B "$raiz/build-janela" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNEVRA_SHELL=ON >/dev/null
cmake --build "$raiz/build-janela" --target bench_relatorio regras_programa -j 2
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$raiz/build-janela/bench/bench_relatorio" \
  "$raiz/build-janela/programa" "$@"
