#!/usr/bin/env bash
# Content-validation benchmark: builds the Release tree in build/, lays out a program folder whose
# DAT/ holds the benchmark rule base (bench/regras: the main table EMPENHO of 40 fields and two small
# ones, all mandatory in the CT loads of unit 01), generates with nevra-amostra complete loads whose
# main file has 64,000 and 640,000 records (plus CREDOR with 5,000 and UNIDADE_ORCAMENTARIA with 40),
# and one of 640,000 seeded with 100,000 faults (five kinds, each in every 32nd record of the main
# file), and times nevra-validar on each (complete load: hash manifest, structure, content) against
# `xmllint --stream --noout` on the same data files, in the same run, with /usr/bin/time -v.
# Prints the table of figures, deletes the files and exits 0 when the targets are met.
#
#   bench/validacao.sh [--repeticoes N] [--escala K] [--manter]
#     --repeticoes N  runs of each measure, the best is kept (default 3)
#     --escala K      divides the record counts by K (a quick try; targets still checked)
#     --manter        keeps the temporary folder (program folder and the last load)
#   NEVRA_VALIDAR=/path/to/nevra-validar  measures another build of the validator (before/after)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"


# Program folder: the executables and version files of the build, the benchmark rule base in DAT/.
mkdir -p "$pasta/programa/DAT"
"$bin/tools/regras/nevra-regras" compilar "$raiz/bench/regras" "$pasta/programa/DAT" >/dev/null
for f in KSAQZ.PDFTools.exe itextsharp.dll NEVRAVersaoRegrasLocal.ini NEVRAVersaoRegrasLog.txt; do
  ln -s "$programa/$f" "$pasta/programa/$f"
done

gerar() {  # gerar PASTA REGISTROS [FALHAS...]: REGISTROS in the main file EMPENHO
  local destino="$1" registros="$2"
  shift 2
  "$bin/tools/amostra/nevra-amostra" --regras "$raiz/bench/regras" --saida "$destino" --exercicio 2021 \
    --mes 03 --carga CT --registros "$registros" --registros-tabela "CREDOR=$((5000 / escala))" \
    --registros-tabela UNIDADE_ORCAMENTARIA=40 --hash "$@" >/dev/null
  sync  # the new files written back to disk before the first measure, not during it
}


