/*
 * Converts the rule base between its readable tab-separated sources and the enciphered datapacket
 * rule files, using FonteRegras as the shared in-memory form: one string per schema column in each
 * row. lerFonteTsv parses and validates a source and escreverFonteTsv writes it back.
 * escreverArquivoRegras enciphers each nonempty value with a seed drawn from a seeded generator,
 * and lerArquivoRegras deciphers an opened Tabela. The folder functions handle each schema in
 * esquemasRegras order and stop at the first failure; compilarRegras and extrairRegras pair one
 * whole read with atomic writes.
 */
#include "rulebase/fontes_regras.h"

#include <climits>
#include <cstdio>
#include <random>
#include <sstream>

#include "base/arquivos.h"
#include "base/formato.h"
#include "base/texto.h"
#include "rulebase/cifra.h"
#include "rulebase/datapacket_escrita.h"

namespace nevra {

namespace {

// Lets valor return a reference even when nothing is found.
const std::string kVazio;

// Message prefix naming file and line, e.g. "TABELAS.tsv:7: ".
std::string local(std::string_view arquivo, int linha) {
    return std::string(arquivo) + ":" + std::to_string(linha) + ": ";
}

// At least four hex digits: U+00E9, U+1F600.
std::string codigoU(char32_t cp) {
    char b[16];
    std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(cp));
    return b;
}

// Replaces the escape sequences of a source value; false with a reason on a bad sequence.
bool desescapar(std::string_view bruto, std::string& valor, std::string& motivo) {
    // valor is reused between fields, so it is cleared first. Example: the raw text a\tb
    // (backslash, t) becomes a, tab, b.
    valor.clear();
    valor.reserve(bruto.size());
    for (size_t i = 0; i < bruto.size(); ++i) {
        if (bruto[i] != '\\') {
            valor += bruto[i];
            continue;
        }
        if (i + 1 >= bruto.size()) {
            motivo = "barra invertida isolada no fim do valor (use \\\\ para uma barra)";
            return false;
        }
        switch (bruto[++i]) {
            case 'r':
                valor += '\r';
                break;
            case 'n':
                valor += '\n';
                break;
            case 't':
                valor += '\t';
                break;
            case '\\':
                valor += '\\';
                break;
            default:
                motivo = std::string("sequência de escape desconhecida \"\\") + bruto[i] +
                         "\" (aceitas: \\r, \\n, \\t e \\\\)";
                return false;
        }
    }
    return true;
}

// Inverse of desescapar: every other character passes untouched, so writing and reading a value
// restores it.
void escapar(std::string& d, std::string_view v) {
    for (char c : v) {
        switch (c) {
            case '\\':
                d += "\\\\";
                break;
            case '\r':
                d += "\\r";
                break;
            case '\n':
                d += "\\n";
                break;
            case '\t':
                d += "\\t";
                break;
            default:
                d += c;
        }
    }
}

// Checks a value against its column; empty reason when it is fine.
std::string verificarValor(const ColunaRegra& coluna, const std::string& valor) {
    // Runs for every column type before the type-specific checks; it rejects code point 0 and
    // anything from 255 up.
    for (char32_t cp : decodificarUtf8(valor)) {
        if (cp == 0 || cp >= 255)
            return "caractere " + codigoU(cp) +
                   " não é preservado pela cifra das regras (aceitos apenas os códigos 1 a 254)";
    }
    switch (coluna.conversao) {
        case ConversaoRegra::Inteiro: {
            const auto v = lerInteiro(valor);
            // The value must fit 32 bits and carry no surrounding blanks: " 12" fails because
            // trimming changes its size.
            if (!v || *v < INT32_MIN || *v > INT32_MAX || aparar(valor).size() != valor.size())
                return "inteiro inválido \"" + valor + "\"";
            return {};
        }
        case ConversaoRegra::Data: {
            // Exactly 10 characters, so "1/2/2020" and an empty value both fail, which makes date
            // columns required.
            if (valor.size() != 10 || !lerData(valor))
                return "data inválida \"" + valor + "\" (use dd/mm/aaaa)";
            return {};
        }
        case ConversaoRegra::Texto: {
            // Width is counted in characters, not bytes: "é" counts once against the default width
            // of 20.
            const size_t n = comprimentoCaracteres(valor);
            const size_t largura = static_cast<size_t>(EsquemaRegras::larguraEfetiva(coluna));
            if (n > largura)
                return "valor com " + std::to_string(n) + " caracteres excede a largura " +
                       std::to_string(largura);
            return {};
        }
    }
    return {};
}

}  // namespace

