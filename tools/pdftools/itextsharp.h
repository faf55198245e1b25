#pragma once
// The interface between KSAQZ.PDFTools.exe and the library it loads, itextsharp.dll.

#define NEVRA_PDF_EXPORTA __attribute__((visibility("default")))

// Name of the library file, beside the tool, and of its one entry point.
#define NEVRA_PDF_BIBLIOTECA "itextsharp.dll"
#define NEVRA_PDF_FUNCAO "nevra_pdf_numero_paginas"

extern "C" {
// Number of pages of the PDF file at `caminho`; -1 when it cannot be read (damaged, encrypted or
// password-protected, not a PDF). Never throws, never writes to any stream.
typedef long long (*FuncaoNumeroPaginas)(const char* caminho);
NEVRA_PDF_EXPORTA long long nevra_pdf_numero_paginas(const char* caminho) noexcept;
}
