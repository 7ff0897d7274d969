#!/usr/bin/env bash
# The host-at-scale benchmark: sheets of 100, 400, 1,600 and 6,400 business
# cards, written by kxcardsheet, each opened in the stand-in host with the
# plug-in's core and docker. For each sheet it times open + save, and each
# whole-page action the docker starts on such a sheet, and prints a table:
# seconds, peak memory of the process, the action's time as a ratio to the
# sheet's open + save, and the growth from 1,600 to 6,400 cards (linear is 4).
# Each cell is the best of three runs, so a busy moment of the machine does
# not show as growth.
# usage: samples/bench.sh BIN_DIR OUT_DIR [CARDS...]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BIN_DIR OUT_DIR [CARDS...]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
shift 2
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100 400 1600 6400)

. "$here"/session-env.sh
"$bin/kxdemo-config" "演示用户" "星河印务有限公司" >/dev/null

# name|the action's script lines, run after open ('|' separates lines)
actions=(
  "bleed-mirror|set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=0|click pb_autoBleed"
  "bleed-stretch|set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=1|click pb_autoBleed"
  "bleed-bitmap|set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=2|click pb_autoBleed"
  "bleed-vector|set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=3|click pb_autoBleed"
  "auto-group|select all|click pb_autoGroup"
  "preprocess|send 1025 0 0"
  "bleed-lines|set dBox_bleedwidth=3|click pb_bleedLine"
  "standard-size|set dBox_sizeW=80 dBox_sizeH=50|select all|click pb_standardSize"
  "duplicate|select all|click pb_duplicateH"
  "preflight|click pb_preCheck|window KxPreflightWindow click btn_Fix"
  "auto-preflight|send 1041"
)

# once SHEET [LINES]: open the sheet, then either run LINES (an action; '|'
# separates lines) or save it. Prints "seconds peak-kB": the action's time, or
# open + save's, and the process's peak memory.
once() {
  local sheet="$1" lines="${2:-}" log="$out/run.log"
  {
    echo "open \"$sheet\""
    if [ -n "$lines" ]; then tr '|' '\n' <<<"$lines"; else echo "save \"$out/saved.cdr\""; fi
    echo "quit"
  } | "$bin/kxhost" --core "$bin/libKxCorelDRAWCore_X6_x64.so" --docker "$bin/libKxCorelDRAWATL.so" \
      --timings --script - 2>"$log" >/dev/null || {
    echo "kxhost failed on $sheet:" >&2
    cat "$log" >&2
    exit 1
  }
  awk -v action="$lines" '/^kxhost: timing: /{
         peak = $4 > peak ? $4 : peak
         if ($5 == "open" || $5 == "save") base += $3; else if ($5 != "quit") own += $3
       }
       END { printf "%.3f %d\n", action != "" ? own : base, peak }' "$log"
}

# run SHEET [LINES]: the best time and the lowest peak of three runs.
run() {
  local k best=""
  for k in 1 2 3; do best+="$(once "$@")"$'\n' || exit 1; done
  awk 'NF == 2 { if (!n++ || $1 < s) s = $1; if (n == 1 || $2 < p) p = $2 }
       END { printf "%.3f %d\n", s, p }' <<<"$best"
}

declare -A seconds peak base
printf '%-14s' "cards"
for n in "${sizes[@]}"; do printf '%24s' "$n"; done
printf '%10s\n' "growth"
for n in "${sizes[@]}"; do
  sheet="$out/sheet-$n.cdr"
  "$bin/kxcardsheet" "$n" "$sheet"
  result=$(run "$sheet") || exit 1
  read -r b p <<<"$result"
  seconds[open-save,$n]=$b peak[open-save,$n]=$p base[$n]=$b
  for a in "${actions[@]}"; do
    name="${a%%|*}"
    result=$(run "$sheet" "${a#*|}") || exit 1
    read -r s p <<<"$result"
    seconds[$name,$n]=$s peak[$name,$n]=$p
  done
done

# Each cell: seconds (ratio to open + save), peak MB (ratio to open + save's).
for name in open-save "${actions[@]%%|*}"; do
  printf '%-14s' "$name"
  for n in "${sizes[@]}"; do
    s=${seconds[$name,$n]} p=${peak[$name,$n]}
    printf '%24s' "$(awk -v s="$s" -v b="${base[$n]}" -v p="$p" -v q="${peak[open-save,$n]}" \
      'BEGIN { printf "%.2fs x%.1f %dMB x%.1f", s, s / (b > 0 ? b : 1), p / 1024, p / q }')"
  done
  first=${sizes[$((${#sizes[@]} - 2))]} last=${sizes[$((${#sizes[@]} - 1))]}
  printf '%10s\n' "$(awk -v a="${seconds[$name,$first]}" -v b="${seconds[$name,$last]}" \
    'BEGIN { if (a > 0) printf "x%.1f", b / a; else print "-" }')"
done
