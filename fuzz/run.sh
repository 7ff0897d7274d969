#!/usr/bin/env bash
# fuzz/run.sh BUILD_DIR SECONDS JOBS [TARGET...]
# First runs every seed of each target's corpus alone (fuzz/input_cost.py) and
# stops (exit 1) when one is what the pass would call a finding: more than
# 10 s of its own (CPU and sleep without working, together), 2 GB, or a failed
# run.
# A seed over 2 s of CPU or 400 MB is named as a warning. Then runs every
# fuzz target of BUILD_DIR/fuzz for SECONDS on its corpus, JOBS at a time, and
# prints one line per target: runs, coverage (features), new inputs, findings.
# Each finding (crash, leak, hang over 10 s, memory over 2 GB) is copied to
# fuzz/regressions/<target>/, where the suite's replay test keeps it; the exit
# status is 1 when there was one. The fuzzer's clock is the wall's: an input it
# found too slow is run again alone and dropped only when that run's CPU and
# sleep together (its wall time less what the kernel counted it waiting for a
# CPU) stay within the limit; one that waits without working is kept as a hang.
# Every fuzz run is stopped (its process group killed) when it outlives
# SECONDS by a wide margin: such a run is a finding, told by its log, with the
# input it was on when libFuzzer could still write it.
# For the suite's own checks the folders and limits can be moved:
#   KX_FUZZ_CORPUS, KX_FUZZ_REGRESSIONS  seed corpora and findings (fuzz/corpus, fuzz/regressions)
#   KX_FUZZ_INPUT_SECONDS                the limit per input (10; the light bound is a fifth of it)
#   KX_FUZZ_WALL_MARGIN                  wall time past SECONDS before a run is stopped (300,
#                                        plus a fifth of the input limit per input of its corpora)
#   KX_FUZZ_THREAD_ACCOUNT               the file each thread's account is read from, {pid} and
#                                        {tid} filled in (/proc/{pid}/task/{tid}/schedstat): a file
#                                        reading "0 0 0", or none, is a kernel that keeps no account
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
jobs="$3"
shift 3
work="$build/fuzz-work"
mkdir -p "$work"
corpora="${KX_FUZZ_CORPUS:-$here/corpus}"
regressions="${KX_FUZZ_REGRESSIONS:-$here/regressions}"
limit="${KX_FUZZ_INPUT_SECONDS:-10}"
margin="${KX_FUZZ_WALL_MARGIN:-300}"
for n in "$seconds" "$limit" "$margin"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz/run.sh: $n is not a whole number of seconds" >&2; exit 2; }
done
light=$(awk "BEGIN { print $limit / 5 }")

# The targets named, or every one built.
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 2; }

dictionary_of() {
  case "$1" in
    host_document|host_render|web_answer) echo "$here/dict/json.dict" ;;
    installer_uiconfig) echo "$here/dict/xml.dict" ;;
    installer_registry) echo "$here/dict/registry.dict" ;;
    *) echo "" ;;
  esac
}

