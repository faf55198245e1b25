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

# 5. Rule functions: the monthly load of March 2017 (when the monthly load still carried the
#    procurement tables) with the procurement, expenditure, revenue, admission, contract guarantee
#    and asset tables, and one seeded fault per rule code 001 to 050, each on a record of its own.
d=examples/carga-falhas-regras
rm -rf "$d"
falhas=()
for f in \
  002=ITEM_PROC_LICIT.PLIC_Numero@1 025=ITEM_PROC_LICIT.IPLIC_ValEstimado@2 \
  031=ITEM_PROC_LICIT.IPLIC_Descricao@3 042=ITEM_PROC_LICIT.IPLIC_PercentualCota@4 \
  012=PROC_LICIT_HOMOLOGACAO.PLICH_NumeroProcessoAdm@1 014=PROC_LICIT_HOMOLOGACAO.TJLIC_Codigo@2 \
  022=PROC_LICIT_HOMOLOGACAO.PLICH_QtdeLicitantes@3 \
  005=ITEM_PROC_LICIT_ADESAO.IPLA_DataAdesao@1 006=ITEM_PROC_LICIT_ADESAO.IPLA_CNPJOrgaoGerenciador@2 \
  028=ITEM_PROC_LICIT_ADESAO.IPLA_ValorTotal@3 \
  029=PROC_LICIT_LOTE_ITEM_HOMOLOG.PLICLOTEIH_ValorTotal@1 \
  008=ITEM_LIQUIDACAO_PROC_LICIT.ILIQPLIC_ChaveNFe@1 027=ITEM_LIQUIDACAO_PROC_LICIT.ILIQPLIC_ValorTotal@2 \
  007=EMPENHO.EMP_CEPCredor@1 013=EMPENHO.EMP_CodigoDotacao@2 023=EMPENHO.PRAT_Numero@3 \
  030=EMPENHO.SELDE_Codigo@4 047=EMPENHO.EMP_CodigoDotacao@5 048=EMPENHO.EMP_ValorDetalhado@6 \
  049=EMPENHO.EMP_SubitemDetalhamento@7 050=EMPENHO.EMP_CodigoDespesa@8 \
  004=RECEITA_ARRECADADA.REC_Mes@1 011=RECEITA_ARRECADADA.UG_Codigo@2 \
  016=RECEITA_ARRECADADA.NREC_CodigoAnterior@3 026=RECEITA_ARRECADADA.NREC_Codigo@4 \
  015=ADMISSAO_FUNCAO_PESSOAL.ADMFP_CodigoOrgaoEstadual@1 019=ADMISSAO_FUNCAO_PESSOAL.CONC_Numero@2 \
  021=ADMISSAO_FUNCAO_PESSOAL.ADMFP_PrazoContratoMeses@3 032=ADMISSAO_FUNCAO_PESSOAL.CHFPESS_Matricula@4 \
  040=ADMISSAO_FUNCAO_PESSOAL.ADMFP_LeiAutorizativa@5 \
  003=GARANTIA_CONTRATO.CAUC_DataVencimento@1 010=GARANTIA_CONTRATO.CAUC_CNPJGarantidor@2 \
  018=GARANTIA_CONTRATO.CAUC_NumeroDocumento@3 043=GARANTIA_CONTRATO.CAUC_Valor@4 \
  017=REGISTRO_BEM_PATRIMONIAL.RBP_NumeroSerie@1 020=REGISTRO_BEM_PATRIMONIAL.RBP_CNPJFornecedor@2 \
  044=REGISTRO_BEM_PATRIMONIAL.RBP_NumNF@3 \
  041=MOVIMENTACAO_BEM_PATRIMONIAL.MOV_NumNF@1 \
  024=PARTICIPACAO_PROC_LICIT_ITEM.PCPLIC_ValorCotado@1 \
  001=PESSOA.PESS_Sexo@1 009=PESSOA.PESS_Telefone@2; do
  falhas+=(--falha "regra:$f")
