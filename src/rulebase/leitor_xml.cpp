/*
 * Reads an XML document through a window of bytes and parses its generic markup: start and end
 * tags with attributes, references, comments, processing instructions, and elements that are
 * skipped whole. The window is a string held in memory, a buffer filled with read(2), or, for a
 * large file, blocks handed over by a LeituraAntecipada thread. ValidadorCodificacao checks the
 * encoding a step ahead of the parser, and fim_ marks the end of the checked bytes. iniciar must
 * run first. After it, any piece of markup that reaches fim_ while the document goes on throws
 * PrecisaMais; the caller then calls recarregar and parses that piece again. Errors are ErroTabela
 * messages that carry a line number.
 */
#include "rulebase/leitor_xml.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/texto.h"
#include "rulebase/tabela.h"

namespace nevra::interno {

namespace {

// Limits the recursion of pularConteudo: an element more than 200 levels below the one being
// skipped is an error.
constexpr int kProfundidadeMaxima = 200;

// The XML Char production: tab, LF and CR, plus the ranges that leave out surrogates and
// U+FFFE/U+FFFF. For example, 0xD800 and 0x1F are both rejected.
bool caractereXml(uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

}  // namespace

// A single shared set of parameters. Each LeitorXml copies it when it is constructed, so a change
// only reaches readers built afterwards.
ParametrosJanela& parametrosJanela() {
    static ParametrosJanela p;
    return p;
}

// The window is the whole string, with lido_ equal to its size and eof_ already set, so lerMais is
// never called and recarregar never moves the window. The string must outlive the reader.
LeitorXml::LeitorXml(std::string_view documento)
    : tamanhoDocumento_(documento.size()), janela_(documento.data()), lido_(documento.size()), eof_(true) {}

// Nothing is read here; iniciar does the first read.
LeitorXml::LeitorXml(int fd, std::string nomeArquivo, uint64_t tamanho)
    : tamanhoDocumento_(tamanho), fd_(fd), nomeArquivo_(std::move(nomeArquivo)) {
    // A large file is read ahead on another thread, and the window lies in the block being read
    // (with the end of the previous window copied in the room before it).
    if (tamanho >= parametros_.antecipacaoMinima) {
        try {
            // The blocks are 8 MiB with the defaults, and the extra argument is sized from bloco
            // and margem: 1 MiB + 2 × 256 KiB = 1.5 MiB.
            antecipada_ = std::make_unique<LeituraAntecipada>(fd_, parametros_.blocoAntecipacao,
                                                              parametros_.bloco + 2 * parametros_.margem);
        } catch (const std::system_error&) {
            // no thread to spare: the file is read directly
        }
    }
    // a small file is read whole; the window of a large one starts at 16 MiB
    if (!antecipada_)
        buffer_.reservar(static_cast<size_t>(std::min<uint64_t>(tamanho + 1, parametros_.janela)));
    // With reading ahead, the window stays in this empty buffer until the first avancarBloco
    // points it into a block.
    janela_ = buffer_.data();
}

void LeitorXml::lerMais() {
    // With reading ahead, this moves on to the next block and keeps every byte of the current
    // window (offset 0).
    if (antecipada_) return avancarBloco(0);
    // Fills the buffer up to its capacity. A small file's capacity is its size plus one, so a
    // 1000-byte file gets 1001. After the 1000 bytes, one more read returns 0, and eof_ is set in
    // this same call.
    while (lido_ < buffer_.capacidade()) {
        const ssize_t n = ::read(fd_, buffer_.data() + lido_, buffer_.capacidade() - lido_);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Any error other than EINTR throws ErroTabela; falharLeitura does not return.
            falharLeitura(errno);
        }
        if (n == 0) {
            eof_ = true;
            break;
        }
        lido_ += static_cast<size_t>(n);
    }
    buffer_.redimensionar(lido_);
    // janela_ is taken from the buffer again in case a reservation moved its storage.
    janela_ = buffer_.data();
}

void LeitorXml::falharLeitura(int erro) const {
    throw ErroTabela("Erro ao ler o arquivo " + nomeArquivo_ + ": " + std::strerror(erro));
}

// The window moves on to the next block read ahead, keeping its bytes from `deslocamento` on in front
// of it: in the room before the block when they fit there, else in the own buffer, which then holds
// them and the block's bytes (a piece of markup longer than the room, read again with more bytes).
void LeitorXml::avancarBloco(size_t deslocamento) {
    // The kept bytes run from `deslocamento` to the end of the window.
    const char* resto = janela_ + deslocamento;
    const size_t n = lido_ - deslocamento;
    const LeituraAntecipada::Pedaco b = antecipada_->tomar();
    // A read error on the other thread arrives with the block and is thrown here.
    if (b.erro != 0) falharLeitura(b.erro);
    if (n <= antecipada_->folga()) {
        // The kept bytes are copied into the room just before the block, so they and the block
        // form one contiguous window without copying the block itself.
        char* inicio = b.dados - n;
        if (n) std::memcpy(inicio, resto, n);
        // The previous block is returned only after the copy, because `resto` points into it.
        if (janelaNoBloco_) antecipada_->devolver();  // the block of the previous window
        janela_ = inicio;
        janelaNoBloco_ = true;
    } else {
        // `resto` lies in the block being returned, so it is copied into the own buffer before
        // devolver.
        if (janelaNoBloco_) {
            buffer_.redimensionar(0);
            buffer_.anexar(resto, n);
            antecipada_->devolver();
        } else {
            // Source and destination are both in buffer_ and may overlap, hence memmove.
            std::memmove(buffer_.data(), resto, n);
            buffer_.redimensionar(n);
        }
        buffer_.anexar(b.dados, b.tamanho);
        // The new block's bytes now live in buffer_, so the block is returned at once.
        antecipada_->devolver();
        janela_ = buffer_.data();
        janelaNoBloco_ = false;
    }
    lido_ = n + b.tamanho;
    // The new window starts where offset `deslocamento` of the old one was. For example, base 0,
    // offset 1 MiB, 300 KiB kept and an 8 MiB block give lido_ 8.3 MiB and base_ 1 MiB.
    base_ += deslocamento;
    if (b.fim) eof_ = true;
}

void LeitorXml::iniciar() {
    // Only a file still has bytes to read; a string is complete already.
    if (fd_ >= 0) lerMais();
    if (lido_ == 0) throw ErroTabela("linha 1: documento vazio");
    // the XML declaration is read whole from the first window
    while (!eof_ && std::string_view(janela_, lido_).substr(0, 8).find("<?xml") != std::string_view::npos &&
           std::string_view(janela_, lido_).find("?>") == std::string_view::npos &&
           lido_ < (size_t{1} << 20)) {
        // A file without reading ahead doubles its capacity so that lerMais reads further. The
        // loop stops at end of file, at "?>", or at 1 MiB.
        if (!antecipada_) buffer_.reservar(buffer_.capacidade() * 2);  // (blocks append themselves)
        lerMais();
    }
    // lerPrologo gives the encoding and the offset where the content starts.
    const Prologo pr = lerPrologo(std::string_view(janela_, lido_));
    latin1_ = pr.latin1;
    validador_ = std::make_unique<ValidadorCodificacao>(latin1_, parametros_.bloco);
    // Nothing is checked yet. Checking then runs until it reaches the first content byte or stops
    // making progress.
    fim_ = janela_;
    p_ = janela_ + pr.inicioConteudo;
    while (fim_ < p_ && validarMais()) {
    }
    // A bad byte in the prolog leaves fim_ before p_. fimDosDados then throws the stored error, or
    // PrecisaMais if no error was stored and bytes remain.
    if (fim_ < p_) {
        p_ = fim_;
        fimDosDados();
    }
}

// The bytes are checked a step ahead of the reading, while they are still in the cache.
// A bad byte ends the checked bytes there: the reading goes on up to it, so that a fault of the
// markup before it is still the one reported, and the byte's own error comes when the reading
// reaches it (fimDosDados).
bool LeitorXml::validarMais(unsigned tentativa) {
    // Once a bad byte is found, nothing after it is checked again.
    if (!erroCodificacao_.empty()) return false;
    const size_t de = static_cast<size_t>(fim_ - janela_);
    // Each retry multiplies the step by four, with the shift capped at 24. With passo 1 MiB, tries
    // 0, 1 and 2 check 1, 4 and 16 MiB.
    const size_t passo = std::max<size_t>(parametros_.passo, 8) << std::min(2 * tentativa, 24u);
    const size_t ate = std::min(lido_, de + passo);
    try {
        // The last argument is true only when this step reaches the document's last byte. The
        // return value is the window index where the checked bytes now end.
        fim_ = janela_ + validador_->validar(janela_, base_, de, ate, eof_ && ate == lido_);
    } catch (const ErroTabela& e) {
        erroCodificacao_ = e.what();
        // posicaoErro is an offset in the document, so base_ is subtracted to make it a window
        // index.
        fim_ = janela_ + (validador_->posicaoErro() - base_);
        return false;
    }
    // False when no new byte was checked.
    return static_cast<size_t>(fim_ - janela_) > de;
}

void LeitorXml::fimDosDados() const {
    // haMais is false once an encoding error is stored, so the stored error is thrown only when
    // nothing remains to read.
    if (haMais()) throw PrecisaMais{};
    if (!erroCodificacao_.empty()) throw ErroTabela(erroCodificacao_);
}

bool LeitorXml::latin1PareceUtf8() const {
    // False before iniciar has built the validator.
    return validador_ && validador_->latin1PareceUtf8();
}

void LeitorXml::perguntarSeContinua() const {
    if (continuar_ && !continuar_()) throw AberturaInterrompida("Abertura do arquivo interrompida");
}

void LeitorXml::recarregar(const char*& manter, unsigned tentativa) {
    perguntarSeContinua();  // every step of checked bytes, a megabyte at most
    // If unchecked bytes remain in the window, checking further is enough, and the window stays
    // where it is.
    if (fim_ < janela_ + lido_ && validarMais(tentativa)) return;
    // The window is left unchanged; the caller's retry then reaches fimDosDados, which throws the
    // real end or error.
    if (eof_ || !erroCodificacao_.empty()) return;
    // Indices are kept because moving the window invalidates every pointer into it.
    const size_t indiceManter = static_cast<size_t>(manter - janela_);
    const size_t indiceP = static_cast<size_t>(p_ - janela_);
    // the window starts at a multiple of the block, where the line count is known
    const size_t novaBase = (base_ + indiceManter) / parametros_.bloco * parametros_.bloco;
    const size_t deslocamento = novaBase - base_;
    const size_t validado = static_cast<size_t>(fim_ - janela_) - deslocamento;
    if (antecipada_) {
        avancarBloco(deslocamento);
    } else {
        std::memmove(buffer_.data(), buffer_.data() + deslocamento, lido_ - deslocamento);
        lido_ -= deslocamento;
        base_ = novaBase;
        buffer_.redimensionar(lido_);
        // a piece of markup longer than half the window (a huge value) makes it grow
        if (buffer_.capacidade() - lido_ < buffer_.capacidade() / 2)
            buffer_.reservar(buffer_.capacidade() * 2);
        // lerMais then fills the room after the kept bytes. For example, a 16 MiB capacity with 9
        // MiB kept has 7 MiB free, under half, so it is doubled to 32 MiB first.
        lerMais();
    }
    // Bytes checked before the move keep counting as checked at their new place.
    fim_ = janela_ + validado;
    validarMais(tentativa);
    manter = janela_ + (indiceManter - deslocamento);
    // A p_ that lay before the new start is clamped to the window's first byte.
    p_ = janela_ + (indiceP >= deslocamento ? indiceP - deslocamento : 0);
}

std::string LeitorXml::texto(std::string_view pedaco) const {
    // Text in ISO-8859-1 is converted so that messages are always UTF-8.
    std::string r = latin1_ ? latin1ParaUtf8(pedaco) : std::string(pedaco);
    if (comprimentoCaracteres(r) > 80) r = std::string(primeirosCaracteres(r, 80)) + "...";
    return r;
}

void LeitorXml::falhar(const char* onde, const std::string& motivo) const {
    // Positions outside the window are clamped to it. The line comes from the validator, or is 1
    // before iniciar has created one.
    if (onde < janela_) onde = janela_;
    if (onde > janela_ + lido_) onde = janela_ + lido_;
    const size_t pos = base_ + static_cast<size_t>(onde - janela_);
    const size_t linha = validador_ ? validador_->linha(janela_, base_, pos) : 1;
    throw ErroTabela("linha " + std::to_string(linha) + ": " + motivo);
}

void LeitorXml::falharTruncado(std::string_view dentroDe) const {
    // If more bytes follow, this throws PrecisaMais or the encoding error. Only at the real end of
    // the document is the truncation reported, at fim_.
    fimDosDados();
    falhar(fim_, "fim inesperado do documento (arquivo truncado?) dentro de <" + texto(dentroDe) + ">");
}

std::string_view LeitorXml::lerNome(std::string_view contexto) {
    const char* ini = p_;
    while (p_ < fim_ && !fimDeNome(*p_)) ++p_;
    // A name that runs up to fim_ may continue past it, so more bytes are asked for.
    if (p_ == fim_) falharTruncado(contexto);
    if (p_ == ini) falhar(p_, "nome esperado em <" + texto(contexto) + ">");
    const char c = *ini;
    // Only the first byte is checked against digits, '-' and '.'. The returned view points into
    // the window and lasts only until the window moves.
    if ((c >= '0' && c <= '9') || c == '-' || c == '.')
        falhar(ini, "nome inválido \"" + texto(std::string_view(ini, p_)) + "\"");
    return std::string_view(ini, static_cast<size_t>(p_ - ini));
}

void LeitorXml::pularComentario() {
    const char* ini = p_;
    // p_ is at "<!--". Each '-' is examined, and three bytes are needed to tell "-->" apart from a
    // forbidden "--" followed by anything else, as in "a--b".
    p_ += 4;
    for (;;) {
        const void* q = std::memchr(p_, '-', static_cast<size_t>(fim_ - p_));
        if (!q) {
            fimDosDados();
            falhar(ini, "comentário não terminado");
        }
        p_ = static_cast<const char*>(q);
        if (fim_ - p_ < 3) {
            fimDosDados();
            falhar(ini, "comentário não terminado");
        }
        if (p_[1] == '-') {
            if (p_[2] == '>') {
                p_ += 3;
                return;
            }
            falhar(p_, "\"--\" dentro de comentário");
        }
        ++p_;
    }
}

void LeitorXml::pularInstrucao() {
    const char* ini = p_;
    p_ += 2;
    const std::string_view alvo = lerNome("?");
    // A target spelled "xml" in any mix of case is rejected here, since the declaration is read
    // only by iniciar.
    if (alvo.size() == 3 && (alvo[0] | 0x20) == 'x' && (alvo[1] | 0x20) == 'm' && (alvo[2] | 0x20) == 'l')
        falhar(ini, "declaração XML fora do início do documento");
    const std::string_view resto(p_, static_cast<size_t>(fim_ - p_));
    const size_t f = resto.find("?>");
    if (f == std::string_view::npos) {
        fimDosDados();
        falhar(ini, "instrução de processamento não terminada");
    }
    p_ += f + 2;
}

LeitorXml::Item LeitorXml::proximo(std::string_view dentroDe) {
    for (;;) {
        pularEspacos();
        if (p_ == fim_) {
            fimDosDados();
            return Item::FimDocumento;
        }
        if (*p_ != '<') {
            if (dentroDe.empty()) falhar(p_, "texto fora do elemento raiz");
            falhar(p_, "texto inesperado dentro de <" + texto(dentroDe) + ">");
        }
        // With fewer than 10 bytes left, more are asked for so that comeca can see all nine bytes
        // of "<!DOCTYPE" or "<![CDATA[". At the real end of the document it returns and the checks
        // below use what is there.
        if (fim_ - p_ < 10) fimDosDados();
        if (fim_ - p_ < 2) falharTruncado(dentroDe.empty() ? "documento" : dentroDe);
        const char c = p_[1];
        // p_ is left at "</" for lerFim, or, for Inicio, at "<" for lerInicio.
        if (c == '/') return Item::Fim;
        if (c == '!') {
            if (comeca("<!--")) {
                pularComentario();
                continue;
            }
            if (comeca("<!DOCTYPE")) falhar(p_, "declaração DOCTYPE não é aceita");
            if (comeca("<![CDATA[")) falhar(p_, "seção CDATA inesperada");
            falhar(p_, "marcação inválida");
        }
        if (c == '?') {
            pularInstrucao();
            continue;
        }
        return Item::Inicio;
    }
}

const char* LeitorXml::entidade(const char* p, uint32_t& cp) const {
    const char* ini = p;
    ++p;
    // The ';' is searched for within 40 bytes after '&'. Only a search cut short by fim_ can be
    // completed by reading more.
    const char* lim = fim_ - p > 40 ? p + 40 : fim_;
    const char* pv = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(lim - p)));
    if (!pv) {
        if (lim == fim_) fimDosDados();
        falhar(ini, "referência \"&\" sem \";\"");
    }
    const std::string_view nome(p, static_cast<size_t>(pv - p));
    if (nome == "lt") {
        cp = '<';
    } else if (nome == "gt") {
        cp = '>';
    } else if (nome == "amp") {
        cp = '&';
    } else if (nome == "quot") {
        cp = '"';
    } else if (nome == "apos") {
        cp = '\'';
    } else if (nome.size() >= 2 && nome[0] == '#') {
        uint32_t v = 0;
        // Only a lowercase 'x' marks a hexadecimal reference.
        const bool hexa = nome[1] == 'x';
        size_t i = hexa ? 2 : 1;
        if (i == nome.size()) falhar(ini, "referência de caractere vazia");
        for (; i < nome.size(); ++i) {
            const char c = nome[i];
            uint32_t dgt;
            if (c >= '0' && c <= '9') {
                dgt = static_cast<uint32_t>(c - '0');
            } else if (hexa && c >= 'a' && c <= 'f') {
                dgt = static_cast<uint32_t>(c - 'a' + 10);
            } else if (hexa && c >= 'A' && c <= 'F') {
                dgt = static_cast<uint32_t>(c - 'A' + 10);
            } else {
                falhar(ini, "referência de caractere inválida \"&" + texto(nome) + ";\"");
            }
            // Once v exceeds 0x10FFFF, it is no longer multiplied, so it cannot wrap back into
            // range. For example, "&#x110000;" gives 0x110000, which caractereXml rejects, as it
            // also rejects "&#0;".
            if (v <= 0x10FFFF) v = v * (hexa ? 16 : 10) + dgt;  // beyond it stays beyond
        }
        if (!caractereXml(v))
            falhar(ini, "referência a um caractere não permitido em XML \"&" + texto(nome) + ";\"");
        cp = v;
    } else {
        falhar(ini, "entidade desconhecida \"&" + texto(nome) + ";\"");
    }
    return pv + 1;
}

