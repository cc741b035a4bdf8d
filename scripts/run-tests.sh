#!/usr/bin/env bash
# All set-up on a fresh Debian machine, then every test (core, batch tool and window, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"${JOBS:-2}"
# The core and its tests again under AddressSanitizer + UndefinedBehaviorSanitizer, and a short
# fuzzing run over the configuration import.
scripts/test-sanitizers.sh
