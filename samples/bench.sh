#!/usr/bin/env bash
# The host-at-scale benchmark: sheets of 100, 400, 1,600 and 6,400 business
# cards, written by kxcardsheet, each opened in the stand-in host with the
# plug-in's core and docker. For each sheet it times open + save, and each
# whole-page action the docker starts on such a sheet, and prints a table:
# seconds, peak memory of the process, the action's time as a ratio to the
# sheet's open + save, and the growth from 1,600 to 6,400 cards (linear is 4).
# The whole table is run in five passes (KX_BENCH_PASSES) and each cell is the
# best of its runs: on a shared machine the same run varies by a third for a
# while at a time, and spreading a cell's runs over the bench keeps such a
# stretch from showing as growth.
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
       END { printf "%.6f %d\n", action != "" ? own : base, peak }' "$log"
}

declare -A seconds peak base
# keep NAME N "SECONDS PEAK": the cell keeps the best time and the lowest peak.
# Each finished run is told on standard error as it comes, the table only
# after the last pass.
keep() {
  local s p
  read -r s p <<<"$3"
  printf 'pass %d/%d  %-14s %5d cards  %.3fs  %d MB\n' "$pass" "$passes" "$1" "$2" "$s" $((p / 1024)) >&2
  if [ -z "${seconds[$1,$2]:-}" ] || awk -v a="$s" -v b="${seconds[$1,$2]}" 'BEGIN { exit !(a < b) }'; then
    seconds[$1,$2]=$s
  fi
  if [ -z "${peak[$1,$2]:-}" ] || [ "$p" -lt "${peak[$1,$2]}" ]; then peak[$1,$2]=$p; fi
}

passes="${KX_BENCH_PASSES:-5}"
if ! [[ "$passes" =~ ^[1-9][0-9]*$ ]]; then
  echo "KX_BENCH_PASSES must be a positive whole number, not '$passes'" >&2
  exit 2
fi
for n in "${sizes[@]}"; do "$bin/kxcardsheet" "$n" "$out/sheet-$n.cdr"; done
for ((pass = 1; pass <= passes; pass++)); do
  for n in "${sizes[@]}"; do
    sheet="$out/sheet-$n.cdr"
    result=$(once "$sheet") || exit 1
    keep open-save "$n" "$result"
    for a in "${actions[@]}"; do
      result=$(once "$sheet" "${a#*|}") || exit 1
      keep "${a%%|*}" "$n" "$result"
    done
  done
done
for n in "${sizes[@]}"; do base[$n]=${seconds[open-save,$n]}; done

printf '%-14s' "cards"
for n in "${sizes[@]}"; do printf '%25s' "$n"; done
printf '%10s\n' "growth"

