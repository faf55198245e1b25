/*
 * Builds the submission package from the processing folder of a Sessao. btnGerarZIPClick drives
 * it: it re-checks the manifest and the size and modification stamps the run recorded, then trims
 * and checks the unit code and asks for a save path. Next it writes the enciphered control file
 * into the folder with gerarControle. It then hands the control bytes and every packed file to
 * gravarArquivoZip, whose final check repeats the stamp comparison before the archive takes its
 * place. The control file's lines come from a DadosControle, filled from the panel and from a
 * digest per data file, through linhasControle.
 */
#include "package/pacote.h"

#include <optional>

#include "base/arquivos.h"
#include "base/texto.h"
#include "engine/hash.h"
#include "engine/parametros.h"
#include "engine/validacao.h"
#include "package/arquivo_zip.h"
#include "rulebase/cifra.h"

namespace nevra {

namespace fs = std::filesystem;

namespace {

bool ocorreEm(std::string_view grupo, std::string_view valor) {
    // An empty value is refused before the substring search, so an unset combo box matches no
    // group; "13" matches "00|13|99".
    return !valor.empty() && contem(grupo, valor);
}

bool anexosNoPacote(const Sessao& s) {
    return s.painel.chkValidarPDFnaCargaCompleta;
}

// A data file is left out of the package when its table is on the exception list.
bool excluido(const Sessao& s, const std::string& arquivo) {
    // The last four characters are dropped and the rest upper-cased, so "empenho.xml" is checked
    // as "EMPENHO". A name under four characters is checked as "".
    const std::string tabela = maiusculas(arquivo.size() >= 4 ? arquivo.substr(0, arquivo.size() - 4) : "");
    return listaContem(s.lstTabelasExcecao, tabela);
}

std::vector<std::string> xmlsDoPacote(const Sessao& s) {
    std::vector<std::string> r;
    for (const std::string& nome : s.ListaArqXML)
        if (!excluido(s, nome)) r.push_back(nome);
    return r;
}

// A file of the package whose size or modification time is not what the run saw as it started (or
// that is gone): its name, else "".
std::string arquivoAlterado(const Sessao& s, const fs::path& pasta, const std::vector<std::string>& nomes) {
    for (const std::string& nome : nomes) {
        // resolverSemCaixa finds the file whatever its letter case; the stamp is then looked up
        // under the name found on disk, not under the listed one.
        const auto caminho = resolverSemCaixa(pasta, nome);
        if (!caminho) return nome;
        const auto visto = s.carimbosDaExecucao.find(caminho->filename().string());
        // A missing stamp, a stamp recorded for an absent file, or a different stamp each count as
        // changed; the first such name is returned.
        if (visto == s.carimbosDaExecucao.end() || !visto->second.existe ||
            carimboArquivo(*caminho) != visto->second)
            return nome;
    }
    return {};
}

// The enciphered control file's bytes (Windows-1252, CR LF). Throws when a data file is unreadable.
std::string conteudoControle(Sessao& s, const fs::path& pasta) {
    const PainelParametros& p = s.painel;
    DadosControle d;
    d.versaoPrograma = s.vgsVersaoPrograma;
    d.versaoRegras = s.vgsVersaoRegras;
    d.esferaMunicipal = p.esferaMunicipal;
    d.previdenciaPropria = p.chkPossuiPrevidenciaPropria;
    d.tipoFiscalizado = p.cbxTipoFiscalizado.valor();
    d.tipoCarga = p.cbxTipoCargaCompleta.valor();
    d.exercicio = p.cbxExercicio.legenda();
    d.mes = p.cbxMesReferencia.valor();
    d.anexos = anexosNoPacote(s);
    d.tamanhoPagina = p.edtTamanhoPagPDF;
    for (const std::string& nome : xmlsDoPacote(s)) {
        const auto caminho = resolverSemCaixa(pasta, nome);
        // An unresolved name still gets a digest attempt at pasta/nome, and that is where an
        // unreadable file throws.
        d.arquivos.emplace_back(nome, resumoDoArquivo(s, caminho ? *caminho : pasta / nome));
    }
    // Without attachments both counts are zero, whatever the lists hold.
    d.quantidadePDF = d.anexos ? s.ListaArqPDF.size() : 0;
    d.quantidadeRTF = d.anexos ? s.ListaArqRTF.size() : 0;
    std::string conteudo;
    // Each line is enciphered on its own and ends in CR LF; the whole text is converted to
    // Windows-1252 once, at the end.
    for (const std::string& linha : linhasControle(d)) conteudo += mtdCriptografar("C", linha) + "\r\n";
    return utf8ParaCp1252(conteudo);
}

// Writes the control file; its bytes, or nothing after the error dialog.
std::optional<std::string> gerarControle(Sessao& s, const fs::path& pasta) {
    std::optional<std::string> gravado;
    // armadilhaComMensagem turns an exception into the error dialog. gravado is set only as the
    // last step, so any throw leaves it empty.
    armadilhaComMensagem(s, kErroGeracaoZip, [&] {
        std::string conteudo = conteudoControle(s, pasta);
        // A leftover control file written in another letter case is the same file to the users.
        const auto existente = resolverSemCaixa(pasta, kArquivoControle);
        const fs::path destino = existente ? *existente : pasta / kArquivoControle;
        std::string erro;
        // gravarArquivoAtomico's error text goes into the exception, so the dialog shows both the
        // path and the cause.
        if (!gravarArquivoAtomico(destino, conteudo, &erro))
            throw std::runtime_error("Não foi possível gravar o arquivo \"" + destino.string() +
                                     "\": " + erro);
        gravado = std::move(conteudo);
    });
    return gravado;
}

void removerControle(const fs::path& pasta) {
    // A missing control file is no error, and removal errors are ignored.
    if (const auto controle = resolverSemCaixa(pasta, kArquivoControle)) {
        std::error_code ec;
        fs::remove(*controle, ec);
    }
}

// The destination must not be one of the files it packs (a name typed over a data file would
// replace that file with the archive).
std::string destinoInvalido(const fs::path& destino, const fs::path& pasta,
                            const std::vector<std::string>& nomes) {
    std::error_code ec;
    // A folder is refused outright, before any comparison with the packed files.
    if (fs::is_directory(destino, ec)) return "\"" + destino.string() + "\" é uma pasta";
    // A destination that does not exist yet cannot be any of the packed files.
    if (!fs::exists(destino, ec)) return {};
    std::vector<std::string> todos = nomes;
    // The control file is rewritten just before packing, so it is guarded like the data files.
    todos.push_back(kArquivoControle);
    for (const std::string& nome : todos) {
        const auto caminho = resolverSemCaixa(pasta, nome);
        // fs::equivalent catches the same file reached under another name or letter case. An error
        // in the comparison counts as not equivalent.
        if (caminho && fs::equivalent(*caminho, destino, ec))
            return "o arquivo \"" + destino.string() +
                   "\" faz parte da carga e não pode ser substituído pelo pacote";
    }
    return {};
}

Resultado recusarAlterados(Sessao& s) {
    // Shows the text in red as the current operation and gives Reprovado with the same text.
    s.definirOperacao(kModificadosAposValidacao, CorOperacao::Vermelho);
    return Resultado::reprovado(kModificadosAposValidacao);
}

}  // namespace

std::string textoCargaControle(std::string_view tipoCarga, std::string_view exercicio, std::string_view mes) {
    std::string periodo;
    // The types in the first two groups are their own period and the next groups use the month;
    // any other type gets an empty period. For example, "MS", "2015", "03" gives "03/2015 MS",
    // "99" gives "99/2015 99" and "XX" gives "/2015 XX".
    if (ocorreEm("00|13|99", tipoCarga) || ocorreEm("20|21|22|23|24", tipoCarga))
        periodo = tipoCarga;
    else if (ocorreEm("MS|CT|FP|CC|PA", tipoCarga) || ocorreEm("BP|CP|PL|EP", tipoCarga))
        periodo = mes;
    return periodo + "/" + std::string(exercicio) + " " + std::string(tipoCarga);
}

std::vector<std::string> linhasControle(const DadosControle& d) {
    std::vector<std::string> r{
        "v" + d.versaoPrograma,
        "vr" + d.versaoRegras,
        std::string("ESFERA = ") + (d.esferaMunicipal ? "M" : "E"),
        std::string("PREVID = ") + (d.previdenciaPropria ? "S" : "N"),
        "FISCAL = " + d.tipoFiscalizado,
        "CARGA_ = " + textoCargaControle(d.tipoCarga, d.exercicio, d.mes),
        std::string("VLDPDF = ") + (d.anexos ? "S" : "N"),
        "TMNPDF = " + d.tamanhoPagina,
        "QTDXML = " + std::to_string(d.arquivos.size()),
        "QTDPDF = " + std::to_string(d.anexos ? d.quantidadePDF : 0),
    };
    // The exercise is compared as text, so with four-digit years "2016" gets no QTDRTF line while
    // "2017" and later do. The digest lines follow in the order of d.arquivos.
    if (d.exercicio >= "2017") r.push_back("QTDRTF = " + std::to_string(d.anexos ? d.quantidadeRTF : 0));
    for (const auto& [nome, resumo] : d.arquivos) r.push_back(nome + ";" + resumo);
    return r;
}

std::string mtdNomeArquivoZIP(const Sessao& s, std::string_view codigo) {
    const std::string v = s.painel.cbxTipoCargaCompleta.valor();
    std::string nome;
    // Code "1234567", type "99" and exercise "2015" give "1234567992015"; type "MS" with month
    // "03" gives "1234567MS201503". A type in no group, "EP" among them, yields only ".ZIP".
    if (ocorreEm("00|13|99", v) || ocorreEm("20|21|22|23|24", v))
        nome = std::string(codigo) + v + s.painel.cbxExercicio.legenda();
    else if (ocorreEm("MS|CT|FP|CC|PA", v) || ocorreEm("BP|CP|PL", v))
        nome = std::string(codigo) + v + s.painel.cbxExercicio.legenda() + s.painel.cbxMesReferencia.valor();
    return nome + ".ZIP";
}

bool mtdGerarArquivoControle(Sessao& s, const fs::path& pasta) {
    return gerarControle(s, pasta).has_value();
}

std::vector<std::string> arquivosDoPacote(const Sessao& s) {
    // This order becomes the entry order after the control file.
    std::vector<std::string> r = xmlsDoPacote(s);
    if (anexosNoPacote(s)) {
        r.insert(r.end(), s.ListaArqPDF.begin(), s.ListaArqPDF.end());
        r.insert(r.end(), s.ListaArqRTF.begin(), s.ListaArqRTF.end());
    }
    return r;
}

fs::path caminhoDoPacote(const fs::path& escolhido) {
    // "/x/pacote.zip" becomes "/x/PACOTE.ZIP"; the folder part keeps its case.
    return escolhido.parent_path() / maiusculas(escolhido.filename().string());
}

Resultado btnGerarZIPClick(Sessao& s) {
    const fs::path pasta = s.vgsPastaProcessamento;
    const std::vector<std::string> arquivos = arquivosDoPacote(s);

    // The manifest again, so that a file edited since the validation is caught; then every file to
    // be packed against what the run saw, whether or not a manifest lists it.
    if (s.carga.vgbExigeHash && s.painel.chkValidarHASH && arquivoExiste(pasta, kArquivoHash)) {
        bool confere = false;
        if (!armadilhaComMensagem(s, kErroGeracaoZip, [&] { confere = mtdValidarHASHArquivos(s, pasta); }))
            return Resultado::falha(kErroGeracaoZip);
        if (!confere) return recusarAlterados(s);
    }
    // This check also covers attachments and any file the manifest does not list.
    if (!arquivoAlterado(s, pasta, arquivos).empty()) return recusarAlterados(s);

    const std::string codigo(aparar(s.painel.edtCodUG));
    // The trimmed code is written back to the panel, so the field shows the value that will be
    // used.
    s.painel.edtCodUG = codigo;
    // Length counts characters, not bytes. An empty code is accepted and only skips the name
    // proposal.
    if (!codigo.empty() && comprimentoCaracteres(codigo) != 7) {
        const std::string aviso =
            "O código KSA informado (\"" + codigo + "\") deve conter 7 caracteres, verifique!";
        s.mtdExibirMensagem(aviso, mtAtencao);
        s.porta->focarControle(Controle::edtCodUG);
        return Resultado::falha(aviso);
    }

    // Without a code the dialog opens at the folder itself, with no file name proposed.
    const std::string proposta = codigo.empty() ? pasta.string() : mtdNomeArquivoZIP(s, codigo);
    const auto escolhido =
        s.porta->escolherArquivoSalvar({"Salvar arquivo...", "Arquivos ZIP|*.ZIP", "ZIP", proposta});
    if (!escolhido) return Resultado::cancelado();

    // Every path from here ends by disabling btnGerarZIP and resetting the cursor; the earlier
    // returns leave the button enabled.
    s.definirCursorEspera(true);
    JanelaProgresso janela(*s.porta);
    janela.mostrar(kTituloGerandoZip);
    Resultado resultado;
    // The control file is written to the folder before the archive, and the same bytes become the
    // archive's first entry, taken from memory.
    if (const auto controle = gerarControle(s, pasta); !controle) {
        janela.fechar();
        resultado = Resultado::falha(kErroGeracaoZip);
    } else {
        const fs::path destino = caminhoDoPacote(*escolhido);
        std::vector<EntradaZip> entradas{{kArquivoControle, {}, *controle}};
        for (const std::string& nome : arquivos) {
            const auto caminho = resolverSemCaixa(pasta, nome);
            // An unresolved name is passed as pasta/nome, so the archive writer names that path if
            // it cannot read it.
            entradas.push_back({nome, caminho ? *caminho : pasta / nome, {}});
        }
        bool alterado = false;
        // A refused destination skips the writing; its text is then shown like a write failure.
        std::string erro = destinoInvalido(destino, pasta, arquivos);
        if (erro.empty()) {
            janela.setGaugeMinMax(0, 100, kTituloGerandoZip);
            erro = gravarArquivoZip(
                destino, entradas,
                [&](double fracao) {
                    // The fraction becomes 0 to 100 for the gauge, and processarMensagens keeps
                    // the window responsive while zip_close writes.
                    janela.setGaugePos(static_cast<int>(fracao * 100));
                    s.processarMensagens();
                },
                // The files must still be those the digests and the run describe.
                [&]() -> std::string {
                    const std::string nome = arquivoAlterado(s, pasta, arquivos);
                    alterado = !nome.empty();
                    return alterado ? kModificadosAposValidacao : "";
                });
        }
        janela.fechar();
        if (alterado) {
            // The control file just written describes files that changed, so it is removed from
            // the folder.
            removerControle(pasta);
            resultado = recusarAlterados(s);
        } else if (!erro.empty()) {
            // The "\r" separates the fixed heading from the text given by libzip or the file
            // system.
            const std::string texto = std::string(kErroGeracaoZip) + "\r" + apararTexto(erro);
            s.mtdExibirMensagem(texto, mtErro);
            resultado = Resultado::falha(texto);
        } else {
            const std::string texto = "Arquivo ZIP gerado com sucesso:\r" + destino.string();
            s.mtdExibirMensagem(texto, mtInformacao);
            resultado = Resultado::sucesso(texto);
        }
    }
    s.habilitar(Controle::btnGerarZIP, false);
    s.definirCursorEspera(false);
    return resultado;
}

}  // namespace nevra
