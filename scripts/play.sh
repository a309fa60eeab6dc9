#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/deps.sh"
# A folder of its own: scripts/test.sh builds another type into build/, and
# sharing one folder would rebuild everything at each switch between the two.
cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DQUILL_BENCHMARKS=OFF >/dev/null
cmake --build "$top/build-release" -j"$(nproc)" --target quillendarmotive
exec "$top/build-release/play/quillendarmotive"
