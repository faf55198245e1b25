/*
 * Turns the command-line arguments into Opcoes and refuses bad usage with a reason. Value options
 * are matched through a table of member pointers and accept either "--opcao=valor" or "--opcao
 * valor"; three bare flags and the help flags are matched by name. After parsing, the checks run
 * in a fixed order and the first failure is returned. When help is asked for, all checks are
 * skipped.
 */
#include "cli/opcoes.h"

#include <map>

#include "base/texto.h"
#include "export/planilha.h"

namespace nevra::cli {

const char* textoUso() {
    return "uso: nevra-validar --pasta DIR --exercicio AAAA --carga TIPO [--mes MM] [--esfera M|E]\n"
           "                     [--fiscalizado COD] [--validacao completa|xml|pdf|xml-pdf] [--anexos]\n"
           "                     [--sem-previdencia] [--codigo-ksa COD] [--excluir LISTA.txt] [--pagina-pdf "
           "KB]\n"
           "                     [--programa PASTA] [--formato texto|csv|json] [--zip ARQUIVO.ZIP]\n"
           "                     [--planilha ARQUIVO.xlsx|ARQUIVO.ods]\n";
}

std::optional<Opcoes> lerOpcoes(const std::vector<std::string>& args, std::string& erro) {
    Opcoes o;
    // Each value option maps to the Opcoes member it fills, so a single branch assigns all of
    // them; repeating an option keeps its last value.
    const std::map<std::string, std::string Opcoes::*> comValor = {
        {"--pasta", &Opcoes::pasta},
        {"--exercicio", &Opcoes::exercicio},
        {"--carga", &Opcoes::carga},
        {"--mes", &Opcoes::mes},
        {"--esfera", &Opcoes::esfera},
        {"--fiscalizado", &Opcoes::fiscalizado},
        {"--validacao", &Opcoes::validacao},
        {"--codigo-ksa", &Opcoes::codigoKsa},
        {"--excluir", &Opcoes::excluir},
        {"--pagina-pdf", &Opcoes::paginaPdf},
        {"--programa", &Opcoes::programa},
        {"--formato", &Opcoes::formato},
        {"--zip", &Opcoes::zip},
        {"--planilha", &Opcoes::planilha},
    };
    // Needed because the default " 768" has a blank and would fail the digit check; only a value
    // the user typed is checked.
    bool paginaInformada = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string valor;
        bool temValor = false;
        // Only arguments starting with "--" are split, at their first '=': "--mes=3" gives "--mes"
        // and "3", and a value may itself contain '='.
        if (const size_t p = a.find('='); a.rfind("--", 0) == 0 && p != std::string::npos) {
            valor = a.substr(p + 1);
            a = a.substr(0, p);
            temValor = true;
        }
        if (a == "--ajuda" || a == "--help" || a == "-h") {
            o.ajuda = true;
        } else if (a == "--anexos") {
            o.anexos = true;
        } else if (a == "--sem-previdencia") {
            o.semPrevidencia = true;
        } else if (auto it = comValor.find(a); it != comValor.end()) {
            if (!temValor) {
                if (i + 1 >= args.size()) {
                    erro = "a opção " + a + " precisa de um valor";
                    return std::nullopt;
                }
                // The next argument is taken as the value even if it starts with "--", e.g. "--zip
                // --anexos" sets zip to "--anexos".
                valor = args[++i];
            }
            o.*(it->second) = valor;
            if (a == "--pagina-pdf") paginaInformada = true;
        } else {
            // Reports the whole argument as typed, including any "=valor" part.
            erro = "opção desconhecida: " + args[i];
            return std::nullopt;
        }
    }
    if (o.ajuda) return o;
    if (o.pasta.empty() || o.exercicio.empty() || o.carga.empty()) {
        erro = "as opções --pasta, --exercicio e --carga são obrigatórias";
        return std::nullopt;
    }
    if (o.esfera != "M" && o.esfera != "E") {
        erro = "--esfera deve ser M ou E";
        return std::nullopt;
    }
    if (o.validacao != "completa" && o.validacao != "xml" && o.validacao != "pdf" &&
        o.validacao != "xml-pdf") {
        erro = "--validacao deve ser completa, xml, pdf ou xml-pdf";
        return std::nullopt;
    }
    if (o.formato != "texto" && o.formato != "csv" && o.formato != "json") {
        erro = "--formato deve ser texto, csv ou json";
        return std::nullopt;
    }
    // Up to four digits, e.g. "1024" is accepted, while "12345", "7k" and an empty value are
    // refused.
    if (paginaInformada && (o.paginaPdf.empty() || o.paginaPdf.size() > 4 ||
                            o.paginaPdf.find_first_not_of("0123456789") != std::string::npos)) {
        erro = "--pagina-pdf deve ser um número de até quatro dígitos (kilobytes por página)";
        return std::nullopt;
    }
    if (!o.planilha.empty() && !formatoPlanilhaPorNome(o.planilha)) {
        erro = "--planilha deve terminar em .xlsx ou .ods: " + o.planilha;
        return std::nullopt;
    }
    // A package is only made after a complete load, so --zip with any other validation kind is
    // refused.
    if (!o.zip.empty() && o.validacao != "completa") {
        erro = "--zip só se aplica à validação completa (--validacao completa)";
        return std::nullopt;
    }
    // The code is trimmed first, and checked only when --zip is given and the code is not blank; a
    // blank code is left for main to handle.
    if (const std::string codigo(aparar(o.codigoKsa));
        !o.zip.empty() && !codigo.empty() && comprimentoCaracteres(codigo) != 7) {
        erro = "O código KSA informado (\"" + codigo + "\") deve conter 7 caracteres, verifique!";
        return std::nullopt;
    }
    return o;
}

}  // namespace nevra::cli
