#pragma once
// A grid of rows written as a spreadsheet file (.xlsx, libxlsxwriter): one worksheet named after the
// grid (cut to its first 30 characters when longer), the column titles in the first row, typed cells
// (integers and numbers as numbers, dates as dates, the rest as text) and each column fitted to its
// contents. Written beside the destination and renamed into place when complete.
#include <filesystem>
#include <string>

#include "base/grade.h"

namespace nevra {

bool escreverPlanilhaXlsx(const Grade& grade, const std::filesystem::path& destino,
                          std::string* erro = nullptr);

// The sheet name a spreadsheet takes for a grid name: its first 30 characters when it has 31 or more.
std::string nomePlanilha(std::string_view nome);

}  // namespace nevra