done
amostra --saida "$d" --exercicio 2017 --mes 03 --carga MS --registros 5 --registros-tabela EMPENHO=8 --hash \
  --tabela ITEM_PROC_LICIT,PROC_LICIT_HOMOLOGACAO,ITEM_PROC_LICIT_ADESAO,PROC_LICIT_LOTE_ITEM_HOMOLOG \
  --tabela ITEM_LIQUIDACAO_PROC_LICIT,EMPENHO,RECEITA_ARRECADADA,ADMISSAO_FUNCAO_PESSOAL,GARANTIA_CONTRATO \
  --tabela REGISTRO_BEM_PATRIMONIAL,MOVIMENTACAO_BEM_PATRIMONIAL,PARTICIPACAO_PROC_LICIT_ITEM,PESSOA \
  "${falhas[@]}"

# 6. Rule functions of the personnel, payroll, contract, agreement, procurement-by-lot, budget,
#    investment and fiscal-publication tables: the monthly load of March 2017 of a municipal
#    executive, one seeded fault per rule that can fire in such a load, each on a record of its own.
d=examples/carga-falhas-regras-pessoal-contratos
rm -rf "$d"
falhas=()
for f in \
  063=INCLUSAO_DOTACAO.INCDOT_TipoRecurso@1 072=INCLUSAO_DOTACAO.INCDOT_ValorInicial@2 \
  086=INCLUSAO_DOTACAO.INCDOT_Origem@3 165=INCLUSAO_DOTACAO.INCDOT_ValorContingenciado@4 \
  107=MOVIMENTO_ALMOXARIFADO.MVMAT_Tipo@1 151=MOVIMENTO_ALMOXARIFADO.MVMAT_Quantidade@2 \
  110=MOVIMENTO_ALMOXARIFADO.MVMAT_ValorTotal@3 \
  177=MOVIMENTO_RESTOS_PAGAR.LEI_Numero@1 \
  122=EMPENHO_COMPLEMENTO.EMP_TipoIntervencaoObra@1 123=EMPENHO_COMPLEMENTO.EMP_NumeroProcessoCompraDireta@2 \
  173=EMPENHO_COMPLEMENTO.EMP_NumeroProcessoCompraDireta@3 \
  058=TRANSFERENCIA_FINANCEIRA.TRF_TipoFiscalizadoDestino@1 091=TRANSFERENCIA_FINANCEIRA.TRF_CodigoUGDestino@2 \
  144=TRANSFERENCIA_FINANCEIRA.TRF_CodigoMunicipioIBGE@3 \
  059=CADASTRO_CREDOR.CG_CPFCNPJ@1 092=CADASTRO_CREDOR.CG_DocumentoEstrangeiro@2 164=CADASTRO_CREDOR.CG_Nome@3 \
  061=CONVENIO.CONV_CNPJConvenente@1 093=CONVENIO.CONV_ValorContrapartida@2 \
  102=CONVENIO.CONV_ParticNaoGovernamental@3 114=CONVENIO.CONV_TipoContrapartida@4 \
  136=CONVENIO.CONV_CodigoOrgaoEstadual@5 146=CONVENIO.CONV_TipoLeiAutorizativa@6 \
  147=CONVENIO.CONV_DataLeiAutorizativa@7 \
  083=PARTICIPACAO_PROC_LICIT_LOTE.PCPLICLOTE_ValorCotado@1 108=PARTICIPACAO_PROC_LICIT_LOTE.PCPLICLOTE_ValorPropostaOrig@2 \
  155=PARTICIPACAO_PROC_LICIT_LOTE.PCPLICLOTE_Percentual@3 156=PARTICIPACAO_PROC_LICIT_LOTE.PCPLICLOTE_PercPropostaOrig@4 \
  103=INVESTIMENTO_APLICACAO.INVAR_ValorOperacao@1 104=INVESTIMENTO_APLICACAO.INVAR_CNPJFundo@2 \
  157=INVESTIMENTO_APLICACAO.INVAR_PercentualTaxaAdministracao@3 \
  089=RELATORIO_INVESTIMENTOS.RAINV_NomeArqPDF@1 106=RELATORIO_INVESTIMENTOS.RAINV_PeriodoReferencia@2 \
  111=RELATORIO_INVESTIMENTOS.RAINV_Exercicio@3 \
  088=DOCUMENTO_DIVULGACAO.DD_NomeArqPDF@1 109=DOCUMENTO_DIVULGACAO.DD_MesCompetencia@2 \
  150=PUBLICACAO_LRF.LRFPA_Exercicio@1 \
  060=RESPONSAVEL_PERIODO_ADM.PESS_CPF@1 100=RESPONSAVEL_PERIODO_ADM.RESPPA_NomeArqPDFDesignacao@2 \
  101=RESPONSAVEL_PERIODO_ADM.RESPPA_NomeArqPDFDelegacao@3 \
  074=CADASTRO_SERVIDOR.PESS_NumeroRG@1 130=CADASTRO_SERVIDOR.PESS_NumeroPIS@2 \
  139=CADASTRO_SERVIDOR.SERV_Categoria@3 167=CADASTRO_SERVIDOR.PESS_CPFPai@4 170=CADASTRO_SERVIDOR.PESS_Email@5 \
  171=CADASTRO_SERVIDOR.SERV_CargaHorariaSemanal@6 174=CADASTRO_SERVIDOR.SERV_CodigoCBO@7 \
  175=CADASTRO_SERVIDOR.SERV_ContaCorrente@8 176=CADASTRO_SERVIDOR.SERV_Agencia@9 \
  125=DEPENDENTE_SERVIDOR.PD_CPF@1 163=DEPENDENTE_SERVIDOR.PD_TipoDependenciaIR@2 \
  172=DEPENDENTE_SERVIDOR.PD_NumeroCertidaoNascimento@3 \
  054=FOLHA_PAGAMENTO.FPGTO_Complementar@1 160=FOLHA_PAGAMENTO.FPGTO_ValorPessoalAtivo@2 169=FOLHA_PAGAMENTO.FPGTO_Mes@3 \
  095=FOLHA_PAGAMENTO_SERVIDOR.FPS_ValorLiquido@1 098=FOLHA_PAGAMENTO_SERVIDOR.FPS_Matricula@2 \
  099=FOLHA_PAGAMENTO_SERVIDOR.FPS_CPFCNPJConsignataria@3 116=FOLHA_PAGAMENTO_SERVIDOR.FPS_IdentificacaoBeneficiario@4 \
  105=CONTRATO.CONT_NumeroLicitacao@1 128=CONTRATO.CONT_NomeArqPDFFundamento@2 131=CONTRATO.CONT_NomeArqPDFGarantia@3 \
  135=CONTRATO.CONT_Valor@4; do
  falhas+=(--falha "regra:$f")
