// The rule-file loader on any bytes: as the readable source of a dictionary, and as an enciphered rule
// file (a datapacket) deciphered into plain rows. The first byte picks the dictionary.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rulebase/esquema_regras.h"
#include "rulebase/fontes_regras.h"
#include "rulebase/tabela.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho == 0) return 0;
    const nevra::EsquemaRegras* esquemas[] = {&nevra::esquemaTabelas(), &nevra::esquemaCampos(),
                                              &nevra::esquemaValidacoes()};
    const nevra::EsquemaRegras& esquema = *esquemas[dados[0] % 3];
    const std::string_view texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    nevra::FonteRegras fonte;
    (void)nevra::lerFonteTsv(esquema, texto, "FONTE.tsv", fonte);
    try {
        nevra::Tabela cripto;
        cripto.abrirDeTexto(texto);
        nevra::FonteRegras decifrada;
        (void)nevra::lerArquivoRegras(esquema, cripto, decifrada);
    } catch (const nevra::ErroTabela&) {
    }
    return 0;
}
