/*
 * Holds the state that rule checks share and run against. AmbienteChecagem passes findings to its
 * registrar, adds attachment names to the PDF and RTF lists without repeats, and caches whether
 * names exist in the processing folder. Mascara turns a mask into a lowest byte and a range per
 * place, and tests values eight bytes at a time. ContextoRegra finds field columns through a name
 * cache and hands out field values as views. executarRegra runs a nested rule under its own code
 * and label. RegistroRegras keeps its entries sorted by upper-cased function name, so procurar can
 * find one by binary search whatever its case.
 */
#include "sessao/contexto_regra.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "base/arquivos.h"
#include "base/erro.h"
#include "base/texto.h"
#include "rulebase/tipo_tamanho.h"
#include "sessao/mensagens.h"

namespace nevra {

void AmbienteChecagem::registrar(int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                                 std::string_view nomeCampo, std::string_view descricao) const {
    // With no registrar the finding is dropped; relogio() is read again for each finding.
    if (registrador) registrador->registrar(numLinha, nomeArquivo, rotulo, relogio(), nomeCampo, descricao);
}

void AmbienteChecagem::anotarAnexo(std::string_view nome, bool pdf) const {
    // The first call seeds the sets from the lists, so names already listed are not appended a
    // second time.
    if (!anexosLidos_) {
        if (ListaArqPDF) anexosPDF_.insert(ListaArqPDF->begin(), ListaArqPDF->end());
        if (ListaArqRTF) anexosRTF_.insert(ListaArqRTF->begin(), ListaArqRTF->end());
        anexosLidos_ = true;
    }
    std::vector<std::string>* lista = pdf ? ListaArqPDF : ListaArqRTF;
    if (!lista) return;
    // emplace(...).second is true only for a name not seen before, so each name enters its list
    // once.
    if ((pdf ? anexosPDF_ : anexosRTF_).emplace(nome).second) lista->emplace_back(nome);
}

bool AmbienteChecagem::arquivoNaPasta(std::string_view nome) const {
    // Both answers, present and absent, are cached. With an empty folder every name counts as
    // absent and the disk is not checked.
    for (const auto& [visto, existe] : arquivosVistos_)
        if (visto == nome) return existe;
    const bool existe = !vgsPastaProcessamento.empty() && arquivoExiste(vgsPastaProcessamento, nome);
    arquivosVistos_.emplace_back(nome, existe);
    return existe;
}

Mascara::Mascara(std::string mascara) : texto(std::move(mascara)) {
    // An empty mask or one with 'X' leaves menor empty, so aceitaPorBytes rejects every value. A
    // '9' allows '0' plus 9 more, an 'A' allows 'A' plus 25 more, and any other byte must match
    // exactly. For example, "9A-" gives menor "0A-" and ranges {9, 25, 0}.
    if (texto.empty() || texto.find('X') != std::string::npos) return;
    for (const char m : texto) {
        menor += m == '9' ? '0' : m;
        acima += static_cast<char>(m == '9' ? 9 : m == 'A' ? 25 : 0);
    }
}

namespace {

// The bytes of eight places at once that fall outside their ranges: a byte b at a place with lowest
// byte m and k more (k < 128) is outside when b - m, taken modulo 256, exceeds k. The subtraction is
// made byte by byte without borrows between them; the comparison adds 127 - k to the low seven bits,
// which carries into the high bit exactly when they exceed k.
uint64_t foraDaFaixa(uint64_t valor, uint64_t menor, uint64_t acima) {
    constexpr uint64_t kAlto = 0x8080808080808080ull, kBaixo = 0x7F7F7F7F7F7F7F7Full;
    // Setting each high bit of valor and clearing it in menor stops borrows from crossing bytes.
    // The XOR then puts back the true high bit, v7 ^ m7 ^ borrow.
    const uint64_t diferenca = ((valor | kAlto) - (menor & kBaixo)) ^ ((valor ^ ~menor) & kAlto);
    // The sum is at most 127 + 127, so it never carries into the next byte. With k = 9, a
    // difference of 10 gives 10 + 118 = 128 and is outside; a difference of 9 gives 127 and is
    // inside.
    const uint64_t excede = (diferenca & kBaixo) + (kBaixo - acima);
    return (diferenca | excede) & kAlto;
}

}  // namespace

bool Mascara::aceitaPorBytes(std::string_view valor) const {
    const size_t n = valor.size();
    // A value is accepted only if its length equals the mask's.
    if (menor.empty() || n != texto.size()) return false;
    if (n < 8) {
        unsigned fora = 0;
        for (size_t i = 0; i < n; ++i)
            fora |= static_cast<unsigned>(static_cast<unsigned char>(valor[i] - menor[i]) >
                                          static_cast<unsigned char>(acima[i]));
        return fora == 0;
    }
    // Eight places at a time; the last eight overlap the previous ones when the size is not a multiple.
    uint64_t fora = 0;
    for (size_t i = 0; i + 8 <= n; i += 8)
        fora |= foraDaFaixa(oitoBytes(valor.data() + i), oitoBytes(menor.data() + i),
                            oitoBytes(acima.data() + i));
    // The overlapping block tests some places twice, which cannot change the OR.
    if (n % 8 != 0)
        fora |= foraDaFaixa(oitoBytes(valor.data() + n - 8), oitoBytes(menor.data() + n - 8),
                            oitoBytes(acima.data() + n - 8));
    return fora == 0;
}

std::vector<std::string> dividirMascaras(std::string_view mascara) {
    constexpr std::string_view kSeparador = " OU ";
    std::vector<std::string> r;
    for (;;) {
        const size_t fim = mascara.find(kSeparador);
        std::string_view m = mascara.substr(0, fim);
        // If a piece still holds "OU ", the prefix returned by primeirosCaracteres(m, 3) is
        // removed. "99 OU 999" yields "99" and "999", and empty input yields one empty string.
        if (m.find("OU ") != std::string_view::npos) m.remove_prefix(primeirosCaracteres(m, 3).size());
        r.emplace_back(m);
        if (fim == std::string_view::npos) return r;
        mascara.remove_prefix(fim + kSeparador.size());
    }
}

void AmbienteChecagem::lerNumerosDaCarga() {
    // A text that does not read as an integer leaves the optional empty. The accessors below then
    // call lancarInteiroInvalido with that text.
    exercicioNumero = lerInteiro(carga.vgsExercicio);
    mesNumero = lerInteiro(carga.vgsMesReferencia);
}

int64_t AmbienteChecagem::exercicioInteiro() const {
    if (!exercicioNumero) lancarInteiroInvalido(carga.vgsExercicio);
    return *exercicioNumero;
}

int64_t AmbienteChecagem::mesInteiro() const {
    if (!mesNumero) lancarInteiroInvalido(carga.vgsMesReferencia);
    return *mesNumero;
}

std::string nomeFuncaoRegra(std::string_view codigo) {
    // The code is padded on the left with '0' to three places, so "7" gives "mtdValidarFuncao007".
    return "mtdValidarFuncao" + mtdCompletarEsquerda(codigo, '0', 3);
}

std::string rotuloFuncaoRegra(std::string_view codigo) {
    return "Erro em --> " + nomeFuncaoRegra(codigo);
}

void prepararArgumentos(EstadoCampo& e) {
    const auto preparar = [](const std::string& lista) {
        // An empty list becomes nullptr.
        return lista.empty() ? nullptr : std::make_shared<const ListaCitada>(lista);
    };
    e.preparados.conteudo = preparar(e.asConteudo);
    e.preparados.opcional = preparar(e.asConteudoOpcional);
    e.preparados.opcionalLido = {};
    // opcionalLido is cleared first and set again only when the optional text reads as a finite
    // number.
    if (const auto n = lerDouble(e.asConteudoOpcional); n && std::isfinite(*n)) {
        e.preparados.opcionalLido = e.asConteudoOpcional;
        e.preparados.opcionalNumero = *n;
    }
}

int ContextoRegra::colunaDe(std::string_view nomeCampo) const {
    // Without posicoes_ nothing is cached and each call looks the column up in the table.
    if (!posicoes_) return registro_.tabela().indiceCampoObrigatorio(nomeCampo);
    auto& achada = colunasPorNome_.lugar(nomeCampo);
    // The slot is reused only if it holds the same name; otherwise it is overwritten with the new
    // lookup.
    if (achada.guarda(nomeCampo) && colunasPorNome_.mesmoTexto(*achada.resposta.nome, nomeCampo))
        return achada.resposta.coluna;
    const Tabela& tabela = registro_.tabela();
    const int coluna = tabela.indiceCampoObrigatorio(nomeCampo);
    achada = {nomeCampo.data(), nomeCampo.size(), {coluna, &tabela.campo(coluna).nome}};
    return coluna;
}

std::string_view ContextoRegra::valorDe(std::string_view nomeCampo) const {
    const int coluna = colunaDe(nomeCampo);
    if (const std::string_view* lido = valorLido(coluna)) return *lido;
    if (const auto texto = registro_.textoSemConversao(coluna)) return *texto;
    // The converted text is kept in convertidos_, so the returned view points into storage the
    // context owns.
    convertidos_.push_front(registro_.comoTexto(coluna));
    return convertidos_.front();
}

std::string_view ContextoRegra::complemento() const {
    if (campo_->colunaComplemento >= 0) {
        if (const std::string_view* lido = valorLido(campo_->colunaComplemento)) return *lido;
        if (const auto texto = registro_.textoSemConversao(campo_->colunaComplemento)) return *texto;
    }
    // Without a stored column, or when neither fast path yields text, the value is looked up by
    // the name in asComplemento.
    return valorDe(campo_->asComplemento);
}

EstadoCampo& ContextoRegra::alterarCampo() const {
    // The first change copies the shared field state into alterado_. Later calls return that same
    // copy, and the original stays unchanged.
    if (campo_ != &alterado_) {
        alterado_ = *campo_;
        campo_ = &alterado_;
    }
    return alterado_;
}

void ContextoRegra::executarRegra(std::string_view codigo, std::string_view rotulo,
                                  FuncaoRegraCampo funcao) const {
    // The caller's rule is restored however the called one ends (a conversion error ends both).
    struct Restaurar {
        const ContextoRegra& c;
        std::string_view codigo, rotulo;
        // The reset happens in the destructor, so it also runs when the nested rule ends with an
        // exception.
        ~Restaurar() {
            c.codigo_ = codigo;
            c.rotulo_ = rotulo;
        }
    } restaurar{*this, codigo_, rotulo_};
    codigo_ = codigo;
    rotulo_ = rotulo;
    funcao(*this);
}

int ContextoRegra::tamanho() const {
    // The call throws when the size argument was not read as an integer.
    if (!campo_->argumentoTamanhoInteiro) lancarInteiroInvalido(campo_->argumentoTamanho);
    return *campo_->argumentoTamanhoInteiro;
}

std::optional<int> argumentoInteiro(std::string_view argumento) {
    const auto n = lerInteiro(argumento);
    // Values outside the int range give nullopt, the same as text that is not an integer.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return static_cast<int>(*n);
}

void ContextoRegra::registrar(int numero, const std::vector<std::string>& argumentos) const {
    registrarNoCampo(campo_->asNomeCampo, numero, argumentos);
}

void ContextoRegra::registrarNoCampo(std::string_view nomeCampo, int numero,
                                     const std::vector<std::string>& argumentos) const {
    // Findings always use the current rotulo_ and the XML file of the field, even when a different
    // field name is given.
    ambiente_.registrar(numLinha_, campo_->asNomeArqXML, rotulo_, nomeCampo, mensagem(numero, argumentos));
}

void ContextoRegra::registrarComo(std::string_view rotulo, std::string_view nomeArquivo, int64_t numLinha,
                                  std::string_view nomeCampo, std::string_view descricao) const {
    ambiente_.registrar(numLinha, nomeArquivo, rotulo, nomeCampo, descricao);
}

void ContextoTabela::registrar(std::string_view nomeArquivo, std::string_view nomeCampo, int64_t numLinha,
                               std::string_view descricao) const {
    ambiente_.registrar(numLinha, nomeArquivo, rotulo_, nomeCampo, descricao);
}

void ContextoTabela::registrarComo(std::string_view rotulo, std::string_view nomeArquivo,
                                   std::string_view nomeCampo, int64_t numLinha,
                                   std::string_view descricao) const {
    ambiente_.registrar(numLinha, nomeArquivo, rotulo, nomeCampo, descricao);
}

RegistroRegras::RegistroRegras(std::vector<EntradaRegra> entradas) {
    std::vector<std::pair<std::string, EntradaRegra>> porNome;
    for (const EntradaRegra& e : entradas) porNome.emplace_back(maiusculas(nomeFuncaoRegra(e.codigo)), e);
    // The sort is stable, so entries with the same name keep their input order. Since lower_bound
    // finds the first of them, the entry registered first is the one found.
    std::stable_sort(porNome.begin(), porNome.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [nome, e] : porNome) {
        nomes_.push_back(std::move(nome));
        entradas_.push_back(e);
    }
}

const EntradaRegra* RegistroRegras::procurar(std::string_view nomeMetodo) const {
    // Upper-casing the key matches the upper-cased names, so case does not matter in lookups.
    const std::string chave = maiusculas(nomeMetodo);
    const auto it = std::lower_bound(nomes_.begin(), nomes_.end(), chave);
    if (it == nomes_.end() || *it != chave) return nullptr;
    return &entradas_[static_cast<size_t>(it - nomes_.begin())];
}

}  // namespace nevra
