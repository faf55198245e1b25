#!/usr/bin/env bash
# Rule-function benchmark: builds the Release tree in build/, lays out two program folders whose DAT/
# hold the benchmark rule base bench/regras-funcoes (one table, ITEM_PROC_LICIT, of 40 fields carrying a
# mix of the rules 001 to 050: masks, characters, value lists, conditions on other fields, dates,
# documents and a computed total) with and without its rule codes, generates with nevra-amostra a load
# of 640,000 records that passes every rule, and times, interleaved and best of N:
#   xmllint --stream --noout on the data file;
#   nevra-validar --validacao xml with the rule codes;
#   nevra-validar --validacao xml on the same file with the rule codes removed from the rule base.
# Prints the table of figures, deletes the files and exits 0 when the targets are met.
#
#   bench/validacao_regras.sh [--repeticoes N] [--escala K] [--manter]
#   NEVRA_VALIDAR=/path/to/nevra-validar  measures another build of the validator (before/after)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"


# The rule base without its rule codes: the same sources with the CODFUNCAO column emptied.
mkdir -p "$pasta/fontes-sem-regras"
cp "$raiz"/bench/regras-funcoes/*.tsv "$pasta/fontes-sem-regras/"
awk -F'\t' -v OFS='\t' '
  /^#/ || NF == 0 { print; next }
  !cab { for (i = 1; i <= NF; i++) if ($i == "CODFUNCAO") col = i; cab = 1; print; next }
  { $col = ""; print }' "$raiz/bench/regras-funcoes/CAMPOS.tsv" >"$pasta/fontes-sem-regras/CAMPOS.tsv"

# Two program folders: the executables and version files of the build, and each rule base in DAT/.
for nome in com-regras sem-regras; do
  fontes="$raiz/bench/regras-funcoes"
  [ "$nome" = sem-regras ] && fontes="$pasta/fontes-sem-regras"
  mkdir -p "$pasta/$nome/DAT"
  "$bin/tools/regras/nevra-regras" compilar "$fontes" "$pasta/$nome/DAT" >/dev/null
  for f in KSAQZ.PDFTools.exe itextsharp.dll NEVRAVersaoRegrasLocal.ini NEVRAVersaoRegrasLog.txt; do
    ln -s "$programa/$f" "$pasta/$nome/$f"
  done
done

registros=$((640000 / escala))
echo "gerando $registros registros..." >&2
"$bin/tools/amostra/nevra-amostra" --regras "$raiz/bench/regras-funcoes" --saida "$pasta/carga" --exercicio 2021 \
  --mes 03 --carga CT --registros "$registros" >/dev/null
sync
arquivo="$pasta/carga/ITEM_PROC_LICIT.XML"

comando() {
  case "$1" in
    xmllint) cmd=(xmllint --stream --noout "$arquivo") ;;
    com) cmd=("$validar" --programa "$pasta/com-regras" --pasta "$pasta/carga" --exercicio 2021 --carga CT
              --mes 03 --validacao xml) ;;
    sem) cmd=("$validar" --programa "$pasta/sem-regras" --pasta "$pasta/carga" --exercicio 2021 --carga CT
              --mes 03 --validacao xml) ;;
  esac
}
melhorDeN xmllint com sem
tabelaMedidas "Arquivo (MB)" "$(stat -c %s "$arquivo")" xmllint "xmllint --stream --noout" \
  com "nevra-validar --validacao xml, com as regras" sem "nevra-validar --validacao xml, sem as regras"
awk -v r="$registros" -v xw="${wall[xmllint]}" -v xc="${cpu[xmllint]}" -v cw="${wall[com]}" -v cc="${cpu[com]}" \
  -v sw="${wall[sem]}" -v sc="${cpu[sem]}" 'BEGIN {
    ok = 1
    printf "Com as regras / xmllint (%d registros): wall %.2f, CPU %.2f (meta <= 0,35)\n", r, cw / xw, cc / xc
    if (cw / xw > 0.35 || cc / xc > 0.35) ok = 0
    printf "Com as regras / sem as regras: wall %.2f, CPU %.2f (meta <= 1,50)\n", cw / sw, cc / sc
    if (cw / sw > 1.5 || cc / sc > 1.5) ok = 0
    print (ok ? "metas atendidas" : "METAS NÃO ATENDIDAS")
    exit(ok ? 0 : 1)
  }'
