/*
 * Holds the numbered catalogue of finding texts and fills their "%s" placeholders with the
 * caller's texts. catalogo builds the table of texts once. mensagemCatalogo returns the text for a
 * number, or an empty text outside the table. formatarTexto puts the arguments into the
 * placeholders from left to right. mensagem joins the two steps, and gives the description that
 * the rule contexts record when they report a message of the catalogue by its number.
 */
#include "sessao/mensagens.h"

#include <array>

namespace nevra {

namespace {

// The finding texts, indexed by their number; "%s" marks where the caller's texts go.
const std::array<std::string, kQuantidadeMensagens>& catalogo() {
    // A function-local static, so the table is built on the first call, once even with several
    // threads, and lives until the program ends; the reference returned stays valid. An entry's
    // place in the initializer list is its number, and the number comments only mirror that place,
    // so inserting or removing an entry shifts every later number. More initializers than
    // kQuantidadeMensagens fails to compile. Fewer leaves the last slots as empty strings. Callers
    // must pass as many arguments as the chosen text has "%s", in the order they appear.
    static const std::array<std::string, kQuantidadeMensagens> textos{
        /*   0 */ "",
        /*   1 */
        R"~(Os campos do arquivo "%s" ("%s") estão diferentes do leiaute NEVRA ("%s") para %s; campos esperados = "%s")~",
        /*   2 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formado como "999999999/AAA-AA", ou seja, nº do RG + barra + órgão emissor + traço + UF; preencher com "0" (zero) à esquerda obedecendo o tamanho do campo)~",
        /*   3 */
        R"~(O campo "%s" não foi encontrado no arquivo "%s"; verifique se não há espaços antes ou depois do nome do campo na sua definição no arquivo XML)~",
        /*   4 */
        R"~(O conteúdo do campo "%s" ("%s") está incorreto, com nº casas inteiras/decimais a mais ("%s") ou o separador de decimal é diferente de "." (ponto))~",
        /*   5 */
        R"~(O conteúdo do campo "%s" ("%s") é obrigatório e deve estar preenchido com um valor válido ou ultrapassa o tamanho máximo do campo ("%s"))~",
        /*   6 */
        R"~(O conteúdo do campo "%s" ("%s") é um CPF ou CNPJ inválido ou não foi formatado corretamente (CPF = "999.999.999-99" e CNPJ = "99.999.999/9999-99"); se matrícula, deve conter 10 caracteres (preencher com "0" (zero) à esquerda))~",
        /*   7 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formado por "número/ano" com o tamanho total de "%s" caracteres; preencher com "0" (zero) à esquerda obedecendo ao tamanho do campo)~",
        /*   8 */ R"~(O conteúdo do campo "%s" ("%s") não pertence ao intervalo de valores válidos ("%s"))~",
        /*   9 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formado como "9.9.9.9.99.99.99" (anterior a 2018) ou "9.9.9.9.99.9.9.99.99.99" (2018 em diante))~",
        /*  10 */
        R"~(O conteúdo do campo "%s" ("%s") não pode ser menor que o conteúdo do campo "%s" ("%s"))~",
        /*  11 */
        R"~(A formatação do nome do arquivo no campo "%s" ("%s") está incorreta devido ao prefixo, ao exercício, ao mês ou a sequência; exemplo "%s")~",
        /*  12 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser igual ao mês de referência da carga enviada ("%s"))~",
        /*  13 */
        R"~(O conteúdo do campo "%s" ("%s") não foi formatado corretamente; deve ser o código resumido da %s ("%s"))~",
        /*  14 */ R"~(O conteúdo do campo "%s" ("%s") não faz parte dos exercícios válidos do PPA)~",
        /*  15 */ R"~(O conteúdo do campo "%s" ("%s") não é válido/aceito)~",
        /*  16 */
        R"~(O conteúdo do campo "%s" ("%s") é uma chave de acesso da NF-e (ICMS) inválida; deve conter 44 caracteres e o dígito verificador deve estar correto)~",
        /*  17 */ R"~(O conteúdo do campo "%s" ("%s") deve ser maior ou igual a "%s")~",
        /*  18 */ R"~(O conteúdo do campo "%s" ("%s") deve ser igual a "%s")~",
        /*  19 */
        R"~(O conteúdo do campo "%s" ("%s") está incorreto, deve conter somente mês, exercício ou exercício/mês e ser igual/inferior ao exercício/mês da carga enviada "%s" e exercício maior que 1850)~",
        /*  20 */
        R"~(O conteúdo do campo "%s" ("%s") não deve ser preenchido, pois não atende a condição do campo "%s" ("%s") com o(s) valor(es) "%s")~",
        /*  21 */ R"~(O conteúdo do campo "%s" ("%s") está incorreto ou não é um número inteiro válido)~",
        /*  22 */
        R"~(O conteúdo do campo "%s" ("%s") não é um e-mail válido; se o campo for opcional, deixar vazio; se houver mais de um email separar por "/")~",
        /*  23 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido se o conteúdo do campo "%s" ("%s") estiver presente em "%s" ou estar vazio se o conteúdo do campo "%s" for vazio ou diferente dos listados)~",
        /*  24 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido se o conteúdo do campo "%s" ("%s") for preenchido ou estar vazio se o conteúdo do campo "%s" for vazio)~",
        /*  25 */ R"~(O conteúdo do campo "%s" ("%s") está incorreto ou não é uma data válida)~",
        /*  26 */
        R"~(O conteúdo do campo "%s" ("%s") tem tamanho maior do que o definido no leiaute NEVRA ("%s"))~",
        /*  27 */
        R"~(O conteúdo do campo "%s" ("%s") depende da regra definida no leiaute NEVRA para o campo "%s" ("%s"))~",
        /*  28 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formado como "999999999-9/AAAA", ou seja, nº do protocolo + traço + dígito + barra + ano, com o tamanho total de "%s" caracteres; preencher com "0" (zero) à esquerda obedecendo ao tamanho do campo)~",
        /*  29 */
        R"~(O conteúdo do campo "%s" ("%s") está fora competência da carga enviada "%s" ou não é uma data válida)~",
        /*  30 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formado como "A-99" ou "A999")~",
        /*  31 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido se o conteúdo do campo "%s" estiver presente em "%s")~",
        /*  32 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formado por "número/ano" com o tamanho total de "%s" caracteres e o ano, quando informado ("%s"), %s)~",
        /*  33 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formatado como "(99)9999-9999", (999)9999-9999", "(99)99999-9999", ou "(999)99999-9999")~",
        /*  34 */ R"~(O tamanho do campo "%s" ("%s") está incorreto, deve ter tamanho "%s"; se matrícula)~",
        /*  35 */
        R"~(O tamanho do arquivo "%s" é superior ao tamanho necessário. A relação (tamanho do arquivo / nro de páginas) deve ser menor que "%s" (neste arquivo "%s"). O arquivo deve ser recriado com tamanho e/ou resolução menores.)~",
        /*  36 */ R"~(O arquivo "%s" tem tamanho inválido ou está danificado)~",
        /*  37 */
        R"~(É obrigatório informar o campo "%s" ("%s") quando ("EMP_FundamentoCompraDireta=1" ou "EMP_CompraDiretaProcesso=S") OU é proibido informar o campo quando ("EMP_FundamentoCompraDireta=2 ou EMP_CompraDiretaProcesso=N"))~",
        /*  38 */ R"~(A formatação/conteúdo "%s" ("%s") está incorreta(o))~",
        /*  39 */
        R"~(O conteúdo do campo "%s" ("%s") é um CPF inválido ou não foi formatado corretamente; deve ser formado como "999.999.999-99")~",
        /*  40 */
        R"~(O conteúdo do campo "%s" ("%s") é um CNPJ inválido ou não foi formatado corretamente; deve ser formado como "99.999.999/9999-99")~",
        /*  41 */
        R"~(O conteúdo do campo "%s" ("%s") é obrigatório para "DELDE_Codigo diferente de 00" e deve ser um valor numérico válido)~",
        /*  42 */
        R"~(O conteúdo do campo "%s" ("%s") deverá ser preenchido com o valor "99" se "DELDE_Codigo=00")~",
        /*  43 */ R"~(O conteúdo do campo "%s" ("%s") é obrigatório para "PD_Dependente=1")~",
        /*  44 */ R"~(O conteúdo do campo "%s" ("%s") deve ser menor ou igual a "%s")~",
        /*  45 */ R"~(O código da Unidade Gestora ("%s") para o tipo de tranferência ("%s") está incorreto)~",
        /*  46 */ R"~(O conteúdo do campo "%s" ("%s") deve ser igual a data de "01/01/%s")~",
        /*  47 */ R"~(O conteúdo do campo "%s" ("%s") deve ser igual a data de "31/12/%s")~",
        /*  48 */ R"~(O campo "%s" não faz parte do leiaute NEVRA para o arquivo "%s")~",
        /*  49 */ R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formado como "%s")~",
        /*  50 */
        R"~(O saldo da conta contábil dos grupos 1 a 6 só pode ser devedor ou credor, na Carga Inicial)~",
        /*  51 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formatado como "99.999.99.999.9999.99999.9.9.99.99.99" ou "99.999.99.999.9999.99999.9.9.99.99.99.9.9.99.999999")~",
        /*  52 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser "0.00" para as dotações referentes aos créditos especiais e extraordinários)~",
        /*  53 */ R"~(O conteúdo do campo "%s" ("%s") deve ser diferente de "0.00")~",
        /*  54 */ R"~(Não há informação para o exercício "%s" no PPA)~",
        /*  55 */ R"~(O conteúdo do campo "%s" ("%s") deve ser diferente do conteúdo do campo a"%s" ("%s"))~",
        /*  56 */
        R"~(O conteúdo do campo "%s" ("%s") não é uma conta bancária válida, verificar as regras de formatação no leiaute do NEVRA)~",
        /*  57 */
        R"~(A formatação/conteúdo do campo "%s" ("%s") deve estar de acordo com o Classificação Brasileira de Ocupações (CBO); deve ser igual a "1" ou "2" ou formatado como "9999.99")~",
        /*  58 */
        R"~(O conteúdo do campo "%s" ("%s") não está de acordo com as regras do campo "TDD_Codigo", para documentos dos tipos RREO, RGF ou AUDIÊNCIAS PÚBLICAS)~",
        /*  59 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser informado conforme o conteúdo do campo "%s" ("%s"): para valor "1" (Trimestral) , informar "1, 2, 3 ou 4", para valor "2" (Semestral), informar "1 ou 2")~",
        /*  60 */ R"~(As contas dos grupos "3, 4, 5, 6, 7 ou 8" não podem ser informadas na Carga Inicial)~",
        /*  61 */ R"~(As contas dos grupos "1 e 2" devem ser informadas na Carga Inicial)~",
        /*  62 */ R"~(As contas dos grupos "1, 2, 3, 4, 5 ou 6" não podem ser informadas no Orçamento)~",
        /*  63 */ R"~(As contas dos grupos "7 e 8" devem ser informadas no Orçamento)~",
        /*  64 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser informado como "%s" quando o campo "%s" ("%s") %s "1 ou 4")~",
        /*  65 */
        R"~(O arquivo "%s" não está sendo referenciado nos registros dos arquivos XML e portanto não deve ser enviado)~",
        /*  66 */ R"~(O conteúdo do campo "%s" ("%s") não pode ser negativo ou zero)~",
        /*  67 */ R"~(O arquivo "%s" não foi encontrado no local de processamento)~",
        /*  68 */ R"~(O conteúdo do campo "%s" ("%s") não está de acordo com o tipo da carga enviada "%s")~",
        /*  69 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser positivo quando o campo "%s" ("%s") for igual a %s)~",
        /*  70 */
        R"~(O conteúdo do campo ("%s") deve ser preenchido quando o campo "%s" ("%s") for igual a "1, 2 ou 3" e o campo "%s" ("%s") for diferente de "4 ou 20")~",
        /*  71 */
        R"~(O arquivo PDF ("%s") deve ser enviado quando o campo "%s" ("%s") for "14" e o campo "%s" ("%s") for "1")~",
        /*  72 */ R"~(O arquivo PDF ("%s") deve ser enviado quando o campo "%s" ("%s") for igual a "S-Sim" e o campo "%s" ("%s") for diferente de "03, 10 ou 11" OU quando o campo "%s" ("%s") for "18" e o campo "%s" ("%s") for "1 ou 2")~",
        /*  73 */
        R"~(A soma dos percentuais do convênio "%s"/"%s" deverá ser igual a 100 (calculado = %s) para as participações federal, estadual, municipal e não governamental)~",
        /*  74 */
        R"~(O conteúdo do campo ("%s") deve ser preenchido quando o campo "%s" ("%s") for igual a "4" OU o campo "%s" ("%s") for igual a "4")~",
        /*  75 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido quando os campos ("PCPLICLOTE_TipoValor=1" ("%s") e "PCPLICLOTE_Vencedor=S" ("%s")) OU PCPLICLOTE_Habilitado=S" ("%s"))~",
        /*  76 */
        R"~(O conteúdo do campo "%s" ("%s") não confere com o cálculo dos campos "%s" ("%s"), "%s" ("%s"), "%s" ("%s") e "%s" ("%s"))~",
        /*  77 */
        R"~(O conteúdo dos campos "%s" ("%s") e "%s" ("%s") não podem ultrapassar o mês de referência do envio)~",
        /*  78 */
        R"~(O conteúdo do campo "%s" ("%s") deve ou não ser preenchido conforme o conteúdo dos campos "%s" ("%s") e "%s" ("%s"))~",
        /*  79 */ R"~(As contas dos grupos "3 ou 4" não podem ser informadas na Carga Inicial)~",
        /*  80 */ R"~(As contas dos grupos "1, 2, 5, 6, 7 e 8" devem ser informadas na Carga Inicial)~",
        /*  81 */
        R"~(O conteúdo do campo "%s" ("%s") não é uma agência bancária válida, verificar as regras de formatação no leiaute do NEVRA)~",
        /*  82 */
        R"~(O conteúdo do campo "%s" ("%s") deve ou não ser preenchido conforme o conteúdo dos campos "ELDE_Codigo" ("%s") e "SELDE_Codigo" ("%s"))~",
        /*  83 */
        R"~(O conteúdo do campo "%s" ("%s") não deve estar concatenado com o processo licitatório)~",
        /*  84 */ R"~(O conteúdo do campo "%s" ("%s") está incorreto em desacordo com o campo "%s" ("%s"))~",
        /*  85 */ R"~(O conteúdo do campo "%s" ("%s") %s)~",
        /*  86 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser igual a zero na carga "%s" para "ECKSA_Codigo=%s)~",
        /*  87 */
        R"~(O conteúdo do campo "%s" ("%s") não foi informado ou está incorreto para o dependente acima de 18 anos (nascido em "%s"))~",
        /*  88 */ R"~(O conteúdo do campo "%s" ("%s") deve conter apenas caracteres numéricos)~",
        /*  89 */ R"~(O conteúdo do campo "%s" ("%s") é obrigatório quando "%s" ("%s") é maior que 0)~",
        /*  90 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido quando os campos "PCPLIC_TipoValor=1" ("%s") E ("PCPLIC_Vencedor=S" ("%s") OU "PCPLIC_Habilitado=S" ("%s")))~",
        /*  91 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido quando os campos "PCPLIC_Vencedor=S" ("%s") OU "PCPLIC_Habilitado=S" ("%s"))~",
        /*  92 */
        R"~(O valor do contrato de "CONT_Natureza=%s" e "CONT_Tipo=%s" deve ser maior que zero ("%s"))~",
        /*  93 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser informado para a esfera estadual e não informado para a esfera municipal)~",
        /*  94 */
        R"~(O arquivo PDF ("%s") deve ser enviado quando o campo "%s" ("%s") for igual a "S-Sim" e o campo "%s" ("%s") for diferente de "03, 10 ou 11")~",
        /*  95 */
        R"~(Nos casos do cancelamento de um resto a pagar processado ("%s e %s") é obrigatório enviar a LEI e o DECRETO que o autorizou)~",
        /*  96 */ R"~(O conteúdo do campo "%s" ("%s") deve ser igual a "1–Civil" para a esfera municipal)~",
        /*  97 */
        R"~(O conteúdo do campo "PESS_MatriculaBeneficiario" deve ou não ser informado para "PBPESS_TipoPessoa=2" e "PBP_AssuntoTipo=12")~",
        /*  98 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser "1...3" para "MLIC_Codigo" ("%s") em "01|02|03|04|05|06|07|10|12|13|14|15|17|19|20|21|22|23|24|25|26|27|28|29" OU deve ser "4...7" para "MLIC_Codigo" em "30|31" OU "0" para "MLIC_Codigo" em "08|09|32|41|42")~",
        /*  99 */ R"~(O conteúdo do campo "%s" ("%s") deve ser zero)~",
        /* 100 */
        R"~(O conteúdo do campo "LRFPA_Exercicio" ("%s") deve ou não ser preenchido conforme o conteúdo dos campos "LRFPA_Tipo" ("%s"), "LRFPA_Periodicidade" ("%s") e "LRFPA_Periodo" ("%s"))~",
        /* 101 */ R"~(O conteúdo do campo "%s" ("%s") deve ser maior que zero OU não é um número válido)~",
        /* 102 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser "1–Média Contributiva" quando o assunto "%s" ("%s") for 1, 2 ou 3 (aposentadoria) e a regra "%s" ("%s") for 1, 2, 3, 4, 5, 8 ou 9)~",
        /* 103 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido quando os campos "PCPLIC_TipoValor=2 ou 3" ("%s") E ("PCPLIC_Vencedor=S" ("%s") OU "PCPLIC_Habilitado=S" ("%s")))~",
        /* 104 */ R"~(O conteúdo do campo "%s" ("%s") não pode ser negativo e nem maior que 999.99)~",
        /* 105 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido quando os campos "PCPLICLOTE_TipoValor=2 ou 3" ("%s") E ("PCPLICLOTE_Vencedor=S" ("%s") OU "PCPLICLOTE_Habilitado=S" ("%s")))~",
        /* 106 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido para a esfera "%s" OU estar em branco para as outras esferas)~",
        /* 107 */ R"~(O conteúdo do campo "%s" ("%s") não pode ser negativo OU não é um número válido)~",
        /* 108 */ R"~(As contas dos grupos "1, 2, 3, 4, 7 ou 8" não podem ser informadas no Orçamento)~",
        /* 109 */ R"~(As contas dos grupos "5 e 6" devem ser informadas no Orçamento)~",
        /* 110 */ R"~(O conteúdo do campo "%s" ("%s") não pode conter espaços em branco (" "))~",
        /* 111 */
        R"~(O conteúdo do campo "%s" ("%s") é um CPF inválido ou não foi formatado corretamente ("999.999.999-99"); se matrícula, deve conter 10 caracteres (preencher com "0" (zero) à esquerda))~",
        /* 112 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido, pois atende a condição do campo "%s" ("%s") com o(s) valor(es) "%s")~",
        /* 113 */ R"~(O conteúdo do campo "%s" ("%s") deve ser positivo e menor que 999.99)~",
        /* 114 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser igual a "%s" quando o conteúdo do campo "%s" ("%s") for um dos valores "%s")~",
        /* 115 */
        R"~(Quando o conteúdo do campo "%s" ("%s") for um dos valores "%s", o conteúdo do campo "%s" ("%s") deve ser igual a "%s")~",
        /* 116 */
        R"~(O 1º dígito do campo "%s" ("%s") deve ser igual a "0 ou 9" para "TPRAT_Codigo" ("%s") igual a "9")~",
        /* 117 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser igual ao resultado do produto dos campos "%s" ("%s") e "%s" ("%s"))~",
        /* 118 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser igual a "0" para "%s" ("%s") diferente de "3" OU um dos valores "%s" para "%s" igual a "3")~",
        /* 119 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser igual a "00" quando o conteúdo do campo "%s" ("%s") for um dos valores "%s", caso contrário deve conter um dos valores "%s")~",
        /* 120 */
        R"~(O conteúdo do campo "%s" ("%s") deve estar preenchido com 0.00 para os fiscalizados que não são do tipo RPPS)~",
        /* 121 */
        R"~(A formatação do campo "%s" ("%s") está incorreta; deve ser formatado como "99.999.99.999.9999.99999.9.9.99.99.99.9.999.9999999")~",
        /* 122 */
        R"~(O conteúdo do campo "%s" ("%s") deve ser preenchido, somente, quando o conteúdo do campo "%s" ("%s") for diferente de "00000000000/AAAA" ou o conteúdo do campo "%s" ("%s") for igual a 34)~",
    };
    // The same array on every call; nothing is copied.
    return textos;
}

}  // namespace

