// Rule function 200 (the CPF of a person who may be a minor) and the table-level rules 300 to 315,
// which run once per data file after its records: whole-file walks, codes a unit of a type may not
// send, and the checks of the budget, fiscal-target, pay and accounting-movement files.
#include "rules/regras_200_315.h"

#include <string>
#include <string_view>

#include "base/arquivos.h"
#include "base/texto.h"
#include "rules/regras_054_177.h"
#include "rules/tipos_regra.h"
#include "rules/verificacoes_arquivo.h"
#include "validators/datas_numeros.h"

namespace nevra {

namespace {

using namespace regras;

// The label under which rule 200 runs the CPF check of rule 060, so a finding raised inside
// regra060 carries that check's name rather than rule 200's.
constexpr std::string_view kRotulo060 = "Erro em --> mtdValidarFuncao060";

// 200: the CPF, unless the unit is one of Complemento and the person, under 18, has none.
void mtdValidarFuncao200(const ContextoRegra& c) {
    // An empty birth date reads as the zero date, and a text that is not a valid dd/mm/yyyy date
    // raises the conversion error out of this rule before any CPF check.
    const DataHora nascimento = comoData(c.valorDe("PESS_DataNascimento"));
    // The age is measured at the run's processing date, not at the moment the rule runs.
    const bool adulto = maiorDeIdade(nascimento, c.ambiente().vgdDataProcessamento);
    // The CPF check is skipped only when all three hold: the unit code occurs as a substring of
    // the field's Complemento list, the person is under 18, and the trimmed value is exactly "NÃO
    // POSSUI". Example: a 16-year-old of a listed unit with "NÃO POSSUI " passes untouched, while
    // the same person in an unlisted unit still has the value checked as a CPF.
    if (!ocorreEm(c.ambiente().edtCodUG, c.campo().asComplemento) || adulto ||
        aparar(c.valor()) != "NÃO POSSUI")
        c.executarRegra("060", kRotulo060, regra060);
}

// ---- gating

bool modoNouA(const ContextoTabela& c) {
    // The mode is compared as a whole string, so an empty mode or one like "NA" is neither.
    const std::string& modo = c.carga().vgsModoCarga;
    return modo == "N" || modo == "A";
}
// The reference month "99" is the initial load; the month is text, so "99" and "00" never fall in
// the monthly range "01" to "12".
bool cargaInicial(const ContextoTabela& c) {
    return c.carga().vgsMesReferencia == "99";
}
// The reference month "00" is the planning load.
bool cargaPlanejamento(const ContextoTabela& c) {
    return c.carga().vgsMesReferencia == "00";
}
// The exercise as a number, read from the environment rather than from the load's own text.
int64_t exercicio(const ContextoTabela& c) {
    return c.ambiente().exercicioInteiro();
}
// Mode N, the initial load, and the exercise up to 2014 compared as text.
bool inicialAte2014(const ContextoTabela& c) {
    // The exercise here is the load's text compared as text, so four-digit years order as numbers:
    // "2013" <= "2014" holds and "2015" does not.
    return c.carga().vgsModoCarga == "N" && cargaInicial(c) && c.carga().vgsExercicio <= "2014";
}
// Mode N or A, a unit of type "01" and the exercise 2010 or later.
bool prefeituraDesde2010(const ContextoTabela& c) {
    // Unlike inicialAte2014, this reads the exercise as an integer, so the comparison with 2010 is
    // numeric.
    return modoNouA(c) && c.carga().vgsTipoFiscalizado == "01" && exercicio(c) >= 2010;
}

// The checks that open another file of the folder leave the table's own file open again for the
// codes that follow on the same table.
class ReabrirAoSair {
  public:
    // Only the file name of the table's current file is kept, taken at construction, so the
    // destructor can tell whether a check left another file of the folder open.
    explicit ReabrirAoSair(ContextoTabela& c) : c_(c), arquivo_(c.cdsXML().arquivo().filename().string()) {}
    // The file is reopened only when a name was kept and the current name differs; an error while
    // reopening is swallowed because a destructor must not throw.
    ~ReabrirAoSair() {
        try {
            if (!arquivo_.empty() && c_.cdsXML().arquivo().filename() != arquivo_) c_.mtdAbrirXML(arquivo_);
        } catch (const std::exception&) {
            // The next file is opened by the run all the same.
        }
    }

