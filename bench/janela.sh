#!/usr/bin/env bash
# Window benchmark: a data file that gives 100,000 findings (EMPENHO of a monthly load of 03/2017,
# two required fields blank in every record), validated as "SOMENTE XMLs" by `nevra-validar` and by
# the desktop window ("2) Realizar a validação" clicked on the offscreen platform, until the grid's
# count line is written). Both use the reference rule base. The window's
# time is the click to the end of the run, findings in the grid; the command line's is the whole
# process (start-up, run and the findings printed), best of N each.
#   bench/janela.sh [--repeticoes N] [--registros N] [--manter]
# Release build in build-janela/ (with the window), load in a temporary folder.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
repeticoes=3
registros=33334
manter=0
while [ $# -gt 0 ]; do
  case "$1" in
    --repeticoes) repeticoes="$2"; shift 2 ;;
    --registros) registros="$2"; shift 2 ;;
    --manter) manter=1; shift ;;
    *) echo "uso: $0 [--repeticoes N] [--registros N] [--manter]" >&2; exit 2 ;;
  esac
done

bin="$raiz/build-janela"
cmake --preset release -S "$raiz" -B "$bin" -DNEVRA_SHELL=ON -DNEVRA_TESTS=ON >/dev/null
cmake --build "$bin" -j 2 --target captura_janela nevra-validar nevra-amostra nevra-regras nevra_pdftools \
  regras_programa
programa="$bin/programa"

pasta="$(mktemp -d "${TMPDIR:-/tmp}/bench_janela.XXXXXX")"
if [ "$manter" = 1 ]; then echo "pasta mantida: $pasta" >&2; else trap 'rm -rf "$pasta"' EXIT; fi

# Two required fields left blank in every record of EMPENHO: three findings per record (the blank
# unit code also fails its mask).
"$bin/tools/amostra/nevra-amostra" --regras "$raiz/data/regras" --saida "$pasta/carga" --exercicio 2017 \
  --mes 03 --carga MS --tabela EMPENHO --registros "$registros" --hash \
  --falha "obrigatorio-vazio:EMPENHO.ORG_Codigo/1" --falha "obrigatorio-vazio:EMPENHO.UNOR_Codigo/1" >/dev/null
sync

melhor() { awk -v a="$1" -v b="$2" 'BEGIN { print (b < a ? b : a) }'; }
cli=999999
janela=999999
achadosCli=""
achadosJanela=""
for ((r = 1; r <= repeticoes; r++)); do
  inicio=$(date +%s.%N)
  "$programa/nevra-validar" --programa "$programa" --pasta "$pasta/carga" --exercicio 2017 --carga MS \
    --mes 03 --validacao xml >"$pasta/saida.txt" 2>/dev/null || true
  fim=$(date +%s.%N)
  cli=$(melhor "$cli" "$(awk -v a="$inicio" -v b="$fim" 'BEGIN { printf "%.2f", b - a }')")
  achadosCli=$(grep -c -P '^[0-9]+\t' "$pasta/saida.txt" || true)
  linha=$(QT_QPA_PLATFORM=offscreen "$bin/tests/shell/captura_janela" "$pasta/capturas" --pasta "$pasta/carga" \
    --exercicio 2017 --carga MS --mes 03 --arquivos xml --validar 2>/dev/null | grep '^validação:')
  t=$(sed -E 's/^validação: ([0-9.]+) s.*/\1/' <<<"$linha")
  janela=$(melhor "$janela" "$t")
  achadosJanela=$(sed -E 's/^validação: [0-9.]+ s, //' <<<"$linha")
done

echo
echo "| Medida | Achados | Wall (s) |"
echo "|---|---|---|"
echo "| nevra-validar (processo inteiro) | $achadosCli | $cli |"
echo "| janela (clique até a grade preenchida) | $achadosJanela | $janela |"
awk -v c="$cli" -v j="$janela" 'BEGIN {
  printf "\njanela / nevra-validar: %.2f (meta <= 1,50)\n", j / c
  exit (j / c <= 1.5 ? 0 : 1) }'
