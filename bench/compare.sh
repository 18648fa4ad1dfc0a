#!/bin/sh
# Launch to the first non-black frame, and peak resident memory, of the game
# (bench_first_frame: the game's own start-up and frames) against a bare
# GLFW window of the same size (bench_bare), alternating the two RUNS times
# in one run and printing the medians and their ratio and difference.
#
#   bench/compare.sh [BUILD_DIR] [RUNS] [SECONDS]
#
# The main thread's processor time to the first frame is compared too.
# TARGET (default 1.5) is the ratio to reach; run the whole script under
# taskset to pin both programs to some cores. GAME=program runs another build of bench_first_frame (it must sit beside
# the build's img/ and snd/). SECONDS (default 2) is how long each stays on its first screen before its
# peak memory is read again. Without a display it starts a virtual one.
set -e
build=${1:-build}
runs=${2:-7}
seconds=${3:-2}
if [ -z "$DISPLAY" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" "$0" "$build" "$runs" "$seconds"
fi
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME=$(mktemp -d)
out=$(mktemp -d)

# One run: launch time to first frame in ms, peak kB at the first frame and
# at the end, appended to $out/$name.
run() {
    name=$1; shift
    start=$(date +%s.%N)
    line=$("$@")
    echo "$line" | awk -v s="$start" '{ printf "%.1f %d %d %.1f\n", ($2 - s) * 1000, $7, $8, $10 }' >> "$out/$name"
    echo "$line"
}

# The game's size, for the bare window.
size=$(run game "${GAME:-$build/bench_first_frame}" "$seconds" | awk '{ print $4, $5 }')
: > "$out/game"
for i in $(seq "$runs"); do
    run game "${GAME:-$build/bench_first_frame}" "$seconds" > /dev/null
    run bare "$build/bench_bare" $size "$seconds" > /dev/null
done

median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }
gt=$(median "$out/game" 1); bt=$(median "$out/bare" 1)
gm=$(median "$out/game" 3); bm=$(median "$out/bare" 3)
gf=$(median "$out/game" 2); bf=$(median "$out/bare" 2)
gc=$(median "$out/game" 4); bc=$(median "$out/bare" 4)
target=${TARGET:-1.5}
echo "window $size, $runs runs each, cores $(nproc), load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "first frame  game $gt ms  bare $bt ms  ratio $(echo "$gt $bt" | awk '{ printf "%.2f", $1 / $2 }') (target <= $target)"
echo "main-thread processor time to it  game $gc ms  bare $bc ms  ratio $(echo "$gc $bc" | awk '{ printf "%.2f", $1 / $2 }') (target <= $target)"
echo "peak memory at first frame  game $((gf / 1024)) MB  bare $((bf / 1024)) MB"
echo "peak memory after ${seconds} s  game $((gm / 1024)) MB  bare $((bm / 1024)) MB  difference $(((gm - bm) / 1024)) MB (target <= 30)"
rm -rf "$out" "$XDG_DATA_HOME"
