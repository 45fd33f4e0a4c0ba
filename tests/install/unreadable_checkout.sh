#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The install tests as CI meets them from a clone under /root: the checkout
# sits in a folder only root may enter, and the game the tests start as user
# nobody is handed the leak checker's suppression file from inside it.
#   tests/install/unreadable_checkout.sh BUILD   (a build with the sanitizers, or without)
set -euo pipefail
build=${1:?build folder}
checkout=$(cd "$(dirname "$0")/../.." && pwd)
closed=$(mktemp -d)  # mode 0700
trap 'rm -rf "$closed"' EXIT
ln -s "$checkout" "$closed/checkout"
cd "$build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$closed/checkout/tests/lsan.supp" \
  tests/test_install --gtest_filter='Install.*' --gtest_brief=1
