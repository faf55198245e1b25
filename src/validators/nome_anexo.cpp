#include "validators/nome_anexo.h"

#include <string>

#include "base/texto.h"
#include "validators/documentos.h"

namespace nevra {

bool mtdVerificarNomeArquivoAnexo(const ParametrosCarga& carga, std::string_view nomeCampo,
                                  std::string_view valor, std::string_view extensao,
                                  std::string* vgsPrefixoArquivo) {
    // Prefix: the field name up to and including its first "_" (LEI_NomeArqPDF -> LEI_).
    const size_t sublinhado = nomeCampo.find('_');
    const std::string prefixo = sublinhado == std::string_view::npos
                                    ? std::string()
                                    : maiusculas(nomeCampo.substr(0, sublinhado + 1));
    if (vgsPrefixoArquivo) *vgsPrefixoArquivo = prefixo;
    // The sequence follows prefix + exercise + month + "_": five digits since 2007, three before.
    const size_t inicio = comprimentoCaracteres(prefixo) + 8;
    const size_t tamanho = carga.vgsExercicio > "2006" ? 5 : 3;
    std::string sequencia = copiarCaracteres(valor, inicio, tamanho);
    // A sequence that is not a number written in digits counts as "0" (no sign, no blanks).
    if (!mtdVerificarDigitos(sequencia)) sequencia = "0";
    const std::string esperado =
        prefixo + carga.vgsExercicio + carga.vgsMesReferencia + "_" + sequencia + std::string(extensao);
    return maiusculas(valor) == esperado;
}

}  // namespace nevra