# Each cell: seconds (ratio to open + save), peak MB (ratio to open + save's).
for name in open-save "${actions[@]%%|*}"; do
  printf '%-14s' "$name"
  for n in "${sizes[@]}"; do
    s=${seconds[$name,$n]} p=${peak[$name,$n]}
    printf '%25s' "$(awk -v s="$s" -v b="${base[$n]}" -v p="$p" -v q="${peak[open-save,$n]}" \
      'BEGIN { printf "%.3fs x%.1f %dMB x%.1f", s, s / (b > 0 ? b : 1), p / 1024, p / q }')"
  done
  first=${sizes[$((${#sizes[@]} - 2))]} last=${sizes[$((${#sizes[@]} - 1))]}
  printf '%10s\n' "$(awk -v a="${seconds[$name,$first]}" -v b="${seconds[$name,$last]}" \
    'BEGIN { if (a > 0) printf "x%.1f", b / a; else print "-" }')"
done

# The installer on a crowded registry: "KxPluginInit /I" on a faked machine
# with a 64-bit CorelDRAW X6 (as samples/demo.sh installs it) whose registry
# file holds that many other keys under HKEY_CLASSES_ROOT ("registry keys"),
# or that many more CorelDRAW.Application ProgIDs naming the same program, each
# of which the installer opens and probes ("ProgIDs"). Each cell is the best
# of the passes; growth from the first size to the last (linear is the ratio
# of the sizes: 4 and 8).
registry_bench() { # registry_bench LABEL KIND SIZES...
  local label="$1" kind="$2" n pass
  shift 2
  local sizes=("$@")
  if [ ! -x "$bin/KxPluginInit" ]; then
    echo "registry: skipped (KxPluginInit is not built)"
    return 0
  fi
  local clsid="{A2D5D6B4-1D2B-4B4F-9C3E-0E7C3F4B6A16}"
  declare -A best
  for n in "${sizes[@]}"; do
    local corel="$out/registry-$kind-$n"
    local suite="$corel/C/Program Files/Corel/CorelDRAW Graphics Suite X6"
    rm -rf "$corel"
    mkdir -p "$suite/Programs64" "$corel/AppData/Roaming/Corel/CorelDRAW Graphics Suite X6/Draw/Workspace"
    { printf 'MZ'; head -c 58 /dev/zero; printf '\x40\0\0\0PE\0\0\x64\x86'; head -c 18 /dev/zero; } \
      >"$suite/Programs64/CorelDRW.exe"
    printf '[Translation]\npairs=0409:04b0\n[040904b0]\nFileVersion=16.1.0.843\n' \
      >"$suite/Programs64/CorelDRW.exe.versioninfo"
    {
      printf 'Windows Registry Editor Version 5.00\n\n'
      if [ "$kind" = keys ]; then
        awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) printf "[HKEY_CLASSES_ROOT\\Kx.Bench.Document.%d]\n@=\"Document %d\"\n", i, i }'
      else
        awk -v n="$n" -v c="$clsid" 'BEGIN { for (i = 1; i <= n; i++) printf "[HKEY_CLASSES_ROOT\\CorelDRAW.Application.16.1.%d\\CLSID]\n@=\"%s\"\n", i, c }'
      fi
      printf '[HKEY_CLASSES_ROOT\\CorelDRAW.Application.16.1\\CLSID]\n@="%s"\n' "$clsid"
      printf '[HKEY_CLASSES_ROOT\\CLSID\\%s\\LocalServer32]\n' "$clsid"
      printf '@="\\"C:\\\\Program Files\\\\Corel\\\\CorelDRAW Graphics Suite X6\\\\Programs64\\\\CorelDRW.exe\\" /Automation"\n'
    } >"$corel/registry.reg"
    printf 'C:\\\t\\Device\\HarddiskVolume2\n' >"$corel/drives"
  done
  for ((pass = 1; pass <= passes; pass++)); do
    for n in "${sizes[@]}"; do
      local corel="$out/registry-$kind-$n" start end
      start=$(date +%s.%N)
      KX_REGISTRY="$corel/registry.reg" KX_DRIVE_C="$corel/C" KX_DRIVES="$corel/drives" KX_NATIVE_ARCH=x64 \
        KX_USER_APPDATA="$corel/AppData/Roaming" "$bin/KxPluginInit" /I || {
        echo "KxPluginInit /I failed on the registry of $n $label" >&2
        exit 1
      }
      end=$(date +%s.%N)
      local s
      s=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
      if [ -z "${best[$n]:-}" ] || awk -v a="$s" -v b="${best[$n]}" 'BEGIN { exit !(a < b) }'; then best[$n]=$s; fi
    done
  done
  printf '\n%-14s' "$label"
  for n in "${sizes[@]}"; do printf '%25s' "$n"; done
  printf '%10s\n' "growth"
  printf '%-14s' "install"
  for n in "${sizes[@]}"; do printf '%25s' "$(awk -v s="${best[$n]}" 'BEGIN { printf "%.3fs", s }')"; done
  printf '%10s\n' "$(awk -v a="${best[${sizes[0]}]}" -v b="${best[${sizes[$((${#sizes[@]} - 1))]}]}" \
    'BEGIN { if (a > 0) printf "x%.1f", b / a; else print "-" }')"
}
registry_bench "registry keys" keys 1000 4000
registry_bench "ProgIDs" progids 250 500 1000 2000

# --- The job sheet by printed crafts ---------------------------------------
# A saved card document whose order ("契约数据.kxd", encoded with protoc from
# samples/order/contract.txt) lists N printed crafts: "生成加工单" adds a
# bill page per craft from the general template, "保存加工单" publishes them
# and deletes them again. Each cell is the best of the passes of both clicks
# together, with the process's peak memory; growth is from 400 to 1,600 crafts
# (linear is 4). Skipped without protoc.
jobsheet_crafts=(100 400 1600)
jobsheet_rows() {
  command -v protoc >/dev/null || { echo "job-sheet: skipped (protoc is missing)"; return 0; }
  local n pass log="$out/jobsheet.log" s p dir
  declare -A js_seconds js_peak
  for n in "${jobsheet_crafts[@]}"; do
    dir="$out/jobsheet-$n"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$here/order/card-order.cdr" "$dir/"
    {
      sed -e "s|@TEMPLATES@|$here/order/templates|" -e '/^CraftList {/,$d' "$here/order/contract.txt"
      for ((i = 1; i <= n; i++)); do
        printf 'CraftList {\n  CraftCode_Nvarchar: "C%d"\n  CraftName_Nvarchar: "工艺%d"\n' "$i" "$i"
        printf '  IsPrint_Tinyint: 1\n  CraftCateName_Nvarchar: "名片"\n  CraftCateCode_Nvarchar: "MP"\n}\n'
      done
    } | protoc --encode=KxC.Tools.ProtoBuf.ShareOderInfo -I "$here/../ProtoBuf" \
        "$here/../ProtoBuf/ShareOderInfo.proto" >"$dir/契约数据.kxd"
  done
  for ((pass = 1; pass <= passes; pass++)); do
    for n in "${jobsheet_crafts[@]}"; do
      dir="$out/jobsheet-$n"
      rm -f "$dir"/加工单-*.pdf
      printf 'open "%s"\nclick pb_createBill\nclick pb_saveBill\nquit\n' "$dir/card-order.cdr" |
        "$bin/kxhost" --core "$bin/libKxCorelDRAWCore_X6_x64.so" --docker "$bin/libKxCorelDRAWATL.so" \
          --timings --script - 2>"$log" >/dev/null || {
        echo "kxhost failed on the job sheet of $n crafts:" >&2
        cat "$log" >&2
        exit 1
      }
      ls "$dir"/加工单-*.pdf >/dev/null 2>&1 || { echo "no job sheet PDF for $n crafts" >&2; exit 1; }
      read -r s p < <(awk '/^kxhost: timing: /{ peak = $4 > peak ? $4 : peak; if ($5 == "click") own += $3 }
                           END { printf "%.6f %d\n", own, peak }' "$log")
      if [ -z "${js_seconds[$n]:-}" ] || awk -v a="$s" -v b="${js_seconds[$n]}" 'BEGIN { exit !(a < b) }'; then
        js_seconds[$n]=$s
      fi
      if [ -z "${js_peak[$n]:-}" ] || [ "$p" -lt "${js_peak[$n]}" ]; then js_peak[$n]=$p; fi
    done
  done
  printf '\n%-14s' "crafts"
  for n in "${jobsheet_crafts[@]}"; do printf '%25s' "$n"; done
  printf '%10s\n' "growth"
  printf '%-14s' "job-sheet"
  for n in "${jobsheet_crafts[@]}"; do
    printf '%25s' "$(awk -v s="${js_seconds[$n]}" -v p="${js_peak[$n]}" 'BEGIN { printf "%.3fs %dMB", s, p / 1024 }')"
  done
  printf '%10s\n' "$(awk -v a="${js_seconds[400]}" -v b="${js_seconds[1600]}" \
    'BEGIN { if (a > 0) printf "x%.1f", b / a; else print "-" }')"
}
jobsheet_rows

# --- Calls on one page of many ------------------------------------------------
# kxpagecalls makes a document of N pages and times 100,000 rounds of calls on
# its last page and one of that page's layers (its number, name, shapes,
# activation): a call costs what it touches, so the growth from 4 to 4,000
# pages is 1. Each cell is the best of kxpagecalls' own five runs.
pagecalls_pages=(4 400 4000)
pagecalls_rows() {
  local n
  declare -A pc_seconds
  for n in "${pagecalls_pages[@]}"; do pc_seconds[$n]="$("$bin/kxpagecalls" "$n" 100000)"; done
  printf '\n%-14s' "pages"
  for n in "${pagecalls_pages[@]}"; do printf '%25s' "$n"; done
  printf '%10s\n' "growth"
  printf '%-14s' "page-calls"
  for n in "${pagecalls_pages[@]}"; do printf '%25s' "$(awk -v s="${pc_seconds[$n]}" 'BEGIN { printf "%.3fs", s }')"; done
  printf '%10s\n' "$(awk -v a="${pc_seconds[4]}" -v b="${pc_seconds[4000]}" \
    'BEGIN { if (a > 0) printf "x%.1f", b / a; else print "-" }')"
}
pagecalls_rows

# --- Publishing what bleeds and bitmaps of bitmaps leave ---------------------
# "自动出血" in image-strip mode pressed N times on the bundled cards, each
# press bleeding what the last one left by another millimetre, then saved and
# published: each cell is the best time of the publish with the process's
# peak memory, the PDF's size and the saved document's. The document grows
# with each press by what the press adds; publishing keeps in step with it.
# Then bitmaps made of bitmaps, N levels deep, as files: a chain of N nested
# bitmaps, and N shared sources each holding two bitmaps of the one before
# (2^N paths to the first, every one drawn before sources were shared).
# Growth is from the last but one column to the last, the seconds' and the
# document's: each press copies the pieces of the presses before into its
# strips, so the document grows faster than the presses.
publish_cell() { # LOG: "seconds peak-kB" of the publish command
  awk '/^kxhost: timing: /{ peak = $4 > peak ? $4 : peak; if ($5 == "publish") own += $3 }
       END { printf "%.6f %d\n", own, peak }' "$1"
}
keep_best() { # NAME N "SECONDS PEAK" into best_seconds / best_peak
  local s p
  read -r s p <<<"$3"
  if [ -z "${best_seconds[$1,$2]:-}" ] || awk -v a="$s" -v b="${best_seconds[$1,$2]}" 'BEGIN { exit !(a < b) }'; then
    best_seconds[$1,$2]=$s
  fi
  if [ -z "${best_peak[$1,$2]:-}" ] || [ "$p" -lt "${best_peak[$1,$2]}" ]; then best_peak[$1,$2]=$p; fi
}
print_row() { # NAME SIZES...: seconds, peak, PDF and document kB; growth of the seconds and the document
  local name="$1" n
  shift
  local sizes=("$@")
  printf '%-14s' "$name"
  for n in "${sizes[@]}"; do
    printf '%36s' "$(awk -v s="${best_seconds[$name,$n]}" -v p="${best_peak[$name,$n]}" \
      -v f="${pdf_bytes[$name,$n]}" -v d="${doc_bytes[$name,$n]}" \
      'BEGIN { printf "%.3fs %dMB pdf %dK doc %dK", s, p / 1024, f / 1024, d / 1024 }')"
  done
  local first=${sizes[$((${#sizes[@]} - 2))]} last=${sizes[$((${#sizes[@]} - 1))]}
  printf '%20s\n' "$(awk -v a="${best_seconds[$name,$first]}" -v b="${best_seconds[$name,$last]}" \
    -v c="${doc_bytes[$name,$first]}" -v d="${doc_bytes[$name,$last]}" \
    'BEGIN { if (a > 0) printf "x%.1f (doc x%.1f)", b / a, d / c; else print "-" }')"
}
declare -A best_seconds best_peak pdf_bytes doc_bytes

publish_rows() {
  local presses=(1 2 4 8) levels=(60 120 240 480) n i pass log="$out/publish.log" card="$here/business-cards.cdr"
  for ((pass = 1; pass <= passes; pass++)); do
    for n in "${presses[@]}"; do
      {
        echo "open \"$card\""
        for ((i = 0; i < n; i++)); do
          # Each press: the cards as they are now are the finished size.
          echo "set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=$((90 + 2 * i)) dBox_H=$((54 + 2 * i)) cb_bleed=1"
          # The first press offers to group the loose shapes first.
          [ "$i" -gt 0 ] || echo "answer yes"
          echo "click pb_autoBleed"
        done
        echo "save \"$out/bled-$n.cdr\""
        echo "publish \"$out/bled-$n.pdf\""
        echo quit
      } | "$bin/kxhost" --core "$bin/libKxCorelDRAWCore_X6_x64.so" --docker "$bin/libKxCorelDRAWATL.so" \
          --timings --script - 2>"$log" >/dev/null || {
        echo "kxhost failed after $n image-strip bleeds:" >&2
        cat "$log" >&2
        exit 1
      }
      keep_best image-strips "$n" "$(publish_cell "$log")"
      pdf_bytes[image-strips,$n]=$(stat -c %s "$out/bled-$n.pdf")
      doc_bytes[image-strips,$n]=$(stat -c %s "$out/bled-$n.cdr")
    done
    for n in "${levels[@]}"; do
      local bitmap='{"type": 5, "box": [0, 0, 40, 20], "matrix": [%s], "bitmap": {"mode": 5, "px": [40, 20], "provenance": %s, "base": [1, 0, 0, 1, 0, 0]}}'
      local page='"pages": [{"size": [60, 30], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": ['
      local first='[{"type": 1, "box": [0, 0, 40, 20], "fill": {"uniform": {"cmyk": [0, 100, 100, 0]}}}]'
      {
        printf '{"format": "kx-standin-document", "version": 1, "sources": [%s' "$first"
        for ((i = 1; i < n; i++)); do printf ", [$bitmap]" "1, 0, 0, 1, 0, 0" $((i - 1)); done
        printf '], %s' "$page"
        printf "$bitmap" "1, 0, 0, 1, 10, 5" $((n - 1))
        printf ']}]}]}\n'
      } >"$out/chain-$n.cdr"
      {
        printf '{"format": "kx-standin-document", "version": 1, "sources": [%s' "$first"
        for ((i = 1; i < n; i++)); do
          printf ", [$bitmap, $bitmap]" "0.5, 0, 0, 1, 0, 0" $((i - 1)) "0.5, 0, 0, 1, 20, 0" $((i - 1))
        done
        printf '], %s' "$page"
        printf "$bitmap" "1, 0, 0, 1, 10, 5" $((n - 1))
        printf ']}]}]}\n'
      } >"$out/shared-$n.cdr"
      for kind in chain shared; do
        printf 'open "%s"\npublish "%s"\nquit\n' "$out/$kind-$n.cdr" "$out/$kind-$n.pdf" |
          "$bin/kxhost" --timings --script - 2>"$log" >/dev/null || {
          echo "kxhost failed publishing $kind-$n.cdr:" >&2
          cat "$log" >&2
          exit 1
        }
        keep_best "nested-$kind" "$n" "$(publish_cell "$log")"
        pdf_bytes[nested-$kind,$n]=$(stat -c %s "$out/$kind-$n.pdf")
        doc_bytes[nested-$kind,$n]=$(stat -c %s "$out/$kind-$n.cdr")
      done
    done
  done
  printf '\n%-14s' "bleeds"
  for n in "${presses[@]}"; do printf '%36s' "$n"; done
  printf '%20s\n' "growth"
  print_row image-strips "${presses[@]}"
  printf '\n%-14s' "levels"
  for n in "${levels[@]}"; do printf '%36s' "$n"; done
  printf '%20s\n' "growth"
  print_row nested-chain "${levels[@]}"
  print_row nested-shared "${levels[@]}"
}
publish_rows

# --- Publishing bitmaps that share their sources or their crop ---------------
# N copies of a bitmap on the page, its sources N shapes (copies made of a
# detailed drawing); then N copies of a bitmap sharing one crop of 100,000
# points. Cells and growth as above: shared sources and a shared crop are
# drawn once per publish, so both keep in step with the document. Last, N
# photos without sources, each trimmed to an 8-point crop and placed twice:
# the two copies sharing the crop ("shared-photos"), and each holding a copy
# of it ("own-photos"); sharing costs no more than owning.
copies_doc() { # N FILE: N copies (4 x 2 mm, rows of 50) of a bitmap whose sources hold N shapes
  awk -v n="$1" 'BEGIN {
    printf "{\"format\": \"kx-standin-document\", \"version\": 1, \"sources\": [["
    for (i = 1; i < n; i++)
      printf "{\"type\": 1, \"box\": [%g, %g, %g, %g], \"fill\": {\"uniform\": {\"cmyk\": [100, 0, 0, 0]}}, \"outline\": {\"type\": 0}}, ", i % 79 / 2, int(i / 79) % 39 / 2, i % 79 / 2 + 0.4, int(i / 79) % 39 / 2 + 0.4
    printf "{\"type\": 1, \"box\": [0, 0, 40, 20], \"fill\": {\"uniform\": {\"cmyk\": [0, 100, 100, 0]}}, \"outline\": {\"type\": 0}}]], "
    printf "\"pages\": [{\"size\": [260, %d], \"layers\": [{\"kind\": \"guides\", \"name\": \"g\"}, {\"name\": \"L\", \"shapes\": [", 3 * int((n + 49) / 50) + 10
    for (i = 0; i < n; i++)
      printf "%s{\"type\": 5, \"box\": [0, 0, 400, 200], \"matrix\": [0.01, 0, 0, 0.01, %d, %d], \"bitmap\": {\"mode\": 5, \"px\": [400, 200], \"base\": [0.1, 0, 0, 0.1, 0, 0], \"provenance\": 0}}", i ? ", " : "", 5 * (i % 50) + 5, 3 * int(i / 50) + 5
    print "]}]}]}"
  }' >"$2"
}
crop_doc() { # N FILE: N copies (4 x 2 mm, rows of 100) of a bitmap sharing a crop of 100,000 points
  awk -v n="$1" 'BEGIN {
    printf "{\"format\": \"kx-standin-document\", \"version\": 1, \"crops\": [["
    for (i = 0; i < 100000; i++) {
      t = 2 * 3.14159265358979 * i / 100000
      printf "%s[%.6f, %.6f]", i ? ", " : "", 200 + 90 * cos(t), 100 + 90 * sin(t)
    }
    printf "]], \"sources\": [[{\"type\": 1, \"box\": [0, 0, 40, 20], \"fill\": {\"uniform\": {\"cmyk\": [0, 100, 100, 0]}}, \"outline\": {\"type\": 0}}]], "
    printf "\"pages\": [{\"size\": [510, %d], \"layers\": [{\"kind\": \"guides\", \"name\": \"g\"}, {\"name\": \"L\", \"shapes\": [", 3 * int((n + 99) / 100) + 10
    for (i = 0; i < n; i++)
      printf "%s{\"type\": 5, \"box\": [0, 0, 400, 200], \"matrix\": [0.01, 0, 0, 0.01, %d, %d], \"bitmap\": {\"mode\": 5, \"px\": [400, 200], \"base\": [0.1, 0, 0, 0.1, 0, 0], \"crop\": 0, \"provenance\": 0}}", i ? ", " : "", 5 * (i % 100) + 5, 3 * int(i / 100) + 5
    print "]}]}]}"
  }' >"$2"
}
photos_doc() { # N shared|own FILE: N photos of 2126 x 1276 pixels without sources, each trimmed and placed twice
  awk -v n="$1" -v kind="$2" 'function crop(p,  d) { # an octagon d pixels in from the corners
      d = 100 + p % 200
      return sprintf("[[%d, 0], [%d, 0], [2126, %d], [2126, %d], [%d, 1276], [%d, 1276], [0, %d], [0, %d]]", d, 2126 - d, d, 1276 - d, 2126 - d, d, 1276 - d, d)
    }
    BEGIN {
    printf "{\"format\": \"kx-standin-document\", \"version\": 1, "
    if (kind == "shared") {
      printf "\"crops\": ["
      for (p = 0; p < n; p++) printf "%s%s", p ? ", " : "", crop(p)
      printf "], "
    }
    printf "\"pages\": [{\"size\": [510, %d], \"layers\": [{\"kind\": \"guides\", \"name\": \"g\"}, {\"name\": \"L\", \"shapes\": [", 3 * int((2 * n + 99) / 100) + 10
    for (i = 0; i < 2 * n; i++)
      printf "%s{\"type\": 5, \"box\": [0, 0, 2126, 1276], \"matrix\": [0.002, 0, 0, 0.002, %d, %d], \"bitmap\": {\"mode\": 5, \"px\": [2126, 1276], \"crop\": %s}}", i ? ", " : "", 5 * (i % 100) + 5, 3 * int(i / 100) + 5, kind == "shared" ? int(i / 2) : crop(int(i / 2))
    print "]}]}]}"
  }' >"$3"
}
shared_rows() {
  local copies=(250 500 1000 2000) crops=(1250 2500 5000 10000) photos=(100 200 400 800) n pass log="$out/publish.log" kind
  for n in "${copies[@]}"; do copies_doc "$n" "$out/copies-$n.cdr"; done
  for n in "${crops[@]}"; do crop_doc "$n" "$out/crop-$n.cdr"; done
  for n in "${photos[@]}"; do
    photos_doc "$n" shared "$out/photos-$n.cdr"
    photos_doc "$n" own "$out/own-photos-$n.cdr"
  done
  for ((pass = 1; pass <= passes; pass++)); do
    for kind in copies crop photos own-photos; do
      local sizes=("${copies[@]}")
      [ "$kind" != crop ] || sizes=("${crops[@]}")
      [ "$kind" != photos ] && [ "$kind" != own-photos ] || sizes=("${photos[@]}")
      for n in "${sizes[@]}"; do
        printf 'open "%s"\npublish "%s"\nquit\n' "$out/$kind-$n.cdr" "$out/$kind-$n.pdf" |
          "$bin/kxhost" --timings --script - 2>"$log" >/dev/null || {
          echo "kxhost failed publishing $kind-$n.cdr:" >&2
          cat "$log" >&2
          exit 1
        }
        local row="shared-$kind"
        [ "$kind" != own-photos ] || row=own-photos
        keep_best "$row" "$n" "$(publish_cell "$log")"
        printf 'pass %d/%d  %-14s %5d  %.3fs\n' "$pass" "$passes" "$row" "$n" "${best_seconds[$row,$n]}" >&2
        pdf_bytes[$row,$n]=$(stat -c %s "$out/$kind-$n.pdf")
        doc_bytes[$row,$n]=$(stat -c %s "$out/$kind-$n.cdr")
      done
    done
  done
  printf '\n%-14s' "copies"
  for n in "${copies[@]}"; do printf '%36s' "$n"; done
  printf '%20s\n' "growth"
  print_row shared-copies "${copies[@]}"
  printf '\n%-14s' "crop copies"
  for n in "${crops[@]}"; do printf '%36s' "$n"; done
  printf '%20s\n' "growth"
  print_row shared-crop "${crops[@]}"
  printf '\n%-14s' "crop photos"
  for n in "${photos[@]}"; do printf '%36s' "$n"; done
  printf '%20s\n' "growth"
  print_row shared-photos "${photos[@]}"
  print_row own-photos "${photos[@]}"
}
shared_rows
