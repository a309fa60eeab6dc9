#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DQUILL_BENCHMARKS=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target quillendarmotive
exec "$top/build/play/quillendarmotive"
