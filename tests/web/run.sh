#!/usr/bin/env bash
# Runs the browser test against a built page: playwright-core as the lock file pins it (npm registry),
# driving Debian's chromium. Usage: run.sh [PAGE_DIR] (default build-web/page)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$(cd "${1:-$here/../../build-web/page}" && pwd)
cd "$here"
if [ ! -d node_modules/playwright-core ] || [ node_modules/.package-lock.json -ot package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
TOLVA_WEB_PAGE=$page timeout 300 node --test --test-reporter=tap web.test.mjs
