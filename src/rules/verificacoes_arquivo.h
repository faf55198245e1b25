#pragma once
// The checks that look at a whole data file at once (sums, codes that must be present, the account
// groups of the accounting movement) or open another data file of the folder. The table-level rules
// call them on the data file of their table; each leaves the table unfiltered. The verdicts (true = no
// problem) become the calling rule's findings; the others record their own findings, under their own
// label ("Erro em --> " + the check's name). A failure inside a check (a field missing, a value that
// does not convert) never stops the run: the verdict is false, or the check ends without more findings.
#include <string>
#include <string_view>

#include "sessao/contexto_regra.h"

namespace nevra {

// The four years of the multi-year plan that holds the exercise must each have a PPA record.
void mtdRetornarExercicioPPA(ContextoTabela& c);
// Budget alterations: annulments not from additional credits do not exceed the detailing changes.
bool mtdVerificarAnulacoesDotacao(ContextoTabela& c);
bool mtdVerificarNumerosDecretoLei(ContextoTabela& c);
// Revenue waivers and fiscal risks: a value exactly when there is a description.
bool mtdVerificarRenunciaReceita(ContextoTabela& c);
bool mtdVerificarTiposRenunciaAumento(ContextoTabela& c);
bool mtdVerificarPassivoRisco(ContextoTabela& c);
// Every kind of fiscal target with every kind of value.
bool mtdVerificarMetasFiscais(ContextoTabela& c);
// Opens `arquivo` and looks for the pay of the officials the unit's type requires.
bool mtdVerificarRemuneracaoResponsaveis(ContextoTabela& c, const std::string& arquivo);

// The accounting movement.
bool mtdVerificarTipoMovimentoContabil(ContextoTabela& c, std::string_view mes);
bool mtdVerificarMovimentoEncerramento(ContextoTabela& c);
void mtdVerificarValorDebitoECredito(ContextoTabela& c, std::string_view arquivo);
bool mtdVerificarValorMovimento(ContextoTabela& c, std::string_view arquivo);
bool mtdVerificarTransferenciaRecebida(ContextoTabela& c);
bool mtdVerificarTransferenciaConcedida(ContextoTabela& c);
void mtdVerificarContaSaldoInicial(ContextoTabela& c);
void mtdVerificarContaOrcamentaria(ContextoTabela& c);
void mtdVerificarSaldoConta(ContextoTabela& c);
void mtdVerificarObrigatoriedadeBensMoveis(ContextoTabela& c);
void mtdVerificarObrigatoriedadeBensImoveis(ContextoTabela& c);

// Open the table's file (`tabela` + ".XML") and look for the codes it must hold.
void mtdVerificarObrigatoriedadeFUNDEB(ContextoTabela& c, const std::string& tabela);
void mtdVerificarMunicipiosConsorcio(ContextoTabela& c, const std::string& tabela);

}  // namespace nevra
