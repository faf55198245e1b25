#!/usr/bin/env bash
# Regenerates the sample load folders of examples/ (deterministic: fixed seeds).
# Usage: examples/gerar.sh [path of nevra-amostra]   (default: build/tools/amostra/nevra-amostra)
set -euo pipefail
cd "$(dirname "$0")/.."
AMOSTRA=${1:-build/tools/amostra/nevra-amostra}
REGRAS=data/regras

amostra() { "$AMOSTRA" --regras "$REGRAS" "$@" >/dev/null; }

# The manifest of every XML file of a folder: name;MD5 in upper case, CR LF.
manifesto() {
  local pasta=$1
  (cd "$pasta" && for f in $(ls | grep -i '\.xml$' | sort); do
     printf '%s;%s\r\n' "$f" "$(md5sum "$f" | cut -d' ' -f1 | tr 'a-f' 'A-F')"
   done) > "$pasta/HASH_ARQUIVOS_XMLS.TXT"
}

# A one-page PDF whose content stream carries `preenchimento` bytes of comment, with a correct
# cross-reference table.
pdf() {
  local arquivo=$1 preenchimento=$2
  local texto="BT /F1 14 Tf 72 720 Td ($(basename "$arquivo")) Tj ET"
  local comentario=""
  if [ "$preenchimento" -gt 0 ]; then comentario=$'\n%'"$(head -c "$preenchimento" /dev/zero | tr '\0' 'x')"; fi
  local conteudo="$texto$comentario"
  local o1=$'1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n'
  local o2=$'2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n'
  local o3=$'3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>\nendobj\n'
  local o4=$'4 0 obj\n<< /Length '"${#conteudo}"$' >>\nstream\n'"$conteudo"$'\nendstream\nendobj\n'
  local o5=$'5 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\n'
  local cab=$'%PDF-1.4\n'
  local p1=${#cab} p2 p3 p4 p5 px
  p2=$((p1 + ${#o1})); p3=$((p2 + ${#o2})); p4=$((p3 + ${#o3})); p5=$((p4 + ${#o4})); px=$((p5 + ${#o5}))
  {
    printf '%s' "$cab$o1$o2$o3$o4$o5"
    printf 'xref\n0 6\n0000000000 65535 f \n'
    for p in $p1 $p2 $p3 $p4 $p5; do printf '%010d 00000 n \n' "$p"; done
    printf 'trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' "$px"
  } > "$arquivo"
}

# 1. A clean complete monthly load of 2021 ("CONTABILIDADE PÚBLICA", March) with its manifest.
rm -rf examples/carga-mensal-2021
amostra --saida examples/carga-mensal-2021 --exercicio 2021 --mes 03 --carga CT --registros 5 --hash --anexos

# 2. Structure faults: a mandatory file missing, a foreign file, a file of another load, a field
#    list that differs from the layout and a text field of the wrong width.
d=examples/carga-falhas-estrutura
rm -rf "$d"
amostra --saida "$d" --exercicio 2021 --mes 03 --carga CT --registros 3 --anexos --falha sem-arquivo:DIVIDA_PUBLICA
amostra --saida "$d" --exercicio 2021 --mes 03 --tabela PPA --registros 2
printf 'Arquivo que não faz parte da carga.\r\n' > "$d/LEIA-ME.TXT"
sed -i 's/ALTLOA_TipoRecursos/ALTLOA_TipoRecurso/g' "$d/ALTERACAO_LOA.XML"
sed -i 's/attrname="LEI_Ementa" fieldtype="string" WIDTH="500"/attrname="LEI_Ementa" fieldtype="string" WIDTH="400"/' "$d/LEI.XML"
manifesto "$d"

# 3. Encoding and change-log faults: a file that declares windows-1252 and one that still
#    carries its change log (RowState).
d=examples/carga-falhas-codificacao
rm -rf "$d"
amostra --saida "$d" --exercicio 2021 --mes 03 --carga CT --registros 3 --anexos
sed -i '0,/<ROW /s//<ROW RowState="4" /' "$d/ALTERACAO_LOA.XML"
sed -i '1s/encoding="UTF-8"/encoding="windows-1252"/' "$d/DIVIDA_PUBLICA.XML"
manifesto "$d"

# 4. Attachments of the closing load of 2021: small real PDFs and RTFs, one PDF too large per page
#    for a 1 KB limit, one damaged, one not referenced, one referenced but missing, one RTF that
#    is another format under the .RTF name.
d=examples/carga-anexos
rm -rf "$d"
amostra --saida "$d" --exercicio 2021 --carga 13 --tabela LEI --registros 4 --anexos
pdf "$d/LEI_202113_00002.PDF" 3000
printf '%%PDF-1.4\nconteúdo danificado\n' > "$d/LEI_202113_00003.PDF"
rm -f "$d/LEI_202113_00004.PDF"
pdf "$d/NAO_CITADO.PDF" 0
printf 'PK\003\004 documento de outro formato\r\n' > "$d/RCI_202113_00002.RTF"
manifesto "$d"
