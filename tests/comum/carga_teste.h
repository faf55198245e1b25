/*
 * CargaTeste drives a session through the same panel steps a user takes (exercise, load types,
 * sphere, inspected type, load type, month, validation kind), then loads the rules and parameters.
 * Tests then write XML files into `pasta`, optionally add the manifest, and call `validar`. Valid
 * records come from the sample-load generator, run in a folder of its own, and are written again
 * as a datapacket over the layout read from the session's dictionary. Everything runs through the
 * one session `s`, so the constructor must finish before any layout lookup or write.
 */
#pragma once
// A load folder in a temporary directory, validated by a session that read the reference rule
// base of the built program folder, with data files written from the layout of the load by the
// sample-load generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "amostra.h"
#include "base/arquivos.h"
#include "base/formato.h"
#include "comum/datapacket.h"
#include "comum/pasta_temporaria.h"
#include "comum/porta_gravadora.h"
#include "engine/carregar_regras.h"
#include "engine/painel.h"
#include "engine/parametros.h"
#include "engine/validacao.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra::teste {

namespace fs = std::filesystem;

// When mkdtemp fails nothing is created and the path with the literal "-XXXXXX" suffix comes back
// instead of an exception.
inline fs::path pastaTemporaria(const std::string& prefixo) {
    fs::path base = fs::temp_directory_path() / (prefixo + "-XXXXXX");
    std::string modelo = base.string();
    char* p = ::mkdtemp(modelo.data());
    return p ? fs::path(p) : base;
}

inline void escreverArquivo(const fs::path& caminho, const std::string& conteudo) {
    std::ofstream f(caminho, std::ios::binary);
    f << conteudo;
}

class CargaTeste {
  public:
    PortaGravadora porta;
    // The session is built over `porta`, which works only because `porta` is declared first and so
    // is constructed first.
    Sessao s{porta};
    fs::path pasta;

    CargaTeste(const std::string& exercicio, const std::string& carga, const std::string& mes,
               TipoValidacao tipo = TipoValidacao::CargaCompleta, const std::string& fiscalizado = "01",
               const std::string& esfera = "M")
        : exercicio_(exercicio), tipoCarga_(carga), mes_(mes), fiscalizado_(fiscalizado), esfera_(esfera) {
        restaurarFormatoPadrao();
        pasta = pastaTemporaria("nevra-carga");
        s.vgsPastaPrograma = fs::path(NEVRA_PASTA_PROGRAMA);
        // A fixed clock keeps dates in findings and captions the same on any day the tests run.
        s.relogio = [] { return DataHora{2026, 12, 12, 10, 0, 0, 0}; };
        // Each panel selection comes after the call that fills its list and before the handler
        // that reads it, as the user would do it.
        inicializarPainel(s, exercicio);
        s.painel.cbxExercicio.selecionarValor(exercicio);
        s.carga.vgsExercicio = exercicio;
        mtdPreencherTiposCarga(s, exercicio);
        // Any sphere other than "M" takes the same path: the sphere box is switched off.
        if (esfera != "M") chkEsferaClick(s, false);
        s.painel.cbxTipoFiscalizado.selecionarValor(fiscalizado);
        s.painel.cbxTipoCargaCompleta.selecionarValor(carga);
        cbxTipoCargaChange(s);
        // An empty month leaves the month box as the previous handlers set it.
        if (!mes.empty()) s.painel.cbxMesReferencia.selecionarValor(mes);
        chkTipoValidacaoClick(s, tipo);
        mtdCarregarRegras(s);
        // Errors are cleared after the rules load, so `validar` returns only what processing the
        // folder finds.
        mtdLimparErros(s);
        btnCarregarParametrosClick(s);
    }
    ~CargaTeste() {
        std::error_code ec;
        // Removal errors are swallowed through the error code, so the destructor never throws.
        fs::remove_all(pasta, ec);
    }

    std::string competencia() const { return s.carga.vgsDataCompetencia; }

