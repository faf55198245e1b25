// The submission package over a validated load: the control file's plain lines, the proposed name,
// the archive's entries, and the refusals (files changed after the run, a wrong unit code, a
// destination that is one of the load's files).
#include <gtest/gtest.h>

#include "base/arquivos.h"
#include "comum/carga_teste.h"
#include "package/leitura_zip.h"
#include "package/pacote.h"
#include "rulebase/cifra.h"

namespace nevra::teste {
namespace {

namespace fs = std::filesystem;

// The control lines come in a fixed order: program version after "v", rules version after "vr",
// sphere, own pension, audited type, load as month/exercise and type, PDF validation, page size,
// XML count, PDF count, then one "name;hash" line per data file. For 2016 no RTF line is written.
// With attachments off, the PDF count is 0 even though quantidadePDF is 2.
TEST(ControleDoPacote, LinhasPlanasPorExercicioEAnexos) {
    DadosControle d;
    d.versaoPrograma = "2.1.0.0";
    d.versaoRegras = "2026.12.1";
    d.previdenciaPropria = false;
    d.tipoFiscalizado = "01";
    d.tipoCarga = "MS";
    d.exercicio = "2016";
    d.mes = "03";
    // The page size is copied as given, leading blank included, so its line reads "TMNPDF =  768"
    // with two spaces.
    d.tamanhoPagina = " 768";
    d.arquivos = {{"CONTRATO.XML", "0123456789ABCDEF0123456789ABCDEF"},
                  {"LEI.XML", "FEDCBA98765432100123456789ABCDEF"}};
    d.quantidadePDF = 2;
    d.quantidadeRTF = 1;
    EXPECT_EQ(linhasControle(d),
              (std::vector<std::string>{"v2.1.0.0", "vr2026.12.1", "ESFERA = M", "PREVID = N", "FISCAL = 01",
                                        "CARGA_ = 03/2016 MS", "VLDPDF = N", "TMNPDF =  768", "QTDXML = 2",
                                        "QTDPDF = 0", "CONTRATO.XML;0123456789ABCDEF0123456789ABCDEF",
                                        "LEI.XML;FEDCBA98765432100123456789ABCDEF"}));
    // From 2017 the RTF count is written, 0 when no attachment is packed.
    d.exercicio = "2017";
    // From 2017 there are thirteen lines: the twelve above plus QTDRTF at index 10, right after
    // QTDPDF, which pushes the file lines down by one.
    auto l = linhasControle(d);
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[9], "QTDPDF = 0");
    EXPECT_EQ(l[10], "QTDRTF = 0");
    // With attachments on, VLDPDF becomes S and the counts come from quantidadePDF and
    // quantidadeRTF. A non-municipal sphere writes E instead of M.
    d.anexos = true;
    d.esferaMunicipal = false;
    l = linhasControle(d);
    EXPECT_EQ(l[2], "ESFERA = E");
    EXPECT_EQ(l[6], "VLDPDF = S");
    EXPECT_EQ(l[9], "QTDPDF = 2");
    EXPECT_EQ(l[10], "QTDRTF = 1");
}

// Each of the three panel choices gets a single item, and that item is selected. An empty month
// leaves the month choice unselected (index -1), as a load without a month has.
Sessao& sessaoComCarga(Sessao& s, const std::string& tipo, const std::string& exercicio,
                       const std::string& mes) {
    s.painel.cbxTipoCargaCompleta.itens = {{"carga", tipo}};
    s.painel.cbxTipoCargaCompleta.indice = 0;
    s.painel.cbxExercicio.itens = {{exercicio, exercicio}};
    s.painel.cbxExercicio.indice = 0;
    s.painel.cbxMesReferencia.itens = {{"mês", mes}};
    s.painel.cbxMesReferencia.indice = mes.empty() ? -1 : 0;
    return s;
}

// The proposed name is unit code, type, exercise, the month when one is selected, and ".ZIP"; EP
// and XX propose only ".ZIP". In the control's load text, monthless types put their own code where
// the month goes ("99/2015 99"). XX ignores the month it was given and leaves that place empty.
TEST(ControleDoPacote, NomePropostoETextoDaCarga) {
    struct Caso {
        const char *tipo, *exercicio, *mes, *nome, *carga;
    };
    const Caso casos[] = {
        {"MS", "2015", "03", "1234567MS201503.ZIP", "03/2015 MS"},
        {"99", "2015", "", "1234567992015.ZIP", "99/2015 99"},
        {"00", "2021", "", "1234567002021.ZIP", "00/2021 00"},
        {"22", "2021", "", "1234567222021.ZIP", "22/2021 22"},
        {"BP", "2021", "12", "1234567BP202112.ZIP", "12/2021 BP"},
        {"PA", "2020", "06", "1234567PA202006.ZIP", "06/2020 PA"},
        {"EP", "2021", "05", ".ZIP", "05/2021 EP"},
        {"XX", "2021", "05", ".ZIP", "/2021 XX"},
    };
    for (const Caso& c : casos) {
        PortaGravadora porta;
        Sessao s(porta);
        EXPECT_EQ(mtdNomeArquivoZIP(sessaoComCarga(s, c.tipo, c.exercicio, c.mes), "1234567"), c.nome)
            << c.tipo;
        EXPECT_EQ(textoCargaControle(c.tipo, c.exercicio, c.mes), c.carga) << c.tipo;
    }
}

// Only the last path component is uppercased, accented letter included; the folders keep their
// case and blanks.
TEST(ControleDoPacote, SoONomeDoArquivoVaiParaMaiusculas) {
    EXPECT_EQ(caminhoDoPacote("/tmp/Minha Pasta/carga/pacote março.zip"),
              fs::path("/tmp/Minha Pasta/carga/PACOTE MARÇO.ZIP"));
}

// The lines are encrypted one by one and joined with CRLF, then the whole text is converted to
// code page 1252. decifrarLinhas must still return the same lines, accents included.
TEST(ControleDoPacote, DecifrarLinhasDeUmArquivoCifrado) {
    const std::vector<std::string> planas{"v2.1.0.0", "TMNPDF =  768", "AÇÃO.XML;ABC"};
    std::string arquivo;
    for (const auto& l : planas) arquivo += mtdCriptografar("C", l) + "\r\n";
    EXPECT_EQ(decifrarLinhas(utf8ParaCp1252(arquivo)), planas);
}

// A complete load of 2021 (CT, March) with its manifest, validated green.
class PacoteDeCargaVerde : public ::testing::Test {
  protected:
    CargaTeste c{"2021", "CT", "03"};
    PastaTemporaria saida{"nevra-pacote"};