void LeitorXml::valorGenerico(char aspa, std::string& saida) {
    saida.clear();
    // Four bytes hold the longest sequence utf8 writes.
    char buf[4];
    for (;;) {
        const char* e =
            latin1_ ? procurarEspecial<true>(p_, fim_, aspa) : procurarEspecial<false>(p_, fim_, aspa);
        // The bytes up to the first special one are copied unchanged. If PrecisaMais is thrown,
        // the retry clears saida and decodes the value again from its start.
        saida.append(p_, e);
        p_ = e;
        if (e == fim_) falharTruncado("atributo");
        const unsigned char c = static_cast<unsigned char>(*e);
        if (c == static_cast<unsigned char>(aspa)) {
            ++p_;
            return;
        }
        if (c == '&') {
            uint32_t cp = 0;
            p_ = entidade(p_, cp);
            saida.append(buf, static_cast<size_t>(utf8(buf, cp) - buf));
        } else if (c == '<') {
            falhar(p_, "caractere \"<\" dentro do valor de um atributo");
        } else if (c < 0x20) {
            // attribute-value normalisation: a line break or tab is a blank
            ++p_;
            if (c == '\r') {
                // A CR that ends the checked bytes waits for more, so that a CRLF split there
                // still gives a single blank.
                if (p_ == fim_) fimDosDados();
                if (p_ < fim_ && *p_ == '\n') ++p_;
            }
            saida += ' ';
        } else {
            // Reached only for an ISO-8859-1 byte from 0x80 up, which becomes two UTF-8 bytes, so
            // saida is always UTF-8.
            saida.append(buf, static_cast<size_t>(utf8(buf, c) - buf));
            ++p_;
        }
    }
}