done
amostra --saida "$d" --exercicio 2017 --mes 03 --carga MS --registros 5 --hash \
  --registros-tabela CONVENIO=8 --registros-tabela CADASTRO_SERVIDOR=10 \
  --tabela INCLUSAO_DOTACAO,MOVIMENTO_ALMOXARIFADO,MOVIMENTO_RESTOS_PAGAR,EMPENHO_COMPLEMENTO \
  --tabela TRANSFERENCIA_FINANCEIRA,CADASTRO_CREDOR,CONVENIO,PARTICIPACAO_PROC_LICIT_LOTE \
  --tabela INVESTIMENTO_APLICACAO,RELATORIO_INVESTIMENTOS,DOCUMENTO_DIVULGACAO,PUBLICACAO_LRF \
  --tabela RESPONSAVEL_PERIODO_ADM,CADASTRO_SERVIDOR,DEPENDENTE_SERVIDOR,FOLHA_PAGAMENTO \
  --tabela FOLHA_PAGAMENTO_SERVIDOR,CONTRATO \
  "${falhas[@]}"

# 7. Rule functions of the pension benefits: the benefit load of March 2017 of a municipal pension
#    scheme, one seeded fault per rule of the benefit process, its persons and its contributions.
d=examples/carga-falhas-regras-beneficios
rm -rf "$d"
amostra --saida "$d" --exercicio 2017 --mes 03 --carga BP --fiscalizado RPPS --registros 5 --hash \
  --tabela PROC_BENEFICIO_PREVIDENCIARIO,PROC_BENEF_MEDIA_CONTRIBUTIVA,PROC_BENEFICIO_PREV_PESSOA \
  --falha regra:129=PROC_BENEFICIO_PREVIDENCIARIO.PBP_CID@1 \
  --falha regra:152=PROC_BENEFICIO_PREVIDENCIARIO.PBP_FormaCalculo@2 \
  --falha regra:159=PROC_BENEFICIO_PREVIDENCIARIO.PBP_Regra@3 \
  --falha regra:161=PROC_BENEFICIO_PREVIDENCIARIO.PBP_TipoAtoConcessao@4 \
  --falha regra:158=PROC_BENEF_MEDIA_CONTRIBUTIVA.PBMC_Competencia@1 \
  --falha regra:140=PROC_BENEFICIO_PREV_PESSOA.PESS_MatriculaBeneficiario@1 \
  --falha regra:141=PROC_BENEFICIO_PREV_PESSOA.PBPESS_CPFInstituidor@2 \
  --falha regra:143=PROC_BENEFICIO_PREV_PESSOA.PBPESS_GrauParentesco@3

