#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, AddressSanitizer and UBSan) and runs each one
# for a bounded time from the seed corpus of fuzz/corpus/<target>. New inputs go to a working corpus
# under build-fuzz/corpus (the seeds in the repository are never written); a crash, a leak, an
# undefined behaviour or an input slower than the time-out stops the script with the input saved in
# build-fuzz/achados/, to become a regression test.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 12: about a minute for the five targets)
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-12}"
alvos=(datapacket filtro manifesto regras exclusao)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2 --target "${alvos[@]/#/fuzz_}"
mkdir -p build-fuzz/achados
for alvo in "${alvos[@]}"; do
  trabalho="build-fuzz/corpus/$alvo"
  mkdir -p "$trabalho"
  echo "== fuzz_$alvo: ${segundos}s"
  registro="build-fuzz/fuzz_$alvo.log"
  status=0
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
    "build-fuzz/fuzz/fuzz_$alvo" "$trabalho" "fuzz/corpus/$alvo" \
    -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="build-fuzz/achados/${alvo}-" -print_final_stats=1 >"$registro" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|artifact_prefix|Test unit written)" \
    "$registro" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$registro" >&2
    echo "fuzz_$alvo falhou (estado $status): veja $registro e build-fuzz/achados/" >&2
    exit 1
  fi
done
