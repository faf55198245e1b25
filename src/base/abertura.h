#pragma once
// Opening the files users bring, whatever the folder holds: a named pipe, a device, a socket or a
// folder where a file is expected never blocks the program and is never read; a link is followed
// only while its target stays inside the folder being validated.
#include <filesystem>
#include <optional>
#include <string>

namespace nevra {

// The system's reason for a failed call (errno), in the user's words.
std::string motivoDoSistema(int erro);

// Opens a plain file for reading without ever blocking: the open does not wait (a named pipe with
// no writer, a device), then the descriptor is checked to be a plain file. Returns the descriptor,
// or -1 with the reason (the system's, or what the entry is instead of a file) and the system's error
// number (0 when the entry opened but is not a plain file).
int abrirParaLeitura(const std::filesystem::path& caminho, std::string* motivo = nullptr,
                     int* erro = nullptr);

// Why the entry `caminho` of `pasta` must not be opened as a file of that folder, told without
// opening it: a link whose target lies outside the folder ("link para fora da pasta"), a link to
// nothing ("link quebrado"), or an entry that is not a plain file. nullopt for a plain file of the
// folder (a link to one inside the folder is followed), and for an entry the system cannot even look
// at (the open then tells why).
std::optional<std::string> impedimentoDoArquivo(const std::filesystem::path& pasta,
                                                const std::filesystem::path& caminho);

}  // namespace nevra
