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

void registrar(const ContextoRegra& c, int64_t numLinha, std::string_view nomeArqXML, std::string_view rotulo,
               std::string_view nomeCampo, int numero, const std::vector<std::string>& argumentos) {
    c.registrarComo(rotulo, nomeArqXML, numLinha, nomeCampo, mensagem(numero, argumentos));
}

std::string textoExercicio(const ParametrosCarga& carga, int64_t deslocamento) {
    const auto e = validadores::lerInteiroTexto(carga.vgsExercicio);
    return e ? std::to_string(*e + deslocamento) : carga.vgsExercicio;
}

}  // namespace checagens

using checagens::registrar;

namespace {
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
    if (maiusculas(asfNomeCampo) == "PFG_ATIVOINATIVO" && !c.carga().vgbFiscalizadoRPPS) {
        if (asfConteudoCampo.empty()) return true;
        registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdValidar_ConteudoCondicional", asfNomeCampo,
                  120, {std::string(asfNomeCampo), std::string(asfConteudoCampo)});
        return false;
    }
    if (mtdVerificarValorNaLista(asfConteudoCampo, asfListaConteudo)) return true;
    registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdVerificarConteudoPermitido", asfNomeCampo, 8,
              {std::string(asfNomeCampo), std::string(asfConteudoCampo), semApostrofos(asfListaConteudo)});
    return false;
}

bool mtdValidar_ConteudoCondicional(const ContextoRegra& c, std::string_view asfNomeCampo,
                                    std::string_view asfConteudoCampo, std::string_view asNomeComplemento,
                                    std::string_view asfConteudoComplemento,
                                    std::string_view asfListaConteudo, std::string_view asfNomeArqXML,
                                    int64_t aifNumLinha) {
    if (mtdVerificarPreenchimentoCondicional(asfConteudoCampo, asfConteudoComplemento, asfListaConteudo))
        return true;
    registrar(c, aifNumLinha, asfNomeArqXML, "Erro em --> mtdValidar_ConteudoCondicional", asfNomeCampo, 23,
              {std::string(asfNomeCampo), std::string(asfConteudoCampo), std::string(asNomeComplemento),
               std::string(asfConteudoComplemento), semApostrofos(asfListaConteudo),
               std::string(asNomeComplemento)});
    return false;
}

bool mtdValidar_Mascara(std::string_view asMascara, std::string_view asPConteudo, int& vliPos) {
    // Character by character, without decoding the texts into a copy.
    if (comprimentoCaracteres(asMascara) != comprimentoCaracteres(asPConteudo)) {
        vliPos = 0;
        return false;
    }
    const auto digito = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    const auto letra = [](char32_t c) { return c >= U'A' && c <= U'Z'; };
    size_t im = 0, iv = 0;
    for (int posicao = 1; im < asMascara.size(); ++posicao) {
        const char32_t m = proximoCodigoUtf8(asMascara, im), c = proximoCodigoUtf8(asPConteudo, iv);
        bool aceito;
        switch (m) {
            case U'9':
                aceito = digito(c);
                break;
            case U'A':
                aceito = letra(c);
                break;
            case U'X':
                aceito = digito(c) || letra(c);
                break;
            default:
                aceito = c == m;
        }
        if (!aceito) {
            vliPos = posicao;
            return false;
        }
    }
    return true;
}

}  // namespace nevra
