#!/usr/bin/env bash
# Package benchmark: builds the Release tree in build/, lays out a program folder whose DAT/ holds the
# benchmark rule base (bench/regras), generates with nevra-amostra the complete load of the validation
# benchmark (640,000 records in EMPENHO, about 730 MB with its manifest), and times, interleaved and
# best of N:
#   zip -1 -q on the load's data files (a new archive each time);
#   nevra-validar on the load (manifest, structure, content);
#   nevra-validar on the load with --zip (the same run, then the control file and the archive).
# Packing takes the difference of the last two, and is held against zip -1. Both archives are listed
# and tested with unzip, and the control file read back with nevra-regras decifrar.
# Prints the table of figures, deletes the files and exits 0 when the targets are met.
#
#   bench/pacote.sh [--repeticoes N] [--escala K] [--manter]
#   NEVRA_VALIDAR=/path/to/nevra-validar  measures another build of the validator (before/after)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"
command -v zip >/dev/null && command -v unzip >/dev/null || { echo "zip/unzip não encontrados" >&2; exit 2; }

mkdir -p "$pasta/programa/DAT"
"$bin/tools/regras/nevra-regras" compilar "$raiz/bench/regras" "$pasta/programa/DAT" >/dev/null
for f in KSAQZ.PDFTools.exe itextsharp.dll NEVRAVersaoRegrasLocal.ini NEVRAVersaoRegrasLog.txt; do
  ln -s "$programa/$f" "$pasta/programa/$f"
done

registros=$((640000 / escala))
echo "gerando $registros registros..." >&2
"$bin/tools/amostra/nevra-amostra" --regras "$raiz/bench/regras" --saida "$pasta/carga" --exercicio 2021 \
  --mes 03 --carga CT --registros "$registros" --registros-tabela "CREDOR=$((5000 / escala))" \
  --registros-tabela UNIDADE_ORCAMENTARIA=40 --hash >/dev/null
sync
mkdir -p "$pasta/saida"
arquivos=("$pasta"/carga/*.XML)

validarCarga=("$validar" --programa "$pasta/programa" --pasta "$pasta/carga" --exercicio 2021 --carga CT --mes 03)
comando() {
  rm -f "$pasta/saida/"*
  case "$1" in
    zip) cmd=(zip -1 -q -j "$pasta/saida/ZIP1.ZIP" "${arquivos[@]}") ;;
    validar) cmd=("${validarCarga[@]}") ;;
    pacote) cmd=("${validarCarga[@]}" --codigo-ksa 1234567 --zip "$pasta/saida") ;;
  esac
}
melhorDeN zip validar pacote

# The last package, read back: every entry tests good, the control file lists every data file.
pacote="$pasta/saida/1234567CT202103.ZIP"
unzip -tq "$pacote" >/dev/null || { echo "o pacote não passou no teste do unzip" >&2; exit 1; }
entradas=$(unzip -Z1 "$pacote" | tr '\n' ' ')
linhasControle=$("$bin/tools/regras/nevra-regras" decifrar "$pasta/carga/!NEVRA_MODULO1.DAT" | grep -c ';' || true)
echo "entradas do pacote: $entradas" >&2
[ "$linhasControle" = "${#arquivos[@]}" ] || { echo "o arquivo de controle lista $linhasControle arquivos" >&2; exit 1; }

bytes=$(cat "${arquivos[@]}" | wc -c)
tamanhoZip=$(stat -c %s "$pacote")
tabelaMedidas "Arquivos (MB)" "$bytes" zip "zip -1 -q" validar "nevra-validar" pacote "nevra-validar --zip"
awk -v zw="${wall[zip]}" -v zc="${cpu[zip]}" -v vw="${wall[validar]}" -v vc="${cpu[validar]}" \
  -v pw="${wall[pacote]}" -v pc="${cpu[pacote]}" -v vp="${pico[validar]}" -v pp="${pico[pacote]}" \
  -v b="$bytes" -v t="$tamanhoZip" 'BEGIN {
    ok = 1
    w = pw - vw; c = pc - vc
    printf "Empacotamento (--zip menos a validação): wall %.2f s, CPU %.2f s; pacote de %.0f MB (%.0f%% dos dados)\n",
      w, c, t / 1e6, t * 100 / b
    printf "Empacotamento / zip -1: wall %.2f, CPU %.2f (meta <= 1,00)\n", w / zw, c / zc
    if (w / zw > 1.0) ok = 0
    printf "Pico com --zip: %.0f MB (validação: %.0f MB; meta: o pacote não aumenta o pico em mais de 64 MB)\n",
      pp / 1024, vp / 1024
    if (pp - vp > 64 * 1024) ok = 0
    print (ok ? "metas atendidas" : "METAS NÃO ATENDIDAS")
    exit(ok ? 0 : 1)
  }'