bool LeitorXml::lerInicio(std::string_view& nome, std::vector<Atributo>& atributos) {
    ++p_;
    nome = lerNome("documento");
    atributos.clear();
    for (;;) {
        const char* antes = p_;
        pularEspacos();
        if (p_ == fim_) falharTruncado(nome);
        if (*p_ == '/') {
            if (fim_ - p_ < 2) falharTruncado(nome);
            if (p_[1] != '>') falhar(p_, "\"/\" inesperada em <" + texto(nome) + ">");
            p_ += 2;
            return true;
        }
        if (*p_ == '>') {
            ++p_;
            return false;
        }
        // No blank between the name or the previous value and the next attribute, as in <a
        // x="1"y="2">, is an error.
        if (p_ == antes) falhar(p_, "espaço esperado entre atributos em <" + texto(nome) + ">");
        Atributo a;
        a.nome = lerNome(nome);
        pularEspacos();
        if (p_ == fim_) falharTruncado(nome);
        if (*p_ != '=') falhar(p_, "\"=\" esperado após o atributo \"" + texto(a.nome) + "\"");
        ++p_;
        pularEspacos();
        if (p_ == fim_) falharTruncado(nome);
        if (*p_ != '"' && *p_ != '\'')
            falhar(p_, "valor entre aspas esperado para \"" + texto(a.nome) + "\"");
        const char aspa = *p_++;
        // Each new name is compared with every earlier attribute of this tag.
        for (const Atributo& o : atributos)
            if (o.nome == a.nome)
                falhar(p_, "atributo duplicado \"" + texto(a.nome) + "\" em " + texto(nome));
        valorGenerico(aspa, a.valor);
        atributos.push_back(std::move(a));
    }
}

