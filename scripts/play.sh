#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/deps.sh" game
# A folder of its own: scripts/test.sh builds another type into build/, and
# sharing one folder would rebuild everything at each switch between the two.
# The game only: no tests, so no test package, and warnings stay warnings.
cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUILL_WERROR=OFF \
  -DQUILL_WINDOW=ON >/dev/null
cmake --build "$top/build-release" -j"$(nproc)" --target quillendarmotive
exec "$top/build-release/play/quillendarmotive"