linhas=()
declare -A resultado
# medirCarga NOME PASTA_CARGA STATUS_ESPERADO
medirCarga() {
  local nome="$1" carga="$2" esperado="$3"
  local arquivos=("$carga"/*.XML)
  local bytes
  bytes=$(cat "${arquivos[@]}" | wc -c)
  local maior
  maior=$(stat -c %s "${arquivos[@]}" | sort -n | tail -1)
  local st=0 m w c p s
  local -a ordem
  zerarMedidas xmllint validar
  for ((r = 1; r <= repeticoes; r++)); do
    ordemDaRodada "$r" xmllint validar
    for m in "${ordem[@]}"; do
      if [ "$m" = xmllint ]; then
        read -r w c p s < <(medir /dev/null xmllint --stream --noout "${arquivos[@]}")
        [ "$s" = 0 ] || { echo "xmllint falhou em $nome" >&2; cat "$pasta/stderr.txt" >&2; exit 1; }
      else
        # the validator's status is checked against the expected one after the rounds
        read -r w c p s < <(medir "$pasta/saida.txt" "$validar" --programa "$pasta/programa" \
          --pasta "$carga" --exercicio 2021 --carga CT --mes 03)
        st="$s"
      fi
      anotarMedida "$m" "$w" "$c" "$p"
    done
  done
  local xw="${wall[xmllint]}" xc="${cpu[xmllint]}" xp="${pico[xmllint]}"
  local vw="${wall[validar]}" vc="${cpu[validar]}" vp="${pico[validar]}"
  local achados
  achados=$(grep -c -P '^[0-9]+\t' "$pasta/saida.txt" || true)
  if [ "$st" != "$esperado" ]; then
    echo "nevra-validar terminou com $st em $nome (esperado $esperado):" >&2
    tail -5 "$pasta/saida.txt" "$pasta/stderr.txt" >&2
    exit 1
  fi
  resultado[$nome]="$bytes $maior $xw $xc $vw $vc $vp $achados"
  linhas+=("$(awk -v n="$nome" -v b="$bytes" -v m="$maior" -v xw="$xw" -v xc="$xc" -v vw="$vw" -v vc="$vc" \
    -v xp="$xp" -v vp="$vp" -v a="$achados" -v st="$st" 'BEGIN {
      printf "| %s | %.0f | %s | %.2f / %.2f | %.2f / %.2f | %.2f / %.2f | %.0f | %.0f | %.2f | %s |",
        n, b / 1e6, a, xw, xc, vw, vc, vw / xw, vc / xc, xp / 1024, vp / 1024, vp * 1024 / m, st }')")
}

r64=$((64000 / escala))
r640=$((640000 / escala))
cada=32
falhas=(--falha "obrigatorio-vazio:EMPENHO.EMP_Historico/$cada" --falha "texto-longo:EMPENHO.EMP_NomeCredor/$cada"
  --falha "numero-invalido:EMPENHO.EMP_ValorPago/$cada" --falha "data-invalida:EMPENHO.EMP_Vencimento/$cada"
  --falha "inteiro-invalido:EMPENHO.EMP_QtdeParcelas/$cada")

echo "gerando e medindo: $r64 registros..." >&2
gerar "$pasta/carga" "$r64"
medirCarga "$r64 limpa" "$pasta/carga" 0
rm -rf "$pasta/carga"
echo "gerando e medindo: $r640 registros..." >&2
gerar "$pasta/carga" "$r640"
medirCarga "$r640 limpa" "$pasta/carga" 0
rm -rf "$pasta/carga"
echo "gerando e medindo: $r640 registros com $((5 * r640 / cada)) falhas..." >&2
gerar "$pasta/carga" "$r640" "${falhas[@]}"
medirCarga "$r640 com achados" "$pasta/carga" 1
[ "$manter" = 1 ] || rm -rf "$pasta/carga"

echo
echo "| Carga (registros) | Arquivos (MB) | Achados | xmllint --stream: wall / CPU (s) | nevra-validar: wall / CPU (s) | Razão wall / CPU | Pico xmllint (MB) | Pico validar (MB) | Pico / maior arquivo | Saída |"
echo "|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${linhas[@]}"
echo

read -r b64 m64 xw64 xc64 vw64 vc64 vp64 a64 <<<"${resultado["$r64 limpa"]}"
read -r b640 m640 xw640 xc640 vw640 vc640 vp640 a640 <<<"${resultado["$r640 limpa"]}"
read -r bA mA xwA xcA vwA vcA vpA aA <<<"${resultado["$r640 com achados"]}"
awk -v r64="$r64" -v r640="$r640" -v vc64="$vc64" -v vc640="$vc640" -v vw64="$vw64" -v vw640="$vw640" \
  -v xw640="$xw640" -v xc640="$xc640" -v vp640="$vp640" -v m640="$m640" -v vpA="$vpA" -v mA="$mA" \
  -v vwA="$vwA" -v vcA="$vcA" -v aA="$aA" -v esperados="$((5 * r640 / cada))" 'BEGIN {
    ok = 1
    razaoW = vw640 / xw640; razaoC = vc640 / xc640
    printf "Razão com o xmllint (%d registros): wall %.2f, CPU %.2f (meta <= 1,00)\n", r640, razaoW, razaoC
    if (razaoW > 1.0 || razaoC > 1.0) ok = 0
    pico = vp640 * 1024 / m640; picoA = vpA * 1024 / mA
    printf "Pico / maior arquivo: %.2f limpa, %.2f com achados (meta <= 1,50)\n", pico, picoA
    if (pico > 1.5 || picoA > 1.5) ok = 0
    lin = (vc640 / r640) / (vc64 / r64)
    printf "Custo por registro: %.2f us (%d) e %.2f us (%d) de CPU; %d / %d registros: CPU x%.1f, wall x%.1f (linear: x%.0f)\n",
      vc64 / r64 * 1e6, r64, vc640 / r640 * 1e6, r640, r640, r64, vc640 / vc64, vw640 / vw64, r640 / r64
    if (lin > 1.25) ok = 0
    printf "%d achados: %.2f s de CPU a mais que a carga limpa (%.0f%% do tempo da carga com achados)\n",
      aA, vcA - vc640, (vcA - vc640) / vcA * 100
    if (aA != esperados) { printf "esperados %d achados\n", esperados; ok = 0 }
    if ((vcA - vc640) / vcA > 0.5) ok = 0
    print (ok ? "metas atendidas" : "METAS NÃO ATENDIDAS")
    exit(ok ? 0 : 1)
  }'
