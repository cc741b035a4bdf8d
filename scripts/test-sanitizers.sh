#!/usr/bin/env bash
# The core and its GoogleTest tests built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (no window, no benchmarks) in ./build-asan, the whole suite run there,
# then short libFuzzer runs over the configuration import, the workbook writer, the translation
# reader and the reading of a version server's reply. The first finding stops the run with a
# failure: a sanitizer report is a fault to fix, never one to suppress.
#
#   FUZZ_SECONDS=600 scripts/test-sanitizers.sh     # a longer fuzzing run (default 45 s)
#   SKIP_FUZZ=1 scripts/test-sanitizers.sh          # the sanitized tests only
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-asan
# fuzzer-no-link only adds the coverage the fuzz target steers by; the tests run as usual.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -fsanitize=fuzzer-no-link"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DTURNEX_BUILD_GUI=OFF -DTURNEX_BUILD_BENCH=OFF -DTURNEX_BUILD_FUZZ=ON -DTURNEX_HARDENING=OFF \
  >/dev/null
cmake --build "$build" -j"${JOBS:-2}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure -j"${JOBS:-2}"

if [ -z "${SKIP_FUZZ:-}" ]; then
  # The fuzzer writes what it learns into a corpus of its own, seeded from the bundled samples
  # and the scenario configurations; a crashing input is kept in $build/fuzz as crash-*.
  corpus="$build/fuzz/corpus"
  mkdir -p "$corpus"
  cp -n data/samples/*.xml "$corpus"/ 2>/dev/null || true
  for f in tests/data/*/configuracion.xml; do
    cp -n "$f" "$corpus/$(basename "$(dirname "$f")").xml" || true
  done
  "$build/tests/fuzz_importar" -max_total_time="${FUZZ_SECONDS:-45}" -max_len=16384 \
    -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/configuracion.dict \
    -artifact_prefix="$build/fuzz/" -print_final_stats=1 "$corpus"

  # The workbook writer, the translation reader, the reading of a version server's reply and
  # the reader of rotating-workforce instances: a few seconds each here (FUZZ_SECONDS, when
  # given, applies to them as well).
  mkdir -p "$build/fuzz/libro" "$build/fuzz/traduccion" "$build/fuzz/respuesta_http" \
    "$build/fuzz/instancia"
  printf '\xef\xbb\xbfnb_workers = 2; /* c */ nb_shifts = 1; min_daysoff = 1; max_daysoff = 3;\nmin_work = 1; max_work = 5; temp_req = [| 1, 1, 1, 1, 1, 0, 0 |];\nshift_name = ["D"]; shift_start = [360]; shift_length = [480];\nshift_block_min = [1]; shift_block_max = [5]; nb_forbidden = 0;\nforbidden_before = []; forbidden_after = []; forbidden_daysoff = [];\n' \
    >"$build/fuzz/instancia/semilla.dzn"
  printf 'Ma\xc3\xb1ana\x1e_x000D_Noche\x1e12,5\x1e' >"$build/fuzz/libro/semilla"
  cp -n data/translation/*.xml "$build/fuzz/traduccion"/ 2>/dev/null || true
  printf '\x07HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n3367682162' \
    >"$build/fuzz/respuesta_http/largo"
  printf '\x83HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n3367\r\n0\r\n\r\n' \
    >"$build/fuzz/respuesta_http/trozos"
  for t in libro traduccion respuesta_http instancia; do
    "$build/tests/fuzz_$t" -max_total_time="${FUZZ_SECONDS:-5}" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$build/fuzz/$t-" -print_final_stats=1 \
      "$build/fuzz/$t"
  done
fi
