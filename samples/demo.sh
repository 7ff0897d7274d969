#!/usr/bin/env bash
# The main job on the bundled sample: open the business-card sheet in the
# stand-in host, render its pages to PNG and publish it to PDF.
# usage: samples/demo.sh BIN_DIR OUT_DIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BIN_DIR OUT_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
sample="$here/business-cards.cdr"

# Everything the plug-in writes stays under OUT_DIR, and no web service is
# configured, so the demo needs no network.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export KX_COMMON_APPDATA="$out/config/common"
export KX_USER_APPDATA="$out/config/user"
export KX_DESKTOP="$out/config/desktop"
export KX_SHELL_LOG="$out/shell.log"
export KX_MSGBOX_LOG="$out/msgbox.log"
export XDG_RUNTIME_DIR="$out/runtime"
unset KX_PRODUCT_API_URL KX_UPDATE_API_URL KX_SHELL_OPEN
mkdir -p "$KX_COMMON_APPDATA" "$KX_USER_APPDATA" "$KX_DESKTOP" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

args=()
core="$bin/libKxCorelDRAWCore_X6_x64.so"
docker="$bin/libKxCorelDRAWATL.so"
[ -f "$core" ] && args+=(--core "$core")
[ -f "$docker" ] && args+=(--docker "$docker")

rm -f "$out/business-cards-1.png" "$out/business-cards-2.png" "$out/business-cards.pdf" "$out/business-cards.json"
"$bin/kxhost" "${args[@]}" --script - <<SCRIPT
open "$sample"
render "$out/business-cards-1.png" 1 --dpi 150
render "$out/business-cards-2.png" 2 --dpi 150
publish "$out/business-cards.pdf"
dump "$out/business-cards.json"
close
quit
SCRIPT

echo "Sample:      $sample"
if [ ${#args[@]} -gt 0 ]; then echo "Loaded:      ${args[*]}"; fi
echo "Page 1 PNG:  $out/business-cards-1.png"
echo "Page 2 PNG:  $out/business-cards-2.png"
echo "PDF:         $out/business-cards.pdf"
echo "Model dump:  $out/business-cards.json"
