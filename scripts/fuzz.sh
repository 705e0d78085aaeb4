#!/usr/bin/env bash
# Fuzzes every loader of outside data with libFuzzer: the table parser and record loaders, the template
# loader (objects, components, animations), the sprite atlas, the script reader and the values of a save.
#   scripts/fuzz.sh [SECONDS] [TARGET...]  build build/fuzz and fuzz each target for SECONDS (default 20)
#   scripts/fuzz.sh --available            exit 0 when clang can build libFuzzer targets here
# Each target's corpus (build/fuzz/corpus/<target>) starts from the shipped files and keeps what the runs
# find; a crash is written to build/fuzz/ as crash-<hash> and replays with: build/fuzz/fuzz/<target> <file>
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
shift || true
targets=("$@")
((${#targets[@]})) || targets=(refdata_fuzz template_fuzz atlas_fuzz script_fuzz savevalues_fuzz)
build="$root/build/fuzz"
[[ -f "$build/build.ninja" ]] || cmake --preset fuzz -S "$root" >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The seeds of each target's corpus.
seed() {
    local corpus="$build/corpus/$1"
    mkdir -p "$corpus"
    case "$1" in
        refdata_fuzz) cp "$root"/assets/refdata/*.txt "$corpus/" ;;
        template_fuzz) find "$root/assets/Scene" "$root/assets/ui" "$root/assets/Prefab" -name '*.json' \
            -exec cp {} "$corpus/" \; ;;
        atlas_fuzz) cp "$root"/assets/Atlas/*.json "$corpus/" ;;
        script_fuzz)
            printf 'wait 4\nclick Win_MainWindow/Root/BG/BtnCollect\nframes 10\nkey escape\nfocus off\nquit\n' \
                >"$corpus/play.txt"
            printf 'drag 10 20 30 40 0.5\ndump out.json\nscreenshot a b.png\n# note\n' >"$corpus/more.txt" ;;
        savevalues_fuzz)
            printf '1000\n25\n#3\n#0\n#2\n12/24/2026 00:00:00\n#1\n#1\n120\n#5\n#1\n0\n0\n#2\n0\n1700000000\n' \
                >"$corpus/save.txt"
            printf 'nan\n-1e308\n#-5\n#99999999\n#2147483647\nyesterday\n#99\n#-1\n-3\n' >"$corpus/hostile.txt" ;;
    esac
}

status=0
for target in "${targets[@]}"; do
    seed "$target"
    log="$build/$target.log"
    # The model and the scene keep process-wide caches and singletons on purpose; the leak check on every
    # new input would cost those targets nine runs in ten.
    leaks=1
    [[ "$target" == template_fuzz || "$target" == savevalues_fuzz ]] && leaks=0
    # -close_fd_mask=2 keeps the loaders' error lines off the terminal; crash reports still show.
    if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len=8192 -close_fd_mask=2 \
        -detect_leaks="$leaks" -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus/$target" \
        >"$log" 2>&1; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
        speed="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
        echo "fuzz: $target: no crash in $runs runs over ${seconds}s ($speed per second)"
    else
        tail -n 40 "$log"
        echo "fuzz: $target: FAILED (the whole run is in $log)" >&2
        status=1
    fi
done
exit "$status"
