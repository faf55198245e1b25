/*
 * Deciphers a staging table of rule values into a dictionary table. Each staging row becomes one
 * dictionary row. Each of its columns is read as text, passed through decifrar, and stored as an
 * integer, a date or text according to the schema's ConversaoRegra for that column.
 */
#include "rulebase/regras.h"

#include <climits>
#include <string>
#include <vector>

#include "base/erro.h"
#include "base/formato.h"
#include "rulebase/cifra.h"

namespace nevra {

namespace {

// The text-to-integer conversion of the loader (32-bit).
int64_t converterInteiro(const std::string& texto) {
    // Accepts only values within the 32-bit range: "2147483647" passes, while "2147483648" or a
    // non-number goes to lancarInteiroInvalido.
    const auto v = lerInteiro(texto);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) lancarInteiroInvalido(texto);
    return *v;
}

// The text-to-date conversion of the loader ("dd/mm/yyyy").
DataHora converterData(const std::string& texto) {
    const auto d = lerData(texto);
    if (!d) lancarDataInvalida(texto);
    // Any time of day read is dropped, so the stored value is the date alone.
    return d->soData();
}

}  // namespace

void decifrarArquivoRegras(const EsquemaRegras& esquema, Tabela& cripto, Tabela& dicionario) {
    dicionario.fechar();
    dicionario.criar(definicaoDicionario(esquema));
    std::vector<int> colunas;
    for (cripto.primeiro(); !cripto.fim(); cripto.proximo()) {
        // Column indexes are resolved once, on the first row, so an empty staging table never
        // requires the columns to exist.
        if (colunas.empty())
            for (size_t i = 0; i < esquema.colunas.size(); ++i)
                colunas.push_back(cripto.indiceCampoObrigatorio(nomeCmp(i)));
        dicionario.anexar();
        try {
            for (size_t i = 0; i < esquema.colunas.size(); ++i) {
                const std::string valor = decifrar(cripto.comoTexto(colunas[i]));
                const int destino = static_cast<int>(i);
                switch (esquema.colunas[i].conversao) {
                    case ConversaoRegra::Inteiro:
                        dicionario.definirInteiro(destino, converterInteiro(valor));
                        break;
                    case ConversaoRegra::Data:
                        dicionario.definirDataHora(destino, converterData(valor));
                        break;
                    case ConversaoRegra::Texto:
                        dicionario.definirTexto(destino, valor);
                        break;
                }
            }
        } catch (...) {
            // Discards the half-filled pending row so the dictionary is back in navigation before
            // the error leaves; rows posted earlier stay.
            dicionario.cancelar();
            throw;
        }
        dicionario.gravar();
    }
}

}  // namespace nevra
