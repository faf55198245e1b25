# Shared by the validation benchmarks (sourced): options, the Release build, the temporary folder and
# one measure under /usr/bin/time. Sets raiz, repeticoes, escala, manter, bin, programa, validar and pasta.
#   --repeticoes N  runs of each measure, the best is kept (default 3)
#   --escala K      divides the record counts by K (a quick try; targets still checked)
#   --manter        keeps the temporary folder
#   NEVRA_VALIDAR=/path/to/nevra-validar  measures another build of the validator (before/after)
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
repeticoes=3
escala=1
manter=0
while [ $# -gt 0 ]; do
  case "$1" in
    --repeticoes) repeticoes="$2"; shift 2 ;;
    --escala) escala="$2"; shift 2 ;;
    --manter) manter=1; shift ;;
    *) echo "uso: $0 [--repeticoes N] [--escala K] [--manter]" >&2; exit 2 ;;
  esac
done
command -v xmllint >/dev/null || { echo "xmllint não encontrado (pacote libxml2-utils)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time não encontrado (pacote time)" >&2; exit 2; }

cmake --preset release -S "$raiz" -DNEVRA_SHELL=OFF >/dev/null
cmake --build "$raiz/build" -j 2 --target nevra-validar nevra-regras nevra-amostra nevra_pdftools regras_programa
bin="$raiz/build"
programa="$bin/programa"
validar="${NEVRA_VALIDAR:-$programa/nevra-validar}"

pasta="$(mktemp -d "${TMPDIR:-/tmp}/bench_validacao.XXXXXX")"
if [ "$manter" = 1 ]; then echo "pasta mantida: $pasta" >&2; else trap 'rm -rf "$pasta"' EXIT; fi

# medir SAIDA COMANDO...: one run under /usr/bin/time -v; prints "wall cpu pico_kb status".
medir() {
  local saida="$1"
  shift
  local status=0
  /usr/bin/time -v -o "$pasta/tempo.txt" "$@" >"$saida" 2>"$pasta/stderr.txt" || status=$?
  awk -v st="$status" '
    /Elapsed \(wall clock\)/ { n = split($NF, p, ":"); w = 0; for (i = 1; i <= n; i++) w = w * 60 + p[i] }
    /User time/ { u = $NF } /System time/ { s = $NF } /Maximum resident/ { r = $NF }
    END { printf "%.2f %.2f %d %d\n", w, u + s, r, st }' "$pasta/tempo.txt"
}

# melhorDeN MEDIDA...: `repeticoes` interleaved rounds of every measure; the caller defines
# `comando MEDIDA`, which sets the array cmd (and may clean up before the run). Keeps each measure's
# best wall and CPU and its largest peak in wall, cpu and pico; a run that fails ends the benchmark.
# Every other round runs the measures in the reverse order: on a virtual machine whose host takes
# back the memory a process freed, the run that follows a long one pays for faulting its memory in
# again, and reversing gives each measure that place equally often.
declare -A wall cpu pico
# zerarMedidas MEDIDA...: no figure yet for these measures.
zerarMedidas() {
  local m
  for m in "$@"; do wall[$m]=999999; cpu[$m]=999999; pico[$m]=0; done
}
# anotarMedida MEDIDA WALL CPU PICO: keeps the best wall and CPU and the largest peak.
anotarMedida() {
  wall[$1]=$(awk -v a="${wall[$1]}" -v b="$2" 'BEGIN { print (b < a ? b : a) }')
  cpu[$1]=$(awk -v a="${cpu[$1]}" -v b="$3" 'BEGIN { print (b < a ? b : a) }')
  pico[$1]=$(awk -v a="${pico[$1]}" -v b="$4" 'BEGIN { print (b > a ? b : a) }')
}
# ordemDaRodada RODADA MEDIDA...: sets the array ordem to the measures in the order of that round.
ordemDaRodada() {
  local r="$1" m
  shift
  ordem=("$@")
  if ((r % 2 == 0)); then
    ordem=()
    for ((m = $#; m >= 1; m--)); do ordem+=("${!m}"); done
  fi
}
melhorDeN() {
  local m r w c p s
  local -a ordem
  zerarMedidas "$@"
  for ((r = 1; r <= repeticoes; r++)); do
    ordemDaRodada "$r" "$@"
    for m in "${ordem[@]}"; do
      comando "$m"
      read -r w c p s < <(medir "$pasta/saida.txt" "${cmd[@]}")
      if [ "$s" != 0 ]; then
        echo "$m terminou com $s:" >&2
        tail -n 5 "$pasta/saida.txt" "$pasta/stderr.txt" >&2
        exit 1
      fi
      anotarMedida "$m" "$w" "$c" "$p"
    done
  done
}

# tabelaMedidas TITULO_MB BYTES MEDIDA ROTULO [MEDIDA ROTULO...]: the table of the figures.
tabelaMedidas() {
  local titulo="$1" bytes="$2"
  shift 2
  echo
  echo "| Medida | $titulo | Wall (s) | CPU (s) | Pico (MB) |"
  echo "|---|---|---|---|---|"
  while [ $# -ge 2 ]; do
    awk -v n="$2" -v b="$bytes" -v w="${wall[$1]}" -v c="${cpu[$1]}" -v p="${pico[$1]}" \
      'BEGIN { printf "| %s | %.0f | %.2f | %.2f | %.0f |\n", n, b / 1e6, w, c, p / 1024 }'
    shift 2
  done
  echo
}