// Returns kVazio when there is no schema, the row is out of range or the column is unknown. The
// reference stays valid while linhas is unchanged.
const std::string& FonteRegras::valor(size_t linha, std::string_view coluna) const {
    if (!esquema || linha >= linhas.size()) return kVazio;
    const int i = esquema->indice(coluna);
    return i < 0 ? kVazio : linhas[linha][static_cast<size_t>(i)];
}

BaseRegras::BaseRegras() {
    tabelas.esquema = &esquemaTabelas();
    campos.esquema = &esquemaCampos();
    validacoes.esquema = &esquemaValidacoes();
}

// Chooses by address against the three schema singletons; any other schema falls through to
// validacoes.
FonteRegras& BaseRegras::porEsquema(const EsquemaRegras& e) {
    if (&e == &esquemaTabelas()) return tabelas;
    if (&e == &esquemaCampos()) return campos;
    return validacoes;
}

const FonteRegras& BaseRegras::porEsquema(const EsquemaRegras& e) const {
    // Delegates to the non-const overload, which only selects a member.
    return const_cast<BaseRegras*>(this)->porEsquema(e);
}

Resultado lerFonteTsv(const EsquemaRegras& esquema, std::string_view texto, std::string_view nomeArquivo,
                      FonteRegras& saida) {
    // Output is reset first; on failure it keeps the rows accepted before the bad line.
    saida.esquema = &esquema;
    saida.linhas.clear();
    saida.linhasFonte.clear();
    // A UTF-8 byte order mark at the start is dropped before the header is read.
    if (texto.size() >= 3 && texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);

    // destino[j] is the schema position of source column j, fixed by the header.
    std::vector<int> destino;  // schema position of each source column
    bool temCabecalho = false;
    int numero = 0;
    size_t inicio = 0;
    std::string valor, motivo;
    while (inicio < texto.size()) {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        std::string_view linha = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        // Counts every physical line, including skipped ones, so messages and linhasFonte name the
        // real file line.
        ++numero;
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        // Blank and # lines are skipped even before the header.
        if (linha.empty() || linha.front() == '#') continue;
        if (!utf8Valido(linha))
            return Resultado::falha(local(nomeArquivo, numero) + "texto não é UTF-8 válido");
        const std::vector<std::string> partes = dividir(linha, '\t');

        if (!temCabecalho) {
            temCabecalho = true;
            std::vector<bool> vista(esquema.colunas.size(), false);
            for (const auto& nome : partes) {
                // Header names are trimmed and matched through indice, without regard to case.
                const std::string n = apararTexto(nome);
                const int i = esquema.indice(n);
                if (i < 0)
                    return Resultado::falha(local(nomeArquivo, numero) + "coluna desconhecida \"" + n + "\"");
                if (vista[static_cast<size_t>(i)])
                    return Resultado::falha(local(nomeArquivo, numero) + "coluna repetida \"" + n + "\"");
                vista[static_cast<size_t>(i)] = true;
                destino.push_back(i);
            }
            continue;
        }

        if (partes.size() != destino.size())
            return Resultado::falha(local(nomeArquivo, numero) + std::to_string(partes.size()) +
                                    " campo(s), mas o cabeçalho tem " + std::to_string(destino.size()));
        // The record has the full schema width, so a column left out of the header stays "". Every
        // column is checked, so a date column missing from the header fails on the first data
        // line.
        std::vector<std::string> registro(esquema.colunas.size());
        for (size_t j = 0; j < partes.size(); ++j) {
            const auto& coluna = esquema.colunas[static_cast<size_t>(destino[j])];
            if (!desescapar(partes[j], valor, motivo))
                return Resultado::falha(local(nomeArquivo, numero) + "coluna " + std::string(coluna.nome) +
                                        ": " + motivo);
            registro[static_cast<size_t>(destino[j])] = valor;
        }
        for (size_t k = 0; k < registro.size(); ++k) {
            motivo = verificarValor(esquema.colunas[k], registro[k]);
            if (!motivo.empty())
                return Resultado::falha(local(nomeArquivo, numero) + "coluna " +
                                        std::string(esquema.colunas[k].nome) + ": " + motivo);
        }
        saida.linhas.push_back(std::move(registro));
        saida.linhasFonte.push_back(numero);
    }
    // A file holding only comments or blank lines has no header and fails.
    if (!temCabecalho) return Resultado::falha(std::string(nomeArquivo) + ": falta a linha de cabeçalho");
    return {};
}

