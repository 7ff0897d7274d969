#!/usr/bin/env bash
# fuzz/run.sh BUILD_DIR SECONDS JOBS [TARGET...]
# First runs every seed of each target's corpus alone and stops (exit 1) when
# one takes more than 2 s of CPU of its own or 400 MB: far inside the limits of the pass,
# so a busy or slow machine never turns a seed into a finding. Then runs every
# fuzz target of BUILD_DIR/fuzz for SECONDS on its corpus, JOBS at a time, and
# prints one line per target: runs, coverage (features), new inputs, findings.
# Each finding (crash, leak, hang over 10 s, memory over 2 GB) is copied to
# fuzz/regressions/<target>/, where the suite's replay test keeps it; the exit
# status is 1 when there was one. The fuzzer's clock is the wall's: an input it
# found too slow is run again alone and kept only when it also takes more than
# 10 s of CPU (or never ends).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
jobs="$3"
shift 3
work="$build/fuzz-work"
mkdir -p "$work"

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
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" "$here/corpus/$t"
  local before
  before=$(find "$corpus" -type f | wc -l)
  local dict options=()
  dict="$(dictionary_of "$t")"
  [ -n "$dict" ] && options+=("-dict=$dict")
  # libFuzzer checks for leaks after each input that allocated more than it
  # freed; the suite's suppressions name the third-party libraries whose
  # leaks are known.
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$here/../tests/support/LeakSuppressions.txt:print_suppressions=0" \
  QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${options[@]}" \
      "$corpus" "$here/corpus/$t" >"$log" 2>&1 || true
  local after
  after=$(find "$corpus" -type f | wc -l)
  echo "$((after - before))" >"$work/$t/new"
}
export -f run_one dictionary_of
export work here build seconds

# Runs the inputs named (BINARY:INPUT) alone with the pass's environment and
# judges their CPU time and peak memory against CPU_SECONDS and MEGABYTES.
input_cost() { # input_cost CPU_SECONDS MEGABYTES BINARY:INPUT...
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$here/../tests/support/LeakSuppressions.txt:print_suppressions=0" \
  QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    python3 "$here/input_cost.py" "$1" "$2" "$jobs" "${@:3}"
}

seeds=()
for t in "${targets[@]}"; do
  for f in "$here/corpus/$t"/*; do
    [ -f "$f" ] && seeds+=("$build/fuzz/fuzz_$t:$f")
  done
done
if [ ${#seeds[@]} -gt 0 ] && ! input_cost 2 400 "${seeds[@]}"; then
  echo "seeds over their bounds: make them smaller forms of what they cover (fuzz/corpus/<target>/)" >&2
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
  count=0 busy=0
  for f in "$work/$t/findings"/*; do
    [ -f "$f" ] || continue
    case "$(basename "$f")" in
      timeout-* | slow-unit-*)
        if input_cost 10 2048 "$build/fuzz/fuzz_$t:$f" >/dev/null; then
          echo "$t: $(basename "$f") ran within 10 s of CPU alone: the machine was busy, not kept" >&2
          busy=1
          continue
        fi
        ;;
    esac
    count=$((count + 1))
    mkdir -p "$here/regressions/$t"
    cp "$f" "$here/regressions/$t/"
  done
  # A run that stopped without a finding file (a fault outside an input).
  if [ "$count" -eq 0 ] && [ "$busy" -eq 0 ] && ! grep -q 'Done [0-9]* runs\|DONE' "$log"; then count="?"; fi
  [ "$count" = 0 ] || found=1
  printf '%-22s %12s %10s %6s %9s\n' "$t" "${runs:-?}" "${features:-?}" "$(cat "$work/$t/new")" "$count"
done
if [ "$found" -ne 0 ]; then
  echo "findings: see $work/<target>/log; inputs copied to fuzz/regressions/<target>/" >&2
  exit 1
fi
