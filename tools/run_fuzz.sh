#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds every fuzz/*_fuzz.cpp with clang (libFuzzer, AddressSanitizer, UBSan) into
# build-fuzz/ and runs each for the given number of seconds (default 10).
#   tools/run_fuzz.sh [seconds] [target ...]     e.g. tools/run_fuzz.sh 60 bmp_fuzz
# Seeds come from fuzz/corpus/<name>/ (<name> without "_fuzz"); new inputs go to
# build-fuzz/corpus/<name>/, crashes to build-fuzz/artifacts/. Exit status 77: no clang.
set -euo pipefail

seconds="${1:-10}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "run_fuzz.sh: clang++ not found. Install clang and libclang-rt-dev (apt-get install clang libclang-rt-dev) to build the fuzz targets." >&2
    exit 77
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

cmake -S "$root/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$out" -j2 --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
    name="${target%_fuzz}"
    work="$out/corpus/$name"
    mkdir -p "$work" "$out/artifacts"
    seeds=()
    [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
    echo "== $target: ${seconds} s"
    if ! "$out/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$name-" "$work" ${seeds[@]+"${seeds[@]}"}; then
        echo "run_fuzz.sh: $target found a failure; see $out/artifacts/" >&2
        status=1
    fi
done
exit $status