run_one() { # run_one TARGET
  local t="$1"
  local corpus="$work/$t/corpus" findings="$work/$t/findings" log="$work/$t/log"
  rm -rf "$findings" "$work/$t/stopped"
  mkdir -p "$corpus" "$findings" "$corpora/$t"
  local before
  before=$(find "$corpus" -type f | wc -l)
  local dict options=()
  dict="$(dictionary_of "$t")"
  [ -n "$dict" ] && options+=("-dict=$dict")
  # libFuzzer runs every input of its corpora before it fuzzes, each up to
  # the input limit: a large corpus on a busy machine gets more room.
  local inputs wall grace status=0 started=$SECONDS
  inputs=$(find "$corpus" "$corpora/$t" -type f | wc -l)
  wall=$((seconds + margin + inputs * limit / 5))
  grace=$((margin / 10 > 0 ? margin / 10 : 1))
  # libFuzzer checks for leaks after each input that allocated more than it
  # freed; the suite's suppressions name the third-party libraries whose
  # leaks are known. A run past its wall time is sent SIGABRT first, on which
  # libFuzzer writes the input it is on, unless it is stuck in its own
  # handler (an alarm that fired inside the allocator): then the whole group
  # is killed.
  # (The shell's own note of a killed job goes to the log too.)
  { ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" UBSAN_OPTIONS="print_stacktrace=1" \
    LSAN_OPTIONS="suppressions=$here/../tests/support/LeakSuppressions.txt:print_suppressions=0" \
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 \
      timeout --signal=ABRT --kill-after="$grace" "$wall" \
      "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout="$limit" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "${options[@]}" \
        "$corpus" "$corpora/$t" >"$log" 2>&1 </dev/null; } 2>>"$log" || status=$?
  # timeout's own codes; a run that ended by itself in time may share them.
  if { [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; } && [ $((SECONDS - started)) -ge "$wall" ]; then
    echo "fuzz/run.sh: stopped after $wall s of wall time, its limit ($seconds s of fuzzing, a margin of $margin s and room for the inputs of its corpora: $inputs)" >>"$log"
    echo "$wall" >"$work/$t/stopped"
  fi
  local after
  after=$(find "$corpus" -type f | wc -l)
  echo "$((after - before))" >"$work/$t/new"
}
export -f run_one dictionary_of
export work here build seconds corpora limit margin

# Runs the inputs named (BINARY:INPUT) alone with the pass's environment and
# judges them against the pass's limits (input_cost.py's options first).
input_cost() { # input_cost [OPTION...] BINARY:INPUT...
  local options=()
  while [[ "$1" == --* ]]; do options+=("$1"); shift; done
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$here/../tests/support/LeakSuppressions.txt:print_suppressions=0" \
  QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    python3 "$here/input_cost.py" "${options[@]}" "$limit" 2048 "$jobs" "$@"
}

seeds=()
for t in "${targets[@]}"; do
  for f in "$corpora/$t"/*; do
    [ -f "$f" ] && seeds+=("$build/fuzz/fuzz_$t:$f")
  done
done
if [ ${#seeds[@]} -gt 0 ] && ! input_cost --light="$light,400" "${seeds[@]}"; then
  echo "seeds the pass would take for findings: fix what they show, or make them smaller forms of what they cover (fuzz/corpus/<target>/)" >&2
  exit 1
fi

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

found=0
printf '%-22s %12s %10s %6s %9s\n' target runs features new findings
for t in "${targets[@]}"; do
  log="$work/$t/log"
  # A finding in the seed corpus comes before any coverage line: no match is "?".
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}' || true)
  features=$(grep -o ' ft: [0-9]*' "$log" | tail -1 | awk '{print $2}' || true)
  count=0 dropped=0 stopped=""
  [ -f "$work/$t/stopped" ] && stopped="$(cat "$work/$t/stopped")"
  for f in "$work/$t/findings"/*; do
    [ -f "$f" ] || continue
    case "$(basename "$f")" in
      timeout-* | slow-unit-*)
        # A stopped run keeps the input it was on, whatever it takes alone.
        if [ -z "$stopped" ]; then
          if measured=$(input_cost --each "$build/fuzz/fuzz_$t:$f"); then
            measured="${measured%%$'\n'*}"
            echo "$t: $(basename "$f") timed out in the pass; alone it took ${measured#*: }: not kept" >&2
            dropped=1
            continue
          fi
          measured="${measured%%$'\n'*}"
          echo "$t: $(basename "$f") timed out in the pass; alone it took ${measured#*: }: kept" >&2
        fi
        ;;
    esac
    count=$((count + 1))
    mkdir -p "$regressions/$t"
    cp "$f" "$regressions/$t/"
  done
  if [ -n "$stopped" ]; then
    echo "$t: still running $stopped s after it started, stopped: a finding; its log: $log" >&2
    [ "$count" -gt 0 ] || count=1
  fi
  # A run that stopped without a finding file (a fault outside an input).
  if [ "$count" -eq 0 ] && [ "$dropped" -eq 0 ] && ! grep -q 'Done [0-9]* runs\|DONE' "$log"; then count="?"; fi
  [ "$count" = 0 ] || found=1
  printf '%-22s %12s %10s %6s %9s\n' "$t" "${runs:-?}" "${features:-?}" "$(cat "$work/$t/new")" "$count"
done
if [ "$found" -ne 0 ]; then
  echo "findings: see $work/<target>/log; inputs copied to $regressions/<target>/" >&2
  exit 1
fi
