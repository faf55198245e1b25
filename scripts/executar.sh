#!/usr/bin/env bash
# Installs, builds and runs the program: the desktop window when there is a display, otherwise the
# command-line validation of the bundled sample load (or of the folder given with --pasta, with the
# other options of nevra-validar).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/instalar-dependencias.sh
echo "Configurando e compilando em build/ (a primeira compilação leva alguns minutos)..."
cmake --preset release
cmake --build --preset release
PROGRAMA=build/programa
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$PROGRAMA/prjNEVRA_ZADARIVERUVO.exe" ]; then
  exec "$PROGRAMA/prjNEVRA_ZADARIVERUVO.exe" "$@"
fi
pasta=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --pasta) pasta="${args[i + 1]:-}" ;;
    --pasta=*) pasta="${args[i]#--pasta=}" ;;
  esac
done
if [ -n "$pasta" ]; then
  echo "Sem tela disponível: validando a pasta $pasta"
  exec "$PROGRAMA/nevra-validar" "$@"
fi
echo "Sem tela disponível: validando a carga de exemplo examples/carga-mensal-2021"
exec "$PROGRAMA/nevra-validar" --pasta examples/carga-mensal-2021 --exercicio 2021 --carga CT --mes 03 "$@"