# 8. Rule functions of the planning pieces: the planning load of 2017 of a municipal executive with
#    its mandatory tables, the allocations it includes, the account balances and the indicators of
#    the plan's programmes, one seeded fault per rule that depends on the planning load.
d=examples/carga-falhas-regras-planejamento
rm -rf "$d"
amostra --saida "$d" --exercicio 2017 --carga 00 --registros 5 --registros-tabela LDO_AMF_META_FISCAL=45 --hash \
  --tabela INCLUSAO_DOTACAO,SALDO_CONTA_CONTABIL,INDICADOR_PROGRAMA_PPA \
  --falha regra:056=PPA.PPA_Exercicio@1 \
  --falha regra:063=INCLUSAO_DOTACAO.INCDOT_TipoRecurso@1 \
  --falha regra:072=INCLUSAO_DOTACAO.INCDOT_ValorInicial@2 \
  --falha regra:086=INCLUSAO_DOTACAO.INCDOT_Origem@3 \
  --falha regra:126=SALDO_CONTA_CONTABIL.MCC_ValorSaldoAnterior@1 \
  --falha regra:142=INDICADOR_PROGRAMA_PPA.IND_IndiceDesejado@1

# 9. Table-level rules and the whole-file checks they call: the initial load of 2013 of a municipal
#    executive, with the goods files left out (the scenario excludes them from the validation), one
#    seeded fault per table-level rule that can fire in that load: a goods declaration, a function
#    and an organ type the executive may not send, an official's pay and the FUNDEB council left out,
#    the accounting movement's type, a group the initial load forbids, a negative movement, totals
#    that differ, balances of movable and immovable goods without their files; and the CPF of rule 200.
d=examples/carga-falhas-tabelas
rm -rf "$d"
m=MOVIMENTO_CONTA_CONTABIL_KSAQZ
amostra --saida "$d" --exercicio 2013 --carga 99 --registros 8 \
  --tabela PESSOA,RESPONSAVEL_DECLARACAO_BEM,DOTACAO,ORGAO_TIPO \
  --falha regra:200=PESSOA.PESS_CPF@2 --falha regra:301@3 --falha regra:308@2 --falha regra:309@3 \
  --falha regra:310 --falha regra:311@3 --falha "regra:311=$m.ECKSA_CODIGO@4" \
  --falha "regra:311=$m.MCC_VALORDEBITO@5" --falha "regra:311=$m.MCC_VALORCREDITO@1" \
  --falha regra:312@6 --falha regra:313@7 --falha regra:314