// The header always lists every schema column in schema order, whatever order the source used.
std::string escreverFonteTsv(const FonteRegras& fonte) {
    std::string r;
    const auto& colunas = fonte.esquema->colunas;
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (i) r += '\t';
        r += colunas[i].nome;
    }
    r += '\n';
    for (const auto& linha : fonte.linhas) {
        for (size_t i = 0; i < linha.size(); ++i) {
            if (i) r += '\t';
            escapar(r, linha[i]);
        }
        r += '\n';
    }
    return r;
}

std::string escreverArquivoRegras(const FonteRegras& fonte, uint32_t semente) {
    std::vector<CampoDatapacket> campos;
    const auto& colunas = fonte.esquema->colunas;
    for (size_t i = 0; i < colunas.size(); ++i)
        campos.push_back({nomeCmp(i), "string", 2 + 2 * EsquemaRegras::larguraEfetiva(colunas[i]), 0, {}});
    std::ostringstream saida;
    std::mt19937 gerador(semente);
    std::uniform_int_distribution<int> sorteio(0, 255);
    {
        EscritorDatapacket escritor(saida, std::move(campos));
        std::vector<std::optional<std::string>> valores(colunas.size());
        for (const auto& linha : fonte.linhas) {
            for (size_t i = 0; i < linha.size(); ++i) {
                // Empty values are written as null. A seed is drawn only for nonempty values, and
                // seeds are cut to one byte.
                if (linha[i].empty())
                    valores[i].reset();
                else
                    valores[i] = cifrarComSemente(linha[i], static_cast<uint8_t>(sorteio(gerador)));
            }
            escritor.linha(valores);
        }
    }
    return std::move(saida).str();
}

// Columns are found by CMPnn name, in schema position order; extra columns are ignored. Values are
// deciphered without the checks lerFonteTsv applies, and each row's linhasFonte is 0.
Resultado lerArquivoRegras(const EsquemaRegras& esquema, Tabela& cripto, FonteRegras& saida) {
    saida.esquema = &esquema;
    saida.linhas.clear();
    saida.linhasFonte.clear();
    std::vector<int> colunas;
    for (size_t i = 0; i < esquema.colunas.size(); ++i) {
        const int c = cripto.indiceCampo(nomeCmp(i));
        if (c < 0)
            return Resultado::falha(std::string(esquema.nomeDat) + ": falta a coluna " + nomeCmp(i) + " (" +
                                    std::string(esquema.colunas[i].nome) + ")");
        colunas.push_back(c);
    }
    for (cripto.primeiro(); !cripto.fim(); cripto.proximo()) {
        std::vector<std::string> linha(colunas.size());
        for (size_t i = 0; i < colunas.size(); ++i) linha[i] = decifrar(cripto.comoTexto(colunas[i]));
        saida.linhas.push_back(std::move(linha));
        saida.linhasFonte.push_back(0);
    }
    return {};
}

