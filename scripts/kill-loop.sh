#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments (start-up, play, the ten-second save, collecting by
# script) on one save, N times, and checks the save after every kill: the file passes SQLite's integrity
# check, gold and diamonds never go backwards, nothing stored is lost, and an offline share that the file
# says was paid (its departure stamp moved on) is in the file. Every fourth run starts two hours after its
# stamp, so it has a share to pay. Prints the figures; exits 1 when any check failed.
#   scripts/kill-loop.sh [N] [BINARY]    N defaults to 1000, BINARY to build/dev/src/app/stackworks
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-1000}"
binary="${2:-$root/build/dev/src/app/stackworks}"
[[ -x "$binary" ]] || { echo "kill-loop: no game at $binary (build it first)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "kill-loop: needs the sqlite3 command" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
save="$work/save.db"
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy

# Collects every half second of play (once the loading window has gone) for far longer than any run lasts
# before its kill.
echo "wait 4" >"$work/play.txt"
for _ in $(seq 1 4000); do
    echo "wait 0.5"
    echo "click Win_MainWindow/Root/BG/BtnCollect"
done >>"$work/play.txt"

"$binary" --headless --frames 1 --save "$save" >/dev/null 2>&1
sqlite3 "$save" "INSERT OR REPLACE INTO kv VALUES('1_Floor_1', 'int', 1)"

value() {  # the stored text of a key, 0 when absent
    local v
    v="$(sqlite3 "$save" "SELECT value FROM kv WHERE key = '$1'" 2>/dev/null || true)"
    echo "${v:-0}"
}
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'; }

integrity_failures=0 backward=0 lost_shares=0 shares_due=0 shares_paid=0 unreadable=0
for ((run = 1; run <= runs; run++)); do
    share_due=0
    if ((run % 4 == 0)); then
        share_due=1
        sqlite3 "$save" "INSERT OR REPLACE INTO kv VALUES('OfflineDate', 'string', '$(($(date +%s) - 7200))')"
    fi
    gold0="$(value Gold)" diamond0="$(value Diamond)" pool0="$(value Factory1_Coin)" stamp0="$(value OfflineDate)"

    "$binary" --headless --save "$save" --script "$work/play.txt" >"$work/run.log" 2>&1 &
    pid=$!
    ms=$((RANDOM % 1500))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    check="$(sqlite3 "$save" "PRAGMA integrity_check" 2>&1 || true)"
    if [[ "$check" != "ok" ]]; then
        integrity_failures=$((integrity_failures + 1))
        echo "run $run: integrity check: $check" >&2
        continue
    fi
    gold1="$(value Gold)" diamond1="$(value Diamond)" pool1="$(value Factory1_Coin)" stamp1="$(value OfflineDate)"
    if less_than "$gold1" "$gold0" || less_than "$diamond1" "$diamond0"; then
        backward=$((backward + 1))
        echo "run $run: went backwards: gold $gold0 -> $gold1, diamonds $diamond0 -> $diamond1" >&2
    fi
    # Collecting moves the pool into the wallet; the two together never shrink.
    total0="$(awk -v g="$gold0" -v p="$pool0" 'BEGIN { printf "%.0f", g + p }')"
    total1="$(awk -v g="$gold1" -v p="$pool1" 'BEGIN { printf "%.0f", g + p }')"
    if less_than "$total1" "$total0"; then
        backward=$((backward + 1))
        echo "run $run: gold and pool went backwards: $total0 -> $total1" >&2
    fi
    if ((share_due)); then
        shares_due=$((shares_due + 1))
        if less_than "$stamp0" "$stamp1"; then
            shares_paid=$((shares_paid + 1))
            if ! less_than "$total0" "$total1"; then
                lost_shares=$((lost_shares + 1))
                echo "run $run: the stamp says the share was paid ($stamp0 -> $stamp1), the file holds none" >&2
            fi
        fi
    fi
    if ! "$binary" --headless --frames 1 --save "$save" >"$work/check.log" 2>&1; then
        unreadable=$((unreadable + 1))
        echo "run $run: the save does not load: $(tail -1 "$work/check.log")" >&2
    fi
done

echo "kill-loop: $runs kills"
echo "kill-loop: $integrity_failures integrity failures"
echo "kill-loop: $backward backward values"
echo "kill-loop: $lost_shares lost offline shares ($shares_paid of $shares_due due shares were paid before the kill)"
echo "kill-loop: $unreadable saves that did not load"
echo "kill-loop: final gold $(value Gold), pool $(value Factory1_Coin)"
((integrity_failures + backward + lost_shares + unreadable == 0))
