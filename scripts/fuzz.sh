#!/usr/bin/env bash
# Fuzzes the table parser and every record loader with libFuzzer.
#   scripts/fuzz.sh [SECONDS]    build build/fuzz and fuzz for SECONDS (default 20)
#   scripts/fuzz.sh --available  exit 0 when clang can build libFuzzer targets here
# The corpus (build/fuzz/corpus) starts from the shipped tables and keeps what the runs find; a crash is
# written to build/fuzz/ as crash-<hash> and replays with: build/fuzz/fuzz/refdata_fuzz <file>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [[ "${1:-}" == "--available" ]]; then
    command -v clang++ >/dev/null || exit 1
    probe="$(mktemp -d)"
    trap 'rm -rf "$probe"' EXIT
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
    exit $?
fi

seconds="${1:-20}"
build="$root/build/fuzz"
[[ -f "$build/build.ninja" ]] || cmake --preset fuzz -S "$root" >/dev/null
cmake --build "$build" --target refdata_fuzz
mkdir -p "$build/corpus"
cp "$root"/assets/refdata/*.txt "$build/corpus/"
# -close_fd_mask=2 keeps the parser's error lines off the terminal; crash reports still show.
"$build/fuzz/refdata_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=8192 -close_fd_mask=2 \
    -artifact_prefix="$build/" "$build/corpus"