Resultado lerFontesRegras(const std::filesystem::path& pasta, BaseRegras& base) {
    for (const EsquemaRegras* e : esquemasRegras()) {
        // File names are matched without case; the first failure returns, leaving earlier
        // dictionaries already filled.
        const auto arquivo = resolverSemCaixa(pasta, e->arquivoFonte);
        if (!arquivo)
            return Resultado::falha("arquivo \"" + std::string(e->arquivoFonte) + "\" não encontrado em \"" +
                                    textoCaminho(pasta) + "\"");
        std::string erro;
        const auto texto = lerArquivo(*arquivo, &erro);
        if (!texto) return Resultado::falha(textoCaminho(*arquivo) + ": " + erro);
        auto r = lerFonteTsv(*e, *texto, e->arquivoFonte, base.porEsquema(*e));
        if (!r) return r;
    }
    return {};
}

Resultado lerArquivosRegras(const std::filesystem::path& pastaDat, BaseRegras& base) {
    for (const EsquemaRegras* e : esquemasRegras()) {
        const auto arquivo = resolverSemCaixa(pastaDat, e->nomeDat);
        if (!arquivo)
            return Resultado::falha("arquivo \"" + std::string(e->nomeDat) + "\" não encontrado em \"" +
                                    textoCaminho(pastaDat) + "\"");
        Tabela cripto;
        // Exceptions from opening are turned into a failure naming the file.
        try {
            cripto.abrir(*arquivo);
        } catch (const std::exception& ex) {
            return Resultado::falha(textoCaminho(*arquivo) + ": " + ex.what());
        }
        auto r = lerArquivoRegras(*e, cripto, base.porEsquema(*e));
        if (!r) return r;
    }
    return {};
}

// Checked in this order: sources in the folder, then rule files in it, then a DAT subfolder. Only
// the first schema's file decides the form; a missing second or third file fails later.
Resultado carregarBaseRegras(const std::filesystem::path& pasta, BaseRegras& base) {
    if (resolverSemCaixa(pasta, esquemaTabelas().arquivoFonte)) return lerFontesRegras(pasta, base);
    if (resolverSemCaixa(pasta, esquemaTabelas().nomeDat)) return lerArquivosRegras(pasta, base);
    if (const auto dat = resolverSemCaixa(pasta, "DAT");
        dat && resolverSemCaixa(*dat, esquemaTabelas().nomeDat))
        return lerArquivosRegras(*dat, base);
    return Resultado::falha("\"" + textoCaminho(pasta) +
                            "\" não contém fontes de regras (TABELAS.tsv) nem arquivos de regras "
                            "(NEVRA_PRE1.XML ou DAT/NEVRA_PRE1.XML)");
}

// All sources are read and validated before the destination is created or written. Each schema's
// file gets its own seed: the start value, then the start value plus one, and so on.
Resultado compilarRegras(const std::filesystem::path& fontes, const std::filesystem::path& destino) {
    BaseRegras base;
    if (auto r = lerFontesRegras(fontes, base); !r) return r;
    std::error_code ec;
    std::filesystem::create_directories(destino, ec);
    if (ec)
        return Resultado::falha("não foi possível criar \"" + textoCaminho(destino) + "\": " + ec.message());
    uint32_t semente = 20260101u;
    for (const EsquemaRegras* e : esquemasRegras()) {
        std::string erro;
        if (!gravarArquivoAtomico(destino / std::string(e->nomeDat),
                                  escreverArquivoRegras(base.porEsquema(*e), semente++), &erro))
            return Resultado::falha(textoCaminho(destino / std::string(e->nomeDat)) + ": " + erro);
    }
    return {};
}

// Reads and deciphers all three rule files before creating the sources folder and writing any
// source.
Resultado extrairRegras(const std::filesystem::path& dat, const std::filesystem::path& fontes) {
    BaseRegras base;
    if (auto r = lerArquivosRegras(dat, base); !r) return r;
    std::error_code ec;
    std::filesystem::create_directories(fontes, ec);
    if (ec)
        return Resultado::falha("não foi possível criar \"" + textoCaminho(fontes) + "\": " + ec.message());
    for (const EsquemaRegras* e : esquemasRegras()) {
        std::string erro;
        if (!gravarArquivoAtomico(fontes / std::string(e->arquivoFonte),
                                  escreverFonteTsv(base.porEsquema(*e)), &erro))
            return Resultado::falha(textoCaminho(fontes / std::string(e->arquivoFonte)) + ": " + erro);
    }
    return {};
}

}  // namespace nevra