  private:
    // The table context this guard reopens; it must outlive the guard, which the scoped uses below
    // keep.
    ContextoTabela& c_;
    // The name of the table's own file at construction; empty means nothing is reopened.
    std::string arquivo_;
};

// ---- whole-file walks

// 300: the multi-year plan's years, in the planning load.
void mtdValidarFuncao300(ContextoTabela& c) {
    // The PPA walk runs only in the planning load; other loads skip rule 300 without a finding.
    if (cargaPlanejamento(c)) mtdRetornarExercicioPPA(c);
}

// 301: a declared good has its value and acquisition date; "no goods" (code 0) has neither.
void mtdValidarFuncao301(ContextoTabela& c) {
    // The walk starts at the table's current record and ends with the cursor past the last one.
    Tabela& t = c.cdsXML();
    while (!t.fim()) {
        const LinhaTabela l = t.linhaCorrente();
        const std::string bem = l.texto("BEM_Codigo"), valor = l.texto("RDB_Valor"),
                          data = l.texto("RDB_DataAquisicao");
        // Example: code "0" with empty value and empty date passes; code "3" whose value reads as
        // zero fails; code "3" with a nonzero value and a date passes. A value that is not a
        // number raises the conversion error out of the rule.
        const bool passa = (bem == "0" && valor.empty() && data.empty()) ||
                           (bem != "0" && !valor.empty() && comoMoeda(valor) != Moeda{} && !data.empty());
        if (!passa)
            c.registrar("RESPONSAVEL_DECLARACAO_BEM.XML", "BEM_Codigo", t.numeroRegistro(),
                        "A data de aquisição (\"" + data + "\") e/ou o valor (\"" + valor +
                            "\") deve(m) ser preenchido(s) quando o campo BEM_CODIGO (\"" + bem +
                            "\") for diferente de \"0\" (nenhum bem e direito a declarar)");
        // The record number is read before advancing, so each finding points at the failing
        // record.
        t.proximo();
    }
}

// 302 and 303: one finding per record of a code only the social-security unit sends; the table is left
// filtered on that code. The line is the record's place in the file.
void registrosDoCodigo(ContextoTabela& c, std::string_view campo, std::string_view codigo,
                       std::string_view arquivo, std::string_view texto) {
    Tabela& t = c.cdsXML();
    // The filter is turned off first so every stored row is counted, even when an earlier rule
    // left a filter on.
    t.filtrar(false);
    const int coluna = t.indiceCampoObrigatorio(campo);
    for (int i = 0; i < t.quantidadeLinhasGravadas(); ++i)
        if (t.linhaGravada(i).comoTexto(coluna) == codigo) c.registrar(arquivo, campo, i + 1, texto);
    // The filter text quotes the code, e.g. PESS_TipoPrevidencia = '2'; it is turned on and the
    // cursor moved to the first record, so the table is left showing only the offending records.
    t.definirFiltro(std::string(campo) + " = '" + std::string(codigo) + "'");
    t.filtrar(true);
    t.primeiro();
}

void mtdValidarFuncao302(ContextoTabela& c) {
    // Only units of type "01" without their own social-security scheme are checked; any other unit
    // sends code "2" freely.
    if (c.carga().vgsTipoFiscalizado != "01" || c.ambiente().chkPossuiPrevidenciaPropria) return;
    registrosDoCodigo(c, "PESS_TipoPrevidencia", "2", "CARGA_HORARIA_FUNCAO_PESSOAL.XML",
                      "O campo \"PESS_TIPOPREVIDENCIA=2\" deve ser enviado apenas pela Previdência Social");
}

void mtdValidarFuncao303(ContextoTabela& c) {
    // The same gate as 302, applied to the public-debt code "12".
    if (c.carga().vgsTipoFiscalizado != "01" || c.ambiente().chkPossuiPrevidenciaPropria) return;
    registrosDoCodigo(c, "TDVPB_Codigo", "12", "DIVIDA_PUBLICA.XML",
                      "O campo \"TDVPB_CODIGO=12\" deve ser enviado apenas pela Previdência Social");
}

// ---- budget, fiscal targets and functions

void mtdValidarFuncao304(ContextoTabela& c) {
    // Only loads in mode N or A of an exercise before 2016 are checked.
    if (!modoNouA(c) || exercicio(c) >= 2016) return;
    constexpr std::string_view kTexto =
        "As anulações de dotação orçamentária, que não são oriundas de créditos adicionais (Sem DECR_NUMERO "
        "ou "
        "LEI_NUMERO), devem ser menores ou iguais as alterações do detalhamento de despesa, que não são "
        "oriundas "
        "de créditos adicionais, devido a aprovação do orçamento até o nível de modalidade de aplicação na "
        "fonte "
        "de recursos \"anulação\" (campos ALTLOA_TIPOALTERACAO=5 e ALTLOA_TIPORECURSOS=1)";
    if (!mtdVerificarAnulacoesDotacao(c))
        c.registrar("ALTERACAO_LOA.XML", "ALTLOA_VALOR/ALTLOA_TIPOALTERACAO", 0, kTexto);
    if (!mtdVerificarNumerosDecretoLei(c))
        c.registrar("ALTERACAO_LOA.XML", "ALTLOA_VALOR/ALTLOA_TIPOALTERACAO", 0, kTexto);
}

void mtdValidarFuncao305(ContextoTabela& c) {
    // Both checks below share the executive gate: mode N or A, unit type "01", exercise 2010 or
    // later.
    if (!prefeituraDesde2010(c)) return;
    constexpr std::string_view kArquivo = "LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML";
    // This verdict reads only the table's current record, not the whole file.
    if (!mtdVerificarRenunciaReceita(c))
        c.registrar(
            kArquivo, "LAMFRRAD_VALOR/LAMFRRAD_DESCRICAO", 0,
            "O conteúdo do campo LAMFRRAD_VALOR deve ser zero se o conteúdo do campo "
            "LAMFRRAD_DESCRICAO=\"SEM INFORMAÇÃO\" OU deve ser diferente de zero se o conteúdo do campo "
            "LAMFRRAD_DESCRICAO for preenchido");
    // A failure here is recorded independently of the renúncia check above, so one run of 305
    // gives up to two findings.
    if (!mtdVerificarTiposRenunciaAumento(c))
        c.registrar(
            kArquivo, "LAMFRRAD_TIPO", 0,
            "É obrigatório enviar pelo menos um registro para tipo \"1-Renúncia de receita\" e para tipo "
            "\"2-Aumento de despesa obrigatória de caráter continuado\"");
}

void mtdValidarFuncao306(ContextoTabela& c) {
    // The finding is recorded only when the gate holds and the verdict on the current record is
    // false.
    if (!prefeituraDesde2010(c) || mtdVerificarPassivoRisco(c)) return;
    c.registrar(
        "LDO_ARF_PASSIVO_RISCOS.XML", "LARFPR_VALOR/LARFPR_DESCRICAOPASSIVO", 0,
        "O conteúdo do campo LARFPR_VALOR deve ser zero se o conteúdo do campo "
        "LARFPR_DESCRICAOPASSIVO=\"NADA CONSTA\" OU deve ser diferente de zero se o conteúdo do campo "
        "LARFPR_DESCRICAOPASSIVO for preenchido");
}

void mtdValidarFuncao307(ContextoTabela& c) {
    // The verdict needs every pair of meta type 1 to 5 and value type 1 to 9 to appear somewhere
    // in the file.
    if (!prefeituraDesde2010(c) || mtdVerificarMetasFiscais(c)) return;
    c.registrar("LDO_AMF_META_FISCAL.XML", "TMF_Codigo/LAMFRRAD_Valor", 0,
                "É obrigatório enviar um registro para cada tipo de meta fiscal da tabela interna "
                "TIPO_META_FISCAL, bem como os valores correntes e constantes da meta do exercício e dos 2 "
                "subsequentes e os valores fixados nos 3 exercícios anteriores, conforme a tabela interna "
                "TIPO_VALOR_META_FISCAL.");
}

// 308 and 309: a code the executive may not send; the cursor is left on the record found.
void codigoVedado(ContextoTabela& c, std::string_view campo, std::string_view primeiro,
                  std::string_view segundo, std::string_view arquivo, std::string_view texto) {
    Tabela& t = c.cdsXML();
    if (t.localizar(campo, primeiro) || t.localizar(campo, segundo)) c.registrar(arquivo, campo, 0, texto);
}

void mtdValidarFuncao308(ContextoTabela& c) {
    // Functions "01" and "09" are barred for the executive from 2010.
    if (!prefeituraDesde2010(c)) return;
    codigoVedado(
        c, "FN_CODIGO", "01", "09", "DOTACAO.XML",
        "A \"Prefeitura\" não pode enviar a função \"01-Legislativa\" nem \"09-Previdência Municipal\" "
        "na tabela DOTACAO");
}

void mtdValidarFuncao309(ContextoTabela& c) {
    // Organ types "24" and "27" are barred under the same gate as 308.
    if (!prefeituraDesde2010(c)) return;
    codigoVedado(c, "ORG_Tipo", "24", "27", "ORGAO_TIPO.XML",
                 "A \"Prefeitura\" não pode enviar o tipo do órgão \"24-Legislativa\" nem \"27-Previdência "
                 "Municipal\" na tabela ORGAO_TIPO");
}

// 310: the pay of the officials in charge, in the initial load up to 2014.
void mtdValidarFuncao310(ContextoTabela& c) {
    // Only mode N, the initial load and an exercise up to "2014" are checked.
    if (!inicialAte2014(c)) return;
    bool confere;
    {
        // The inner block ends the guard before the finding below is recorded, so the table's own
        // file is open again when registrar runs.
        ReabrirAoSair reabrir(c);
        confere = mtdVerificarRemuneracaoResponsaveis(c, "REMUNERACAO_RESPONSAVEL.XML");
    }
    // A file that cannot be opened also counts as a failed check, since the verdict turns any
    // failure into false.
    if (!confere)
        c.registrar("REMUNERACAO_RESPONSAVEL.XML", "TResp_codigo", 0,
                    "É obrigatório o envio da remuneração de todos responsáveis da Unidade Gestora");
}

// ---- the accounting movement

void mtdValidarFuncao311(ContextoTabela& c) {
    if (!modoNouA(c)) return;
    constexpr std::string_view kArquivo = "MOVIMENTO_CONTA_CONTABIL_KSAQZ.XML";
    const std::string& mes = c.carga().vgsMesReferencia;
    const std::string& textoExercicio = c.carga().vgsExercicio;
    const int64_t e = exercicio(c);
    const auto achado = [&](std::string_view campo, std::string_view texto) {
        c.registrar(kArquivo, campo, 0, texto);
    };

    // The message depends on the month: "00" or "99" expect type 1, "01" to "11" expect type 2;
    // month "12" gets no message here, because the check below covers it.
    if (!mtdVerificarTipoMovimentoContabil(c, mes)) {
        if (mes == "00" || mes == "99")
            achado("TMC_CODIGO", "É permitido receber apenas o tipo \"1-Abertura de Exercício\" nesta carga");
        else if (mes >= "01" && mes <= "11")
            achado("TMC_CODIGO", "É permitido receber apenas o tipo \"2-Movimento Mensal\" nesta carga");
    }
    // Example: month "12" of 2019 requires both type 2 and type 3 somewhere in the file; from 2020
    // no closing type is required.
    if (mes == "12" && e < 2020 && !mtdVerificarMovimentoEncerramento(c))
        achado("TMC_CODIGO",
               "É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento do Exercício\" para "
               "esta carga");

    // Each later step runs only while the run is not cancelled, so a cancel stops the rule between
    // steps.
    if (c.cancelado()) return;
    // The value checks are skipped only for a planning load (month "00") of an exercise before
    // 2008.
    if (e >= 2008 || mes != "00") {
        const LinhaTabela atual = c.cdsXML().linhaCorrente();
        // Both texts of the current record must be decimals of 14 digits with 2 decimals before
        // the whole-file debit and credit checks run.
        if (mtdVerificarDecimal(atual.texto("MCC_VALORDEBITO"), 14, 2) &&
            mtdVerificarDecimal(atual.texto("MCC_VALORCREDITO"), 14, 2)) {
            mtdVerificarValorDebitoECredito(c, kArquivo);
            mtdVerificarValorMovimento(c, kArquivo);
        }
    }

    if (c.cancelado()) return;
    // The required account depends on the exercise text: above "2014" it is 45112000000, otherwise
    // 61210000000.
    if (!mtdVerificarTransferenciaRecebida(c))
        achado("ECKSA_CODIGO",
               textoExercicio > "2014"
                   ? "É obrigatório o envio da \"Transferência Financeira Recebida\" (conta 45112000000)"
                   : "É obrigatório o envio da \"Transferência Financeira Recebida\" (conta 61210000000)");

    if (c.cancelado()) return;
    if (!mtdVerificarTransferenciaConcedida(c))
        achado("ECKSA_CODIGO", textoExercicio > "2014"
                                   ? "A \"Prefeitura\" está obrigada a informar a \"Transferência Financeira "
                                     "Concedida\" (conta 35112000000)"
                                   : "A \"Prefeitura\" está obrigada a informar a \"Transferência Financeira "
                                     "Concedida\" (conta 51210000000)");

    if (c.cancelado()) return;
    // Before 2008 only the initial load checks balances; from 2008 the initial load checks the
    // opening accounts and the planning load the budget accounts, while monthly loads run neither.
    if (e < 2008) {
        if (cargaInicial(c)) mtdVerificarSaldoConta(c);
    } else if (cargaInicial(c)) {
        mtdVerificarContaSaldoInicial(c);
    } else if (cargaPlanejamento(c)) {
        mtdVerificarContaOrcamentaria(c);
    }
}

// 312 and 313: without the goods file, the accounts of those goods must carry no balance.
void mtdValidarFuncao312(ContextoTabela& c) {
    // The balance check runs only when BENS_MOVEIS.XML is absent from the folder of the load.
    if (inicialAte2014(c) && !arquivoExiste(c.pasta(), "BENS_MOVEIS.XML"))
        mtdVerificarObrigatoriedadeBensMoveis(c);
}

void mtdValidarFuncao313(ContextoTabela& c) {
    // The same test for BENS_IMOVEIS.XML and its own accounts.
    if (inicialAte2014(c) && !arquivoExiste(c.pasta(), "BENS_IMOVEIS.XML"))
        mtdVerificarObrigatoriedadeBensImoveis(c);
}

// 314 and 315: the councils of an executive, the municipalities of a consortium.
void mtdValidarFuncao314(ContextoTabela& c) {
    // Only units of type "01" in an initial load up to "2014" are checked.
    if (!inicialAte2014(c) || c.carga().vgsTipoFiscalizado != "01") return;
    // The guard lives to the end of the function, so the table's own file is reopened after the
    // council check returns or throws.
    ReabrirAoSair reabrir(c);
    mtdVerificarObrigatoriedadeFUNDEB(c, "CONSELHO_MUNICIPAL");
}

void mtdValidarFuncao315(ContextoTabela& c) {
    // Only units of type "10" in an initial load up to "2014" are checked.
    if (!inicialAte2014(c) || c.carga().vgsTipoFiscalizado != "10") return;
    ReabrirAoSair reabrir(c);
    mtdVerificarMunicipiosConsorcio(c, "CONSORCIO_MUNICIPIOS_INICIO");
}

// The entry of 200 gives only the second member, a field rule; each table rule leaves that member
// null and gives its function as the third.
constexpr EntradaRegra kRegras[] = {
    {"200", mtdValidarFuncao200},          {"300", nullptr, mtdValidarFuncao300},
    {"301", nullptr, mtdValidarFuncao301}, {"302", nullptr, mtdValidarFuncao302},
    {"303", nullptr, mtdValidarFuncao303}, {"304", nullptr, mtdValidarFuncao304},
    {"305", nullptr, mtdValidarFuncao305}, {"306", nullptr, mtdValidarFuncao306},
    {"307", nullptr, mtdValidarFuncao307}, {"308", nullptr, mtdValidarFuncao308},
    {"309", nullptr, mtdValidarFuncao309}, {"310", nullptr, mtdValidarFuncao310},
    {"311", nullptr, mtdValidarFuncao311}, {"312", nullptr, mtdValidarFuncao312},
    {"313", nullptr, mtdValidarFuncao313}, {"314", nullptr, mtdValidarFuncao314},
    {"315", nullptr, mtdValidarFuncao315},
};

}  // namespace

// The span views the file's constant array, so it stays valid for the whole program.
std::span<const EntradaRegra> regras200a315() {
    return kRegras;
}

}  // namespace nevra
