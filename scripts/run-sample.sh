#!/usr/bin/env bash
# All set-up on a fresh Debian machine, then the batch tool on a bundled sample workplace.
# Extra arguments go to turnex-batch (for example --json or --until rests).
set -euo pipefail
cd "$(dirname "$0")/.."
# Set-up messages go to stderr, so that stdout is only the report (for --json).
scripts/install-deps.sh >&2
scripts/build.sh >&2
mkdir -p out
build/turnex-batch --home out --config data/samples/planta_24h.xml "$@"
