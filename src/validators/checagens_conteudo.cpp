// The document, value-list and mask checks.
#include "base/texto.h"
#include "sessao/mensagens.h"
#include "validators/checagens.h"
#include "validators/checagens_comum.h"
#include "validators/conversao.h"
#include "validators/documentos.h"
#include "validators/listas_condicoes.h"
#include "validators/textos.h"

namespace nevra {

namespace checagens {

// The catalogue message is filled with the arguments before it is handed to the context's
// recorder, together with the check's label.
void registrar(const ContextoRegra& c, int64_t numLinha, std::string_view nomeArqXML, std::string_view rotulo,
               std::string_view nomeCampo, int numero, const std::vector<std::string>& argumentos) {
    c.registrarComo(rotulo, nomeArqXML, numLinha, nomeCampo, mensagem(numero, argumentos));
}

// The offset is applied only to a numeric exercise: "2015" with -1 gives "2014". A text that is
// not a number is returned as it stands, and the offset is ignored.
std::string textoExercicio(const ParametrosCarga& carga, int64_t deslocamento) {
    const auto e = validadores::lerInteiroTexto(carga.vgsExercicio);
    return e ? std::to_string(*e + deslocamento) : carga.vgsExercicio;
}

}  // namespace checagens

using checagens::registrar;

namespace {
// This is used only for message text: "'1','2'" becomes "1,2".
std::string semApostrofos(std::string_view lista) {
    return mtdSubstituirTexto(lista, "'", "");
}
}  // namespace

bool mtdValidar_CPF(const ContextoRegra& c, std::string_view asfNomeCampo, std::string_view asfConteudoCampo,
                    std::string_view asfNomeArqXML, int64_t aifNumLinha) {
    if (mtdVerificarCPF(asfConteudoCampo)) return true;
    registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdValidar_CPF", asfNomeCampo, 39,
              {std::string(asfNomeCampo), std::string(asfConteudoCampo)});
    return false;
}

bool mtdValidar_CNPJ(const ContextoRegra& c, std::string_view asfNomeCampo, std::string_view asfConteudoCampo,
                     std::string_view asfNomeArqXML, int64_t aifNumLinha) {
    if (mtdVerificarCNPJ(asfConteudoCampo)) return true;
    registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdValidar_CNPJ", asfNomeCampo, 40,
              {std::string(asfNomeCampo), std::string(asfConteudoCampo)});
    return false;
}

bool mtdValidar_ConteudoValido(const ContextoRegra& c, std::string_view asfNomeCampo,
                               std::string_view asfConteudoCampo, std::string_view asfListaConteudo,
                               std::string_view asfNomeArqXML, int64_t aifNumLinha) {
    // Active/inactive staff of a pension scheme: only a pension scheme fills it.
    // (Upper-casing keeps a name's size, so only a name of that size can be it.)
    constexpr std::string_view kAtivoInativo = "PFG_ATIVOINATIVO";
    // The byte-size test is a cheap filter before the case-insensitive compare. For a load
    // fiscalized as RPPS, the field goes on to the normal list check.
    if (asfNomeCampo.size() == kAtivoInativo.size() && iguaisSemCaixa(asfNomeCampo, kAtivoInativo) &&
        !c.carga().vgbFiscalizadoRPPS) {
        if (asfConteudoCampo.empty()) return true;
        registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdValidar_ConteudoCondicional", asfNomeCampo,
                  120, {std::string(asfNomeCampo), std::string(asfConteudoCampo)});
        return false;
    }
    // The context's prepared form of the list is passed with the raw list text.
    if (mtdVerificarValorNaLista(asfConteudoCampo, asfListaConteudo, c.listaPreparada(asfListaConteudo)))
        return true;
    registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdVerificarConteudoPermitido", asfNomeCampo, 8,
              {std::string(asfNomeCampo), std::string(asfConteudoCampo), semApostrofos(asfListaConteudo)});
    return false;
}

bool mtdValidar_ConteudoCondicional(const ContextoRegra& c, std::string_view asfNomeCampo,
                                    std::string_view asfConteudoCampo, std::string_view asNomeComplemento,
                                    std::string_view asfConteudoComplemento,
                                    std::string_view asfListaConteudo, std::string_view asfNomeArqXML,
                                    int64_t aifNumLinha) {
    if (mtdVerificarPreenchimentoCondicional(asfConteudoCampo, asfConteudoComplemento, asfListaConteudo,
                                             c.listaPreparada(asfListaConteudo)))
        return true;
    // The condition field's name is passed twice because message 23 uses it at two places.
    registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdValidar_ConteudoCondicional", asfNomeCampo, 23,
              {std::string(asfNomeCampo), std::string(asfConteudoCampo), std::string(asNomeComplemento),
               std::string(asfConteudoComplemento), semApostrofos(asfListaConteudo),
               std::string(asNomeComplemento)});
    return false;
}

namespace {
// True for an empty text. Used only to learn that byte sizes equal character counts.
bool ascii(std::string_view t) {
    for (char ch : t)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}
// The unsigned subtraction wraps for code points below '0' or 'A', so one comparison covers the
// range. '/' gives a huge value and fails, and 'a' gives 32 > 25, so only uppercase A-Z are
// letters.
inline bool aceitoPelaMascara(char32_t m, char32_t c) {
    const bool digito = c - U'0' <= 9u;
    const bool letra = c - U'A' <= 25u;
    switch (m) {
        case U'9':
            return digito;
        case U'A':
            return letra;
        case U'X':
            return digito || letra;
        default:
            return c == m;
    }
}
}  // namespace

bool mtdValidar_Mascara(std::string_view asMascara, std::string_view asPConteudo, int& vliPos) {
    // Texts of the same size are first compared byte by byte: a byte outside ASCII never passes "9",
    // "A" or "X" and equals only the same byte, so a match found this way is a match by characters.
    // A mismatch (or texts of other sizes) is left to the reading by characters below, which finds
    // its position.
    if (asMascara.size() == asPConteudo.size()) {
        // The casts to unsigned char use the same wrap-around: 'a' - 'A' is 32, which is greater
        // than 25, and any byte below '0' wraps above 9.
        size_t i = 0;
        for (; i < asMascara.size(); ++i) {
            const char m = asMascara[i], c = asPConteudo[i];
            if (m == '9') {
                if (static_cast<unsigned char>(c - '0') > 9) break;
            } else if (m == 'A') {
                if (static_cast<unsigned char>(c - 'A') > 25) break;
            } else if (m == 'X') {
                if (static_cast<unsigned char>(c - '0') > 9 && static_cast<unsigned char>(c - 'A') > 25)
                    break;
            } else if (c != m) {
                break;
            }
        }
        // A full byte match returns without touching `vliPos`. A byte mismatch falls through to
        // the character reading to locate the failing character.
        if (i == asMascara.size()) return true;
    } else if (ascii(asMascara) && ascii(asPConteudo)) {
        vliPos = 0;
        return false;
    }
    // Otherwise character by character, without decoding the texts into a copy.
    if (comprimentoCaracteres(asMascara) != comprimentoCaracteres(asPConteudo)) {
        vliPos = 0;
        return false;
    }
    size_t im = 0, iv = 0;
    // The loop is driven by the mask's bytes. The equal character counts keep the value's cursor
    // within its text.
    for (int posicao = 1; im < asMascara.size(); ++posicao) {
        const char32_t m = proximoCodigoUtf8(asMascara, im), c = proximoCodigoUtf8(asPConteudo, iv);
        if (!aceitoPelaMascara(m, c)) {
            vliPos = posicao;
            return false;
        }
    }
    return true;
}

}  // namespace nevra