    // Layout fields of a table in force for the load, in layout order.
    std::vector<CampoLayout> layout(const std::string& tabela) {
        std::vector<CampoLayout> r;
        // A table that is not in force for the load gives an empty layout.
        if (!s.cdsTabelaCarga.localizar("NOMETABELA", tabela, true)) return r;
        const std::string codigo = s.cdsTabelaCarga.texto("CODTABELA");
        s.cdsDicionario.definirFiltro("CODTABELA=" + codigo);
        s.cdsDicionario.filtrar(true);
        for (s.cdsDicionario.primeiro(); !s.cdsDicionario.fim(); s.cdsDicionario.proximo()) {
            CampoLayout c;
            c.nome = s.cdsDicionario.texto("NOMECAMPO");
            c.tipo = s.cdsDicionario.texto("TIPO");
            c.tipoTamanho = s.cdsDicionario.texto("TIPO_TAMANHO");
            // TAMANHO is held as a number and cut to an integer width, for example 60.0 becomes
            // 60.
            c.tamanho = static_cast<int>(
                s.cdsDicionario.comoFloat(s.cdsDicionario.indiceCampoObrigatorio("TAMANHO")));
            r.push_back(c);
        }
        // The filter is switched off again so later readers of the dictionary see every table.
        s.cdsDicionario.filtrar(false);
        return r;
    }

    // Valid records of a table, made by the sample-load generator from the reference rule base (so
    // they pass every check and rule function of their fields); `ajustar` may change the fields or
    // values before writing.
    std::string arquivoValido(
        const std::string& tabela, int registros,
        const std::function<void(std::vector<CampoLayout>&,
                                 std::vector<std::map<std::string, std::string>>&)>& ajustar = {}) {
        std::vector<CampoLayout> campos = layout(tabela);
        std::vector<std::map<std::string, std::string>> linhas = registrosValidos(tabela, registros);
        if (ajustar) ajustar(campos, linhas);
        return datapacket(campos, linhas);
    }
    void escrever(const std::string& nome, const std::string& conteudo) {
        escreverArquivo(pasta / nome, conteudo);
    }

    std::vector<std::string> obrigatorias() const { return s.lstTabelasObrigatorias; }

    // Every mandatory table with valid records.
    void escreverObrigatorias(int registros = 2) {
        for (const auto& t : obrigatorias()) escrever(t + ".XML", arquivoValido(t, registros));
    }

    // The records the sample-load generator writes for a table of this load.
    std::vector<std::map<std::string, std::string>> registrosValidos(const std::string& tabela,
                                                                     int registros) {
        std::vector<std::map<std::string, std::string>> linhas;
        // Zero or negative counts return no records without running the generator.
        if (registros <= 0) return linhas;
        // The generator writes into its own temporary folder, which is removed when this method
        // returns.
        PastaTemporaria saida("nevra-amostra");
        amostra::OpcoesAmostra o;
        o.regras = fs::path(NEVRA_DIR_FONTES) / "data" / "regras";
        o.saida = saida.caminho();
        o.exercicio = exercicio_;
        o.mes = mes_;
        o.tipoCarga = tipoCarga_;
        o.tabelas = {tabela};
        o.tipoFiscalizado = fiscalizado_;
        o.esfera = esfera_;
        o.registros = registros;
        const amostra::ResultadoAmostra r = amostra::gerarAmostra(o);
        // A generator failure is a non-fatal test failure carrying its message, and yields no
        // records.
        EXPECT_TRUE(r.ok) << r.erro;
        if (!r.ok) return linhas;
        Tabela t;
        t.abrir(*resolverSemCaixa(saida.caminho(), tabela + ".XML"));
        for (int i = 0; i < t.quantidadeLinhasGravadas(); ++i) {
            const LinhaTabela l = t.linhaGravada(i);
            std::map<std::string, std::string> linha;
            // Rows become maps keyed by field name, so datapacket later writes their attributes in
            // name order.
            for (int c = 0; c < t.quantidadeCampos(); ++c) linha[t.campo(c).nome] = l.comoTexto(c);
            linhas.push_back(std::move(linha));
        }
        return linhas;
    }

    // The manifest of every XML file of the folder.
    void escreverManifesto() {
        std::string m;
        // Each XML file adds "NAME;md5" ending in CRLF. A file whose digest cannot be computed is
        // left out, and the manifest itself is .TXT, so it is never listed.
        for (const auto& nome : listarArquivos(pasta, "XML"))
            if (const auto md5 = md5Arquivo(pasta / nome)) m += nome + ";" + *md5 + "\r\n";
        escrever("HASH_ARQUIVOS_XMLS.TXT", m);
    }

    std::vector<Achado> validar() {
        btnProcessarClick(s, pasta);
        return lerAchados(s);
    }
    // Reads the findings already recorded without processing the folder again.
    std::vector<std::string> textos() {
        std::vector<std::string> r;
        for (const auto& a : lerAchados(s)) r.push_back(a.descricao);
        return r;
    }
    const std::string& resultado() const { return s.tela.texto(Rotulo::lblOperacao); }

  private:
    std::string exercicio_, tipoCarga_, mes_, fiscalizado_, esfera_;
};

}  // namespace nevra::teste
