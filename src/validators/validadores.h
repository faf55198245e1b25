#pragma once
// The validator library: value, date, number and condition predicates, text utilities and the
// generic field-rule checks that record their own findings.
#include "validators/checagens.h"
#include "validators/datas_numeros.h"
#include "validators/documentos.h"
#include "validators/listas_condicoes.h"
#include "validators/nome_anexo.h"
#include "validators/textos.h"
