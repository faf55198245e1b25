#!/usr/bin/env bash
# Reading benchmark: builds the Release tree in build/, generates a data file of 640,000 records x
# 40 text columns in UTF-8 and in ISO-8859-1 into a temporary folder, measures xmllint --stream and
# the table on each (every measure in a child process of its own), prints the table of figures and
# deletes the files. Extra arguments go to bench_leitura (--linhas N, --colunas N, --repeticoes N).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v xmllint >/dev/null || { echo "xmllint não encontrado (pacote libxml2-utils)" >&2; exit 2; }
cmake --preset release -S "$raiz" -DNEVRA_SHELL=OFF >/dev/null
cmake --build "$raiz/build" --target bench_leitura -j 2
pasta="$(mktemp -d "${TMPDIR:-/tmp}/bench_leitura.XXXXXX")"
trap 'rm -rf "$pasta"' EXIT
"$raiz/build/bench/bench_leitura" --pasta "$pasta" "$@"