    // The load must validate with no findings and leave the ZIP button enabled. The messages are
    // then cleared so each test sees only its own. The save dialog answers saida/pacote.zip, which
    // caminhoDoPacote turns into the PACOTE.ZIP that pacote() names.
    void SetUp() override {
        c.escreverObrigatorias();
        c.escreverManifesto();
        ASSERT_TRUE(c.validar().empty());
        ASSERT_TRUE(c.s.tela.ativo(Controle::btnGerarZIP));
        c.porta.mensagens.clear();
        c.porta.arquivoEscolhido = saida / "pacote.zip";
    }
    fs::path pacote() const { return saida / "PACOTE.ZIP"; }
    // The control file is written into the load's folder, not the output folder.
    bool temControle() const { return arquivoExiste(c.pasta, kArquivoControle); }
    std::vector<std::string> linhasDoControle() const {
        return decifrarLinhas(lerArquivo(c.pasta / kArquivoControle).value_or(""));
    }
};

TEST_F(PacoteDeCargaVerde, GeraControleEArquivoComAsEntradasEmOrdem) {
    // The blanks around the code are trimmed before the name is proposed, and the trimmed code is
    // stored back in the panel.
    c.s.painel.edtCodUG = " 1234567 ";
    const Resultado r = btnGerarZIPClick(c.s);
    ASSERT_TRUE(r.ok()) << r.mensagem;

    ASSERT_EQ(c.porta.pedidosArquivo.size(), 1u);
    const PedidoArquivo& p = c.porta.pedidosArquivo[0];
    EXPECT_EQ(p.titulo, "Salvar arquivo...");
    EXPECT_EQ(p.filtro, "Arquivos ZIP|*.ZIP");
    EXPECT_EQ(p.extensao, "ZIP");
    EXPECT_EQ(p.nomeInicial, "1234567CT202103.ZIP");
    EXPECT_EQ(c.s.painel.edtCodUG, "1234567");

    // The control file first, then the data files in the order of the run's list.
    std::vector<std::string> esperados{kArquivoControle};
    for (const auto& nome : c.s.ListaArqXML) esperados.push_back(nome);
    const auto entradas = lerZip(pacote());
    EXPECT_EQ(nomesZip(pacote()), esperados);
    ASSERT_FALSE(entradas.empty());
    // The packed control entry is byte for byte the encrypted file on disk, and each data entry
    // matches its file in the load folder.
    EXPECT_EQ(entradas[0].conteudo, lerArquivo(c.pasta / kArquivoControle).value_or("?"));
    for (size_t i = 1; i < entradas.size(); ++i)
        EXPECT_EQ(entradas[i].conteudo, lerArquivo(c.pasta / entradas[i].nomeBruto).value_or("?"));

    const auto linhas = linhasDoControle();
    // A 2021 load has eleven fixed lines, QTDRTF being index 10, so the first "name;hash" line is
    // at index 11, in the run's list order.
    ASSERT_EQ(linhas.size(), 11 + c.s.ListaArqXML.size());
    EXPECT_EQ(linhas[0], "v" + c.s.vgsVersaoPrograma);
    EXPECT_EQ(linhas[1], "vr2026.12.1");
    EXPECT_EQ(linhas[5], "CARGA_ = 03/2021 CT");
    EXPECT_EQ(linhas[8], "QTDXML = " + std::to_string(c.s.ListaArqXML.size()));
    for (size_t i = 0; i < c.s.ListaArqXML.size(); ++i)
        EXPECT_EQ(linhas[11 + i], c.s.ListaArqXML[i] + ";" + *md5Arquivo(c.pasta / c.s.ListaArqXML[i]));

    // On success an information message names the archive, the progress window is shown and then
    // closed, and the ZIP button ends disabled with the wait cursor off.
    ASSERT_FALSE(c.porta.mensagens.empty());
    EXPECT_EQ(c.porta.mensagens.back().texto, "Arquivo ZIP gerado com sucesso:\r" + pacote().string());
    EXPECT_EQ(c.porta.mensagens.back().tipo, mtInformacao);
    EXPECT_EQ(c.porta.progresso.front(), "mostrar:Gerando arquivo ZIP...");
    EXPECT_EQ(c.porta.progresso.back(), "fechar");
    EXPECT_FALSE(c.s.tela.ativo(Controle::btnGerarZIP));
    EXPECT_FALSE(c.s.tela.cursorEspera);
}

// The exclusion list holds a table name without its four-character extension. That table's file
// must be missing from the archive and from the control lines, and the XML count drops by one.
// Attachments are appended after the data files only when the PDF option is on.
TEST_F(PacoteDeCargaVerde, TabelaExcluidaEAnexosSegundoAOpcao) {
    ASSERT_GE(c.s.ListaArqXML.size(), 2u);
    const std::string excluida = c.s.ListaArqXML[0];
    // The attachments the records named (files the run saw).
    for (const char* nome : {"LEI_1.PDF", "LEI_1.RTF"}) c.escrever(nome, "anexo");
    // The load is validated again so the run sees the two attachment files just written.
    ASSERT_TRUE(c.validar().empty());
    c.s.lstTabelasExcecao = {excluida.substr(0, excluida.size() - 4)};
    c.s.ListaArqPDF = {"LEI_1.PDF"};
    c.s.ListaArqRTF = {"LEI_1.RTF"};

    // The same load is packed twice, once with each option value, and the second pass overwrites
    // PACOTE.ZIP.
    for (const bool anexos : {false, true}) {
        c.s.painel.chkValidarPDFnaCargaCompleta = anexos;
        ASSERT_TRUE(btnGerarZIPClick(c.s).ok());
        const auto nomes = nomesZip(pacote());
        EXPECT_EQ(std::count(nomes.begin(), nomes.end(), excluida), 0);
        EXPECT_EQ(nomes.size(), c.s.ListaArqXML.size() + (anexos ? 2 : 0));
        if (anexos) {
            EXPECT_EQ(std::vector<std::string>(nomes.end() - 2, nomes.end()),
                      (std::vector<std::string>{"LEI_1.PDF", "LEI_1.RTF"}));
        }
        const auto linhas = linhasDoControle();
        EXPECT_EQ(linhas[6], anexos ? "VLDPDF = S" : "VLDPDF = N");
        EXPECT_EQ(linhas[8], "QTDXML = " + std::to_string(c.s.ListaArqXML.size() - 1));
        EXPECT_EQ(linhas[9], anexos ? "QTDPDF = 1" : "QTDPDF = 0");
        EXPECT_EQ(linhas[10], anexos ? "QTDRTF = 1" : "QTDRTF = 0");
        // rfind with position 0 checks that no control line starts with the excluded file's name
        // followed by ";".
        for (const auto& l : linhas) EXPECT_NE(l.rfind(excluida + ";", 0), 0u) << l;
    }
}

// A data file edited after the run is not packed, whether the manifest catches it (a finding) or
// only the size and time the run saw.
TEST_F(PacoteDeCargaVerde, ArquivoAlteradoAposAValidacaoRecusaOPacote) {
    // A blank appended to the last data file changes it after the run. With the manifest check on,
    // one finding names the file. With it off, the refusal still happens but gives no text. Either
    // way no dialog is opened and neither control nor archive is written.
    for (const bool manifesto : {true, false}) {
        c.s.painel.chkValidarHASH = manifesto;
        const std::string alvo = c.s.ListaArqXML.back();
        c.escrever(alvo, lerArquivo(c.pasta / alvo).value_or("") + " ");
        const Resultado r = btnGerarZIPClick(c.s);
        EXPECT_EQ(r.estado, Resultado::Estado::Reprovado);
        EXPECT_EQ(c.resultado(), kModificadosAposValidacao);
        EXPECT_EQ(c.s.tela.corOperacao, CorOperacao::Vermelho);
        const auto textos = c.textos();
        EXPECT_EQ(textos.size(), manifesto ? 1u : 0u);
        if (manifesto && !textos.empty()) {
            EXPECT_EQ(textos[0], "O código HASH do arquivo \"" + alvo + "\" não confere");
        }
        EXPECT_TRUE(c.porta.pedidosArquivo.empty());
        EXPECT_FALSE(temControle());
        EXPECT_FALSE(fs::exists(pacote()));
        // The findings are cleared so the second pass starts fresh, and there the same file gets a
        // second blank.
        mtdLimparErros(c.s);
    }
}

// Once trimmed, "12345" has five characters where seven are required. The result is a warning,
// focus on the code field and the trimmed value kept in the panel. Nothing is written, and the
// button stays enabled.
TEST_F(PacoteDeCargaVerde, CodigoKsaDeTamanhoErradoAvisaEFocaSemGravar) {
    c.s.painel.edtCodUG = " 12345 ";
    const Resultado r = btnGerarZIPClick(c.s);
    EXPECT_EQ(r.estado, Resultado::Estado::Falha);
    ASSERT_EQ(c.porta.mensagens.size(), 1u);
    EXPECT_EQ(c.porta.mensagens[0].texto,
              "O código KSA informado (\"12345\") deve conter 7 caracteres, verifique!");
    EXPECT_EQ(c.porta.mensagens[0].tipo, mtAtencao);
    EXPECT_EQ(c.porta.focos, std::vector<Controle>{Controle::edtCodUG});
    EXPECT_EQ(c.s.painel.edtCodUG, "12345");
    EXPECT_TRUE(c.porta.pedidosArquivo.empty());
    EXPECT_FALSE(temControle());
    EXPECT_TRUE(c.s.tela.ativo(Controle::btnGerarZIP));
}

// With no unit code the dialog starts at the load folder rather than a proposed name. Since the
// dialog returns no file, the result is Cancelado, with no control file and no message.
TEST_F(PacoteDeCargaVerde, SemCodigoPropoeAPastaECancelarNaoGravaNada) {
    c.porta.arquivoEscolhido.reset();
    const Resultado r = btnGerarZIPClick(c.s);
    EXPECT_EQ(r.estado, Resultado::Estado::Cancelado);
    ASSERT_EQ(c.porta.pedidosArquivo.size(), 1u);
    EXPECT_EQ(c.porta.pedidosArquivo[0].nomeInicial, c.pasta.string());
    EXPECT_FALSE(temControle());
    EXPECT_TRUE(c.porta.mensagens.empty());
    EXPECT_TRUE(c.s.tela.ativo(Controle::btnGerarZIP));
}

// A name typed over a data file of the load would replace it with the archive: refused, and the
// file is kept as it was.
TEST_F(PacoteDeCargaVerde, DestinoQueEUmArquivoDaCargaNaoOSubstitui) {
    // The destination is a load data file spelled in lowercase inside the load folder; it must be
    // refused, and the file's bytes stay unchanged.
    const std::string alvo = c.s.ListaArqXML[0];
    const std::string antes = lerArquivo(c.pasta / alvo).value_or("");
    c.porta.arquivoEscolhido = c.pasta / minusculas(alvo);
    const Resultado r = btnGerarZIPClick(c.s);
    EXPECT_EQ(r.estado, Resultado::Estado::Falha);
    ASSERT_FALSE(c.porta.mensagens.empty());
    EXPECT_EQ(c.porta.mensagens.back().tipo, mtErro);
    EXPECT_EQ(c.porta.mensagens.back().texto.rfind("Ocorreu um erro na geração do arquivo ZIP:\r", 0), 0u);
    EXPECT_EQ(lerArquivo(c.pasta / alvo).value_or(""), antes);
    // Unlike the cancel and wrong-code cases, this failure closes the progress window and leaves
    // the ZIP button disabled.
    EXPECT_EQ(c.porta.progresso.back(), "fechar");
    EXPECT_FALSE(c.s.tela.ativo(Controle::btnGerarZIP));
}

}  // namespace
}  // namespace nevra::teste
