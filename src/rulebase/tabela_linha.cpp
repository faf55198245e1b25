// Reading several values of the current row at once: the row is found and checked once, then each
// value is two end offsets into the arena (the layout of tabela_interno.h).
#include "rulebase/tabela.h"
#include "rulebase/tabela_impl.h"

namespace nevra {

void Tabela::valoresBrutos(const std::vector<int>& colunas, std::vector<std::string_view>& valores) const {
    const Impl& m = d_ ? *d_ : interno::implVazia();
    valores.resize(colunas.size());
    if (colunas.empty()) return;
    if (m.estado != Impl::Estado::Navegando) {
        // A pending row (appending or editing) holds its values apart.
        for (size_t i = 0; i < colunas.size(); ++i) valores[i] = valorBruto(colunas[i]);
        return;
    }
    const size_t quantidade = m.d.campos.size();
    for (const int c : colunas)
        if (c < 0 || static_cast<size_t>(c) >= quantidade) interno::exigirColuna(m, c);
    // As Dados::valor does, with the row's end offsets and start found once.
    const size_t linha = interno::linhaAtualObrigatoria(m);
    const uint32_t* fins = m.d.fins.data() + linha * quantidade;
    const char* inicio = m.d.arena.data() + m.d.inicioLinha[linha];
    for (size_t i = 0; i < colunas.size(); ++i) {
        const size_t c = static_cast<size_t>(colunas[i]);
        const uint32_t fim = fins[c];
        if (fim & interno::kNulo) {
            valores[i] = std::string_view();
            continue;
        }
        const uint32_t ini = c == 0 ? 0 : (fins[c - 1] & interno::kMascaraFim);
        valores[i] = std::string_view(inicio + ini, (fim & interno::kMascaraFim) - ini);
    }
}

}  // namespace nevra