// Returns a reference into the static table, so the text is not copied, and the reference stays
// valid for the whole run.
const std::string& mensagemCatalogo(int n) {
    // A static empty text for numbers outside the table, so the reference returned never dangles
    // after the call.
    static const std::string vazio;
    // A negative number, or one at or past the table size, gives the empty text. Through mensagem
    // it then formats to "" whatever the arguments are, because an empty text has no placeholder
    // to fill. Number 0 is in range but its entry is empty, so it behaves the same way.
    if (n < 0 || n >= kQuantidadeMensagens) return vazio;
    return catalogo()[static_cast<size_t>(n)];
}

// Pairs placeholders with arguments in order and stops at whichever runs out first. Extra
// arguments are dropped, and placeholders with no argument stay as a literal "%s". For example, "A
// %s B %s" with {"x"} gives "A x B %s", and with {"x", "y", "z"} gives "A x B y".
std::string formatarTexto(std::string_view texto, const std::vector<std::string>& argumentos) {
    std::string r;
    // The text's length plus every argument's length is an upper bound on the result, since each
    // placeholder that is filled removes its two characters. A single reservation therefore covers
    // the whole result.
    size_t tamanho = texto.size();
    for (const auto& a : argumentos) tamanho += a.size();
    r.reserve(tamanho);
    // `i` is where copying from the text resumes: just past the last filled placeholder. `proximo`
    // is the index of the next argument to use.
    size_t i = 0, proximo = 0;
    // The loop is driven by the arguments, so an empty argument list copies the text whole,
    // placeholders included.
    while (proximo < argumentos.size()) {
        // The search starts at `i`, in the text and never in the result. Text already appended,
        // arguments included, is therefore never searched again.
        const size_t p = texto.find("%s", i);
        // No placeholder is left, so the remaining arguments are ignored; the tail is still copied
        // below.
        if (p == std::string_view::npos) break;
        // The literal part between the previous placeholder and this one.
        r.append(texto.substr(i, p - i));
        // The argument is inserted as it is: a "%s" inside it is not a placeholder.
        r.append(argumentos[proximo++]);
        // Steps over the two characters of "%s", so the next search begins right after this
        // placeholder.
        i = p + 2;
    }
    // The rest of the text after the last filled placeholder. Any unfilled "%s" in it is copied
    // unchanged. When `i` equals the text's size, this appends nothing.
    r.append(texto.substr(i));
    return r;
}

// The finished description for message `n`. For example, entry 18 with {"X", "5", "7"} yields the
// text O conteúdo do campo "X" ("5") deve ser igual a "7". An unknown number yields an empty text.
std::string mensagem(int n, const std::vector<std::string>& argumentos) {
    return formatarTexto(mensagemCatalogo(n), argumentos);
}

}  // namespace nevra
