/*
 * Joins the rule tables of the three code ranges into one registry built on first use, and exposes
 * a fixed list of the existing rule codes.
 */
#include "rules/registro.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "rules/regras_001_050.h"
#include "rules/regras_054_177.h"
#include "rules/regras_200_315.h"

namespace nevra {

namespace {

constexpr auto kCodigos = std::to_array<const char*>({
    "001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013", "014", "015",
    "016", "017", "018", "019", "020", "021", "022", "023", "024", "025", "026", "027", "028", "029", "030",
    "031", "032", "040", "041", "042", "043", "044", "047", "048", "049", "050", "054", "056", "058", "059",
    "060", "061", "063", "072", "074", "083", "086", "087", "088", "089", "091", "092", "093", "095", "098",
    "099", "100", "101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111", "114", "116",
    "122", "123", "125", "126", "128", "129", "130", "131", "133", "135", "136", "139", "140", "141", "142",
    "143", "144", "145", "146", "147", "150", "151", "152", "155", "156", "157", "158", "159", "160", "161",
    "163", "164", "165", "167", "169", "170", "171", "172", "173", "174", "175", "176", "177", "200", "300",
    "301", "302", "303", "304", "305", "306", "307", "308", "309", "310", "311", "312", "313", "314", "315",
});
// The count is pinned, so adding or removing a code from the list fails to compile until this
// figure is changed too.
static_assert(kCodigos.size() == 135);

}  // namespace

const RegistroRegras& regrasDoSistema() {
    // A function-local static is built once, on the first call, and the language makes that
    // initialisation thread-safe. Later calls return the same object.
    static const RegistroRegras registro = [] {
        // The tables of the code ranges; a code range adds its table here.
        const std::span<const EntradaRegra> faixas[] = {regras001a050(), regras054a177(), regras200a315()};
        std::vector<EntradaRegra> entradas;
        // Entries are appended range after range, in the order of faixas.
        for (const auto& faixa : faixas) entradas.insert(entradas.end(), faixa.begin(), faixa.end());
        return RegistroRegras(std::move(entradas));
    }();
    return registro;
}

std::span<const char* const> codigosDeRegra() {
    return kCodigos;
}

}  // namespace nevra
