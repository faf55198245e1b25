/*
 * Writes a ZIP archive through libzip into a temporary path and only then moves it over the
 * destination. gravarArquivoZip makes a source for each entry (a file read at close time or a heap
 * copy of the text), adds it with adicionar, which picks how the name is stored, and sets its
 * compression. It passes libzip's progress to the caller through aoAndamento, and after zip_close
 * it syncs the temporary, runs the caller's check and renames. A failure before the close discards
 * the archive and deletes the temporary; a failure after it deletes the temporary.
 */
#include "package/arquivo_zip.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/arquivos.h"
#include "base/texto.h"

namespace nevra {

namespace fs = std::filesystem;

namespace {

std::string textoErroZip(zip_error_t* erro) {
    return apararTexto(zip_error_strerror(erro));
}

std::string textoErroZip(zip_t* za) {
    return textoErroZip(zip_get_error(za));
}

// Adds one entry under its code page 850 name. A name whose code page 850 bytes would read as UTF-8
// cannot be stored unflagged by the library; it is stored in UTF-8 with the UTF-8 flag instead, so
// readers still show the right name.
zip_int64_t adicionar(zip_t* za, const std::string& nome, zip_source_t* fonte) {
    const std::string nomeOem = utf8ParaCp850(nome);
    // The first try declares the converted name as CP437, so libzip stores it without the UTF-8
    // flag. Only an invalid-argument error on a name that is valid UTF-8 leads to the second try;
    // any other failure returns the negative index.
    zip_int64_t indice = zip_file_add(za, nomeOem.c_str(), fonte, ZIP_FL_ENC_CP437);
    if (indice < 0 && zip_error_code_zip(zip_get_error(za)) == ZIP_ER_INVAL && utf8Valido(nome)) {
        zip_error_clear(za);
        indice = zip_file_add(za, nome.c_str(), fonte, ZIP_FL_ENC_UTF_8);
    }
    return indice;
}

// The state pointer is the AndamentoZip copy that gravarArquivoZip keeps alive until zip_close
// returns.
void aoAndamento(zip_t*, double fracao, void* dados) {
    (*static_cast<AndamentoZip*>(dados))(fracao);
}

}  // namespace

std::string gravarArquivoZip(const fs::path& destino, const std::vector<EntradaZip>& entradas,
                             const AndamentoZip& andamento, const ConferenciaZip& conferir) {
    const fs::path temp = caminhoParcial(destino);
    int codigo = 0;
    // ZIP_TRUNCATE empties a leftover temporary instead of adding entries to it.
    zip_t* za = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!za) {
        // zip_open gives no archive to ask, so its code becomes a libzip error only to get the
        // text.
        zip_error_t erro;
        zip_error_init_with_code(&erro, codigo);
        const std::string texto = textoErroZip(&erro);
        zip_error_fini(&erro);
        return texto + ": " + temp.string();
    }
    // This is only valid while za is open: it drops the unwritten archive and removes the
    // temporary, ignoring any removal error.
    const auto desistir = [&](std::string texto) {
        zip_discard(za);
        std::error_code ec;
        fs::remove(temp, ec);
        return texto;
    };

    for (const EntradaZip& e : entradas) {
        zip_source_t* fonte = nullptr;
        if (!e.arquivo.empty()) {
            fonte = zip_source_file(za, e.arquivo.c_str(), 0, -1);
        } else {
            // The library keeps its own copy, so the entry outlives the caller's text.
            void* copia = std::malloc(e.conteudo.size() ? e.conteudo.size() : 1);
            if (copia) std::memcpy(copia, e.conteudo.data(), e.conteudo.size());
            fonte = copia ? zip_source_buffer(za, copia, e.conteudo.size(), 1) : nullptr;
            if (!fonte) std::free(copia);
        }
        if (!fonte)
            return desistir(textoErroZip(za) + ": " + (e.arquivo.empty() ? e.nome : e.arquivo.string()));
        const zip_int64_t indice = adicionar(za, e.nome, fonte);
        if (indice < 0) {
            // A source that zip_file_add did not take still belongs to the caller and is freed
            // here.
            zip_source_free(fonte);
            return desistir(textoErroZip(za) + ": " + e.nome);
        }
        const bool comprimir = !e.armazenar;
        // Level 1 is deflate's fastest; 0 goes with STORE.
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(indice),
                                     comprimir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, comprimir ? 1 : 0) != 0)
            return desistir(textoErroZip(za) + ": " + e.nome);
    }
    AndamentoZip aviso = andamento;
    if (aviso) zip_register_progress_callback_with_state(za, 0.01, aoAndamento, nullptr, &aviso);
    // The entries are only written here, so file sources are read now. On failure za stays open,
    // so desistir can still discard it.
    if (zip_close(za) != 0) return desistir(textoErroZip(za));

    // After a successful close za is gone; only the temporary remains to remove.
    const auto remover = [&](std::string texto) {
        std::error_code ec;
        fs::remove(temp, ec);
        return texto;
    };
    // The bytes reach the disk before the rename makes them visible at destino.
    if (std::string erro = sincronizarArquivo(temp); !erro.empty())
        return remover(erro + ": " + temp.string());
    // conferir runs with the archive complete but not yet in place, so an objection leaves any
    // older file at destino untouched.
    if (conferir)
        if (std::string erro = conferir(); !erro.empty()) return remover(erro);
    if (std::rename(temp.c_str(), destino.c_str()) != 0)
        return remover(std::string(std::strerror(errno)) + ": " + destino.string());
    return {};
}

}  // namespace nevra
