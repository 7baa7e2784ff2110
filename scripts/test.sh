#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A fresh build/ gets the Check build type: no debug information, built in
# about half the time; a developer's configured build/ is used as it is.
scripts/build.sh Check
export QT_QPA_PLATFORM=offscreen
cd build
# A few serial-line tests race the simulated register's pacing when the machine
# is heavily loaded, so a test that fails is run again, at most twice more.
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --repeat until-pass:3