void LeitorXml::lerFim(std::string_view nome) {
    const char* ini = p_;
    p_ += 2;
    // p_ is past "</". The name must match byte for byte.
    const std::string_view n = lerNome(nome);
    if (n != nome) falhar(ini, "marca de fim </" + texto(n) + "> não corresponde a <" + texto(nome) + ">");
    pularEspacos();
    if (p_ == fim_) falharTruncado(nome);
    if (*p_ != '>') falhar(p_, "\">\" esperado em </" + texto(nome) + ">");
    ++p_;
}

void LeitorXml::pularConteudo(std::string_view nome, int profundidade) {
    if (profundidade > kProfundidadeMaxima) falhar(p_, "elementos aninhados em profundidade excessiva");
    std::vector<Atributo> atributos;
    for (;;) {
        // With no '<' among the checked bytes, the element cannot be closed yet; this either asks
        // for more bytes or reports truncation.
        const char* lt = static_cast<const char*>(std::memchr(p_, '<', static_cast<size_t>(fim_ - p_)));
        if (!lt) falharTruncado(nome);
        // Character data is accepted as it is, except that every '&' in it must start a valid
        // reference.
        for (const char* q = p_; q < lt;) {  // character data: references must be well formed
            const char* amp = static_cast<const char*>(std::memchr(q, '&', static_cast<size_t>(lt - q)));
            if (!amp) break;
            uint32_t cp;
            q = entidade(amp, cp);
        }
        p_ = lt;
        // The same 10-byte look-ahead as in proximo, so that "<![CDATA[" can be seen whole.
        if (fim_ - p_ < 10) fimDosDados();
        if (fim_ - p_ < 2) falharTruncado(nome);
        if (p_[1] == '/') {
            lerFim(nome);
            return;
        }
        if (comeca("<!--")) {
            pularComentario();
        } else if (comeca("<![CDATA[")) {
            const std::string_view resto(p_, static_cast<size_t>(fim_ - p_));
            const size_t f = resto.find("]]>");
            if (f == std::string_view::npos) {
                fimDosDados();
                falhar(p_, "seção CDATA não terminada");
            }
            p_ += f + 3;
        } else if (p_[1] == '!') {
            falhar(p_, "marcação inválida");
        } else if (p_[1] == '?') {
            pularInstrucao();
        } else {
            std::string_view filho;
            // An empty element ("/>") has no content to skip, so there is no recursion for it.
            if (!lerInicio(filho, atributos)) {
                const std::string copia(filho);
                pularConteudo(copia, profundidade + 1);
            }
        }
    }
}

}  // namespace nevra::interno
