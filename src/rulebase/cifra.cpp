#include "rulebase/cifra.h"

#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "base/texto.h"

namespace nevra {

namespace {

constexpr std::string_view kChave =
    "JRR7O8GVDCHN9MMQ5SBT2EQ0WMP5LXB5TU1TDXA1DBL683A28S26KUJFZ4H 94VAY7FOWCX4ZKOJWYINS7I1G6LVC0PE3U";
static_assert(kChave.size() == 94);

constexpr char kHex[] = "0123456789ABCDEF";

// Key position: advances by one before each use and wraps from the last character back to the
// first (1-based positions 1..94).
class PosicaoChave {
  public:
    unsigned proximo() {
        p_ = p_ >= kChave.size() ? 1 : p_ + 1;
        return static_cast<unsigned char>(kChave[p_ - 1]);
    }

  private:
    size_t p_ = 0;
};

// The text as 16-bit character codes.
std::vector<uint16_t> codigos16(std::string_view texto) {
    std::vector<uint16_t> r;
    r.reserve(texto.size());
    for (char32_t cp : decodificarUtf8(texto)) {
        if (cp > 0xFFFF && cp <= 0x10FFFF) {
            const char32_t v = cp - 0x10000;
            r.push_back(static_cast<uint16_t>(0xD800 + (v >> 10)));
            r.push_back(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            r.push_back(static_cast<uint16_t>(cp > 0xFFFF ? 0xFFFD : cp));
        }
    }
    return r;
}

int valorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A pair of one or two hexadecimal digits; nullopt for an empty pair or a non-hexadecimal one.
std::optional<unsigned> lerPar(std::string_view par) {
    if (par.empty()) return std::nullopt;
    unsigned v = 0;
    for (char c : par) {
        const int d = valorHex(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

uint8_t sementeAleatoria() {
    static std::mutex trava;
    static std::mt19937 gerador{std::random_device{}()};
    std::lock_guard<std::mutex> g(trava);
    return static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(gerador));
}

}  // namespace

std::string_view chaveCifra() {
    return kChave;
}

std::string cifrarComSemente(std::string_view texto, uint8_t semente, const AoCaractereCifrado& aoCaractere) {
    if (texto.empty()) return {};
    const std::vector<uint16_t> cods = codigos16(texto);
    std::string r;
    r.reserve(2 + 2 * cods.size());
    r += kHex[semente >> 4];
    r += kHex[semente & 0xF];
    PosicaoChave chave;
    unsigned anterior = semente;
    for (uint16_t c : cods) {
        const unsigned v = ((anterior + c) % 255) ^ chave.proximo();
        r += kHex[(v >> 4) & 0xF];
        r += kHex[v & 0xF];
        anterior = v;
        if (aoCaractere) aoCaractere();
    }
    return r;
}

std::vector<std::string> decifrarLinhas(std::string_view bytes) {
    std::vector<std::string> r;
    for (const std::string& linha : linhas(cp1252ParaUtf8(bytes))) r.push_back(decifrar(linha));
    return r;
}

std::string decifrar(std::string_view texto) {
    if (texto.empty()) return {};
    const auto semente = lerPar(texto.substr(0, 2));
    if (!semente) return std::string(texto);
    unsigned anterior = *semente;
    PosicaoChave chave;
    std::string r;
    r.reserve(texto.size() / 2);
    // The pair at the 3rd character is always read (possibly short or empty); later pairs only
    // while they start before the last character, so a lone last digit is ignored.
    for (size_t i = 2; i == 2 || i + 1 < texto.size(); i += 2) {
        const auto b = lerPar(i < texto.size() ? texto.substr(i, 2) : std::string_view());
        if (!b) return std::string(texto);
        const unsigned c = *b ^ chave.proximo();
        const unsigned codigo = c > anterior ? c - anterior : c + 255 - anterior;
        anexarUtf8(r, static_cast<char32_t>(codigo));
        anterior = *b;
    }
    return r;
}

std::string mtdCriptografar(std::string_view direcao, std::string_view texto,
                            const AoCaractereCifrado& aoCaractere) {
    if (direcao == "C")
        return texto.empty() ? std::string() : cifrarComSemente(texto, sementeAleatoria(), aoCaractere);
    if (direcao == "D") return decifrar(texto);
    return {};
}

}  // namespace nevra
