#!/usr/bin/env bash
# Wide-header benchmark: opening a data file that declares 25,000 to 200,000 fields (one row filling
# them all) must take time in proportion to the fields. Builds bench_leitura (Release tree in build/),
# generates the files in a temporary folder, opens each one in a child process (best of 2) and prints
# the time per field; exits 1 when the widest file costs three times or more per field what the narrowest
# does (time growing with the square of the fields, as when each name was compared with all the
# earlier ones, gives 8; hash tables and memory that outgrow the caches give up to about 2).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --preset release -S "$raiz" -DNEVRA_SHELL=OFF >/dev/null
cmake --build "$raiz/build" --target bench_leitura -j 2
bench="$raiz/build/bench/bench_leitura"
pasta="$(mktemp -d "${TMPDIR:-/tmp}/bench_campos.XXXXXX")"
trap 'rm -rf "$pasta"' EXIT
printf '| Campos | Arquivo (MB) | Abrir (s) | Por campo (µs) |\n|---|---|---|---|\n'
primeiro=""
ultimo=""
for campos in 25000 50000 100000 200000; do
  arquivo="$pasta/campos_$campos.xml"
  "$bench" gerar "$arquivo" 1 "$campos" utf8
  melhor=""
  for _ in 1 2; do
    t="$("$bench" ler "$arquivo" | sed -n 's/^abrir=\([0-9.]*\).*/\1/p')"
    melhor="$(awk -v a="$t" -v b="${melhor:-$t}" 'BEGIN { print (a < b ? a : b) }')"
  done
  por="$(awk -v t="$melhor" -v n="$campos" 'BEGIN { printf "%.2f", t * 1e6 / n }')"
  mb="$(awk -v b="$(stat -c %s "$arquivo")" 'BEGIN { printf "%.1f", b / 1048576 }')"
  printf '| %s | %s | %s | %s |\n' "$campos" "$mb" "$melhor" "$por"
  [ -n "$primeiro" ] || primeiro="$por"
  ultimo="$por"
  rm -f "$arquivo"
done
awk -v a="$primeiro" -v b="$ultimo" 'BEGIN { r = b / a; printf "por campo, 200.000 / 25.000: %.2f (meta: menos de 3)\n", r; exit (r < 3 ? 0 : 1) }'
