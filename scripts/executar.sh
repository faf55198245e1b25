#!/usr/bin/env bash
# Installs, builds and runs the program: the desktop window when there is a display, otherwise the
# command-line validation of the bundled sample load.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
cmake --preset release >/dev/null
cmake --build --preset release 2>&1 | tail -n 3 || cmake --build build
PROGRAMA=build/programa
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$PROGRAMA/prjNEVRA_ZADARIVERUVO.exe" ]; then
  exec "$PROGRAMA/prjNEVRA_ZADARIVERUVO.exe"
fi
echo "Sem tela disponível: validando a carga de exemplo examples/carga-mensal-2021"
exec "$PROGRAMA/nevra-validar" --pasta examples/carga-mensal-2021 --exercicio 2021 --carga CT --mes 03 "$@"
