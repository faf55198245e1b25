#!/usr/bin/env python3
"""Update server of the tests: HTTPS on 127.0.0.1 with a throw-away certificate authority.

usage: servidor_https.py RAIZ PASTA

Makes a certificate authority and a server certificate for 127.0.0.1 in PASTA (ca.pem is the
authority's bundle), serves the files of RAIZ and writes the port it listens on to PASTA/porta.
For a requested path P:
  RAIZ/P                  is sent whole;
  RAIZ/P.redirecionar     answers 302 with the text of the file as Location ("{porta}" is replaced);
  RAIZ/P.lento            is sent slowly: its whole size announced, then 256 bytes every 0.2 s;
anything else is 404. The server stops when its standard input closes (the test ended) or after
ten minutes, whichever comes first.
"""
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time

CONFIG_CA = """[req]
distinguished_name = dn
prompt = no
[dn]
CN = NEVRA teste CA
[ext]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
"""

CONFIG_SERVIDOR = """[req]
distinguished_name = dn
prompt = no
[dn]
CN = 127.0.0.1
[ext]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
"""


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def certificados(pasta):
    def escrever(nome, texto):
        with open(os.path.join(pasta, nome), "w") as f:
            f.write(texto)
        return os.path.join(pasta, nome)

    cfg_ca = escrever("ca.cnf", CONFIG_CA)
    cfg_srv = escrever("servidor.cnf", CONFIG_SERVIDOR)
    ca_key, ca_pem = os.path.join(pasta, "ca.key"), os.path.join(pasta, "ca.pem")
    srv_key, srv_csr = os.path.join(pasta, "servidor.key"), os.path.join(pasta, "servidor.csr")
    srv_pem = os.path.join(pasta, "servidor.pem")
    curva = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", "-config", cfg_ca, "-extensions", "ext", *curva, "-keyout", ca_key,
            "-out", ca_pem, "-days", "2")
    openssl("req", "-new", "-config", cfg_srv, *curva, "-keyout", srv_key, "-out", srv_csr)
    openssl("x509", "-req", "-in", srv_csr, "-CA", ca_pem, "-CAkey", ca_key, "-set_serial", "2",
            "-out", srv_pem, "-days", "2", "-extfile", cfg_srv, "-extensions", "ext")
    return srv_pem, srv_key


class Tratador(http.server.BaseHTTPRequestHandler):
    raiz = "."
    porta = 0
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        caminho = os.path.normpath(os.path.join(self.raiz, self.path.split("?")[0].lstrip("/")))
        if not caminho.startswith(os.path.abspath(self.raiz)):
            return self.responder(404, b"")
        if os.path.isfile(caminho + ".redirecionar"):
            with open(caminho + ".redirecionar") as f:
                destino = f.read().strip().replace("{porta}", str(self.porta))
            self.send_response(302)
            self.send_header("Location", destino)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if os.path.isfile(caminho + ".lento"):
            with open(caminho + ".lento", "rb") as f:
                dados = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(dados)))
            self.end_headers()
            try:
                for i in range(0, len(dados), 256):
                    self.wfile.write(dados[i:i + 256])
                    self.wfile.flush()
                    time.sleep(0.2)
            except OSError:
                pass
            return
        if os.path.isfile(caminho):
            with open(caminho, "rb") as f:
                return self.responder(200, f.read())
        self.responder(404, b"")

    def responder(self, codigo, dados):
        self.send_response(codigo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        try:
            self.wfile.write(dados)
        except OSError:
            pass


class Servidor(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients the tests refuse (unknown authority) or kill mid-transfer


def main():
    raiz, pasta = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    certificado, chave = certificados(pasta)
    Tratador.raiz = raiz
    servidor = Servidor(("127.0.0.1", 0), Tratador)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(certificado, chave)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True, do_handshake_on_connect=False)
    Tratador.porta = servidor.server_address[1]
    temporario = os.path.join(pasta, "porta.tmp")
    with open(temporario, "w") as f:
        f.write(str(Tratador.porta))
    os.replace(temporario, os.path.join(pasta, "porta"))

    def vigiar():
        sys.stdin.read()
        servidor.shutdown()

    threading.Thread(target=vigiar, daemon=True).start()
    threading.Timer(600, servidor.shutdown).start()
    servidor.serve_forever()
    os._exit(0)


if __name__ == "__main__":
    main()
