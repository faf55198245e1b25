// itextsharp.dll: the PDF reading of the page-counting tool, loaded by KSAQZ.PDFTools.exe from its own
// folder. It answers one question, how many pages a PDF file has, and never writes anything.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <exception>
#include <memory>

#include "itextsharp.h"

namespace {

// A reader that keeps quiet: warnings and messages go nowhere, because everything the tool writes is
// read by the caller as the page count.
void silenciar(QPDF& pdf) {
    auto registro = QPDFLogger::create();
    registro->setInfo(registro->discard());
    registro->setWarn(registro->discard());
    registro->setError(registro->discard());
    pdf.setLogger(registro);
    pdf.setSuppressWarnings(true);
}

enum class Leitura { Paginas, Protegido, Danificado };

// Opens the file; `reparar` lets the reader rebuild a broken cross-reference table by scanning the file.
Leitura ler(const char* caminho, bool reparar, long long& paginas) {
    try {
        QPDF pdf;
        silenciar(pdf);
        pdf.setAttemptRecovery(reparar);
        pdf.processFile(caminho);
        // Any encryption counts as protection: the submission must be a plain document.
        if (pdf.isEncrypted()) return Leitura::Protegido;
        paginas = static_cast<long long>(QPDFPageDocumentHelper(pdf).getAllPages().size());
        return Leitura::Paginas;
    } catch (const QPDFExc& e) {
        return e.getErrorCode() == qpdf_e_password ? Leitura::Protegido : Leitura::Danificado;
    } catch (...) {
        return Leitura::Danificado;
    }
}

}  // namespace

extern "C" NEVRA_PDF_EXPORTA long long nevra_pdf_numero_paginas(const char* caminho) noexcept {
    if (caminho == nullptr || *caminho == '\0') return -1;
    long long paginas = 0;
    // A well-formed file is read as it is; only when that fails is a repair tried (the caller's
    // watchdog bounds the time a repair can take).
    switch (ler(caminho, false, paginas)) {
        case Leitura::Paginas:
            return paginas;
        case Leitura::Protegido:
            return -1;
        case Leitura::Danificado:
            break;
    }
    return ler(caminho, true, paginas) == Leitura::Paginas ? paginas : -1;
}
