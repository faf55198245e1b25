#!/usr/bin/env bash
# Table-level rule benchmark: builds the Release tree in build/, lays out two program folders whose DAT/
# hold the benchmark rule base bench/regras-tabela (the accounting movement of the initial load of 2014
# for unit 01, and the municipal councils) with and without the table-level codes of the movement
# (311|312|313|314: debits and credits of every record, the sums of the account groups, the accounts of
# the transfers and of the goods, and the councils' file opened in its place), writes a movement of
# 640,000 records that passes them (balanced group totals, detail accounts) and a small councils'
# file, and times, interleaved and best of N:
#   xmllint --stream --noout on the movement file;
#   nevra-validar --validacao completa with the table-level codes;
#   nevra-validar --validacao completa on the same folder without them.
# Prints the table of figures, deletes the files and exits 0 when the targets are met: the table-level
# codes add at most 0.3 x xmllint's time, and the peak memory stays within 1.5 x the movement file.
#
#   bench/regras_tabela.sh [--repeticoes N] [--escala K] [--manter]
#   NEVRA_VALIDAR=/path/to/nevra-validar  measures another build of the validator (before/after)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"

# The rule base without the table-level codes: the same sources with the tables' CODFUNCAO emptied.
mkdir -p "$pasta/fontes-sem-regras"
cp "$raiz"/bench/regras-tabela/*.tsv "$pasta/fontes-sem-regras/"
awk -F'\t' -v OFS='\t' '
  /^#/ || NF == 0 { print; next }
  !cab { for (i = 1; i <= NF; i++) if ($i == "CODFUNCAO") col = i; cab = 1; print; next }
  { $col = ""; print }' "$raiz/bench/regras-tabela/TABELAS.tsv" >"$pasta/fontes-sem-regras/TABELAS.tsv"

for nome in com-regras sem-regras; do
  fontes="$raiz/bench/regras-tabela"
  [ "$nome" = sem-regras ] && fontes="$pasta/fontes-sem-regras"
  mkdir -p "$pasta/$nome/DAT"
  "$bin/tools/regras/nevra-regras" compilar "$fontes" "$pasta/$nome/DAT" >/dev/null
  for f in KSAQZ.PDFTools.exe itextsharp.dll NEVRAVersaoRegrasLocal.ini NEVRAVersaoRegrasLog.txt; do
    ln -s "$programa/$f" "$pasta/$nome/$f"
  done
done

registros=$((640000 / escala))
echo "gerando $registros registros..." >&2
mkdir -p "$pasta/carga"
python3 - "$pasta/carga" "$registros" <<'PY'
import sys
pasta, n = sys.argv[1], int(sys.argv[2])
cab = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<DATAPACKET Version="2.0"><METADATA><FIELDS>'
       '<FIELD attrname="ECKSA_CODIGO" fieldtype="string" WIDTH="11"/><FIELD attrname="TMC_CODIGO" fieldtype="i4"/>'
       '<FIELD attrname="MCC_VALORDEBITO" fieldtype="string" WIDTH="19"/>'
       '<FIELD attrname="MCC_VALORCREDITO" fieldtype="string" WIDTH="19"/>'
       '<FIELD attrname="MCC_DataMovimento" fieldtype="string" WIDTH="10"/></FIELDS><PARAMS/></METADATA><ROWDATA>')
with open(pasta + '/MOVIMENTO_CONTA_CONTABIL_KSAQZ.XML', 'w', encoding='utf-8') as f:
    f.write(cab)
    linha = '<ROW ECKSA_CODIGO="%s" TMC_CODIGO="1" MCC_VALORDEBITO="%s" MCC_VALORCREDITO="%s" MCC_DataMovimento="02/01/2014"/>'
    # The totals of groups 1 and 2, balanced between them; then the detail accounts.
    f.write(linha % ('10000000000', '1500000.25', '0.00'))
    f.write(linha % ('20000000000', '0.00', '1500000.25'))
    for i in range(n - 2):
        conta = '1%d%09d' % (1 + i % 2, i)
        f.write(linha % (conta, '%d.%02d' % (i % 100000, i % 100), '%d.%02d' % ((i * 7) % 100000, i % 97)))
    f.write('</ROWDATA></DATAPACKET>')
with open(pasta + '/CONSELHO_MUNICIPAL.XML', 'w', encoding='utf-8') as f:
    f.write(cab.replace('<FIELD attrname="ECKSA_CODIGO" fieldtype="string" WIDTH="11"/><FIELD attrname="TMC_CODIGO" fieldtype="i4"/>'
                        '<FIELD attrname="MCC_VALORDEBITO" fieldtype="string" WIDTH="19"/>'
                        '<FIELD attrname="MCC_VALORCREDITO" fieldtype="string" WIDTH="19"/>'
                        '<FIELD attrname="MCC_DataMovimento" fieldtype="string" WIDTH="10"/>',
                        '<FIELD attrname="TCMUNIC_Codigo" fieldtype="string" WIDTH="2"/>'
                        '<FIELD attrname="CM_NomeConselho" fieldtype="string" WIDTH="100"/>'
                        '<FIELD attrname="CM_LeiCriacao" fieldtype="string" WIDTH="14"/>'
                        '<FIELD attrname="CM_DataCriacao" fieldtype="string" WIDTH="10"/>'))
    for codigo, nome in (('04', 'CONSELHO MUNICIPAL DE SAÚDE'), ('16', 'CONSELHO DO FUNDEB')):
        f.write('<ROW TCMUNIC_Codigo="%s" CM_NomeConselho="%s" CM_LeiCriacao="000000012/2007" CM_DataCriacao="10/05/2007"/>'
                % (codigo, nome))
    f.write('</ROWDATA></DATAPACKET>')
PY
sync
arquivo="$pasta/carga/MOVIMENTO_CONTA_CONTABIL_KSAQZ.XML"

comando() {
  case "$1" in
    xmllint) cmd=(xmllint --stream --noout "$arquivo") ;;
    com) cmd=("$validar" --programa "$pasta/com-regras" --pasta "$pasta/carga" --exercicio 2014 --carga 99
              --validacao completa) ;;
    sem) cmd=("$validar" --programa "$pasta/sem-regras" --pasta "$pasta/carga" --exercicio 2014 --carga 99
              --validacao completa) ;;
  esac
}
melhorDeN xmllint com sem
mb=$(stat -c %s "$arquivo")
tabelaMedidas "Arquivo (MB)" "$mb" xmllint "xmllint --stream --noout" \
  com "nevra-validar, com as regras de tabela" sem "nevra-validar, sem as regras de tabela"
awk -v r="$registros" -v b="$mb" -v xw="${wall[xmllint]}" -v xc="${cpu[xmllint]}" -v cw="${wall[com]}" \
  -v cc="${cpu[com]}" -v sw="${wall[sem]}" -v sc="${cpu[sem]}" -v p="${pico[com]}" 'BEGIN {
    ok = 1
    printf "Acréscimo das regras de tabela / xmllint (%d registros): wall %.2f, CPU %.2f (meta <= 0,30)\n", r,
      (cw - sw) / xw, (cc - sc) / xc
    if ((cw - sw) / xw > 0.3 || (cc - sc) / xc > 0.3) ok = 0
    printf "Pico com as regras / arquivo: %.2f (meta <= 1,50)\n", p * 1024 / b
    if (p * 1024 / b > 1.5) ok = 0
    print (ok ? "metas atendidas" : "METAS NÃO ATENDIDAS")
    exit(ok ? 0 : 1)
  }'
