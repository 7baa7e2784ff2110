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
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
