#!/usr/bin/env bash
# The main job on the bundled sample: open the business-card document in the
# stand-in host with the plug-in's core and docker, render and publish it as
# it is, run "印前检查" with "自动处理" in the preflight window, press
# "自动出血" in the docker's panel (bleed 1 mm, finished size
# 90 x 54, vector and bitmap bleed), then "出血线", and write the bled
# document, its PDF and a PNG of the sheet.
# The document: page 1 is the imposition sheet (five 90 x 54 cards, the only
# page the bleed works on), page 2 the cards' back, page 3 the proof notes.
# Then the two-sided sample (fronts on the left, backs on the right, a
# varnish page "UV页面"): "自动分页" moves them onto the face pages, and
# "智能分页" gives every piece a page of its own; the paged document, its
# PDF (one page per piece) and PNGs of its pages are written.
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
twoSided="$here/two-sided-cards.cdr"
pagedPages=6

# Everything the plug-in writes stays under OUT_DIR, and no web service is
# configured, so the demo needs no network: the update check finds no server
# and stays silent.
. "$here"/session-env.sh

args=()
core="$bin/libKxCorelDRAWCore_X6_x64.so"
docker="$bin/libKxCorelDRAWATL.so"

# First the plug-in is installed: a machine with a 64-bit CorelDRAW X6 is
# faked under OUT_DIR/corel (its drive C, registry, drives and the user's
# application data), the installer finds it through the registry and puts the
# plug-in's files in place, and the host then plays that CorelDRAW and loads
# what was installed.
corel="$out/corel"
suite="$corel/C/Program Files/Corel/CorelDRAW Graphics Suite X6"
if [ -x "$bin/KxPluginInit" ]; then
  rm -rf "$corel"
  mkdir -p "$suite/Programs64" "$corel/AppData/Roaming/Corel/CorelDRAW Graphics Suite X6/Draw/Workspace"
  # CorelDRW.exe: a 64-bit image header and the version resource of X6.
  { printf 'MZ'; head -c 58 /dev/zero; printf '\x40\0\0\0PE\0\0\x64\x86'; head -c 18 /dev/zero; } \
    >"$suite/Programs64/CorelDRW.exe"
  printf '[Translation]\npairs=0409:04b0\n[040904b0]\nFileVersion=16.1.0.843\n' \
    >"$suite/Programs64/CorelDRW.exe.versioninfo"
  cat >"$corel/registry.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CLASSES_ROOT\CorelDRAW.Application.16.1\CLSID]
@="{A2D5D6B4-1D2B-4B4F-9C3E-0E7C3F4B6A16}"

[HKEY_CLASSES_ROOT\CLSID\{A2D5D6B4-1D2B-4B4F-9C3E-0E7C3F4B6A16}\LocalServer32]
@="\"C:\\Program Files\\Corel\\CorelDRAW Graphics Suite X6\\Programs64\\CorelDRW.exe\" /Automation"
REG
  printf 'C:\\\t\\Device\\HarddiskVolume2\n' >"$corel/drives"
  KX_REGISTRY="$corel/registry.reg" KX_DRIVE_C="$corel/C" KX_DRIVES="$corel/drives" KX_NATIVE_ARCH=x64 \
    KX_USER_APPDATA="$corel/AppData/Roaming" "$bin/KxPluginInit" /I
  args+=(--corel-root "$suite")
else
  [ -f "$core" ] && args+=(--core "$core")
  [ -f "$docker" ] && args+=(--docker "$docker")
fi

# The commands pass a login gate: a remembered user, written through the
# plug-in's own store, is logged in at start-up without asking the service.
bleed=""
if [ -f "$core" ] && [ -f "$docker" ] && [ -x "$bin/kxdemo-config" ]; then
  "$bin/kxdemo-config" "演示用户" "星河印务有限公司" >/dev/null
  bleed=yes
fi

rm -f "$out"/preflight-before.png "$out"/preflight-after.png "$out"/business-cards-[0-9].png "$out/business-cards.pdf" "$out/business-cards.json" \
  "$out/business-cards-bled.cdr" "$out/business-cards-bled.pdf" "$out/business-cards-bled-1.png" \
  "$out/business-cards-bled.json" "$out/msgbox.log" "$out"/two-sided-cards-paged*
{
  cat <<SCRIPT
open "$sample"
render "$out/business-cards-1.png" 1 --dpi 150
render "$out/business-cards-2.png" 2 --dpi 150
render "$out/business-cards-3.png" 3 --dpi 150
publish "$out/business-cards.pdf"
dump "$out/business-cards.json"
SCRIPT
  if [ -n "$bleed" ]; then
    # "印前检查" first: the check groups the loose container card, lists the
    # problems by type, and "自动处理" repairs what the user's rights allow
    # (live text stays for a plain user). The repair ends on the last page it
    # touched: the first row left (a text on the sheet) brings the sheet back,
    # which is then bled.
    cat <<SCRIPT
click pb_preCheck
window KxPreflightWindow grab "$out/preflight-before.png"
window KxPreflightWindow click btn_Fix
window KxPreflightWindow grab "$out/preflight-after.png"
window KxPreflightWindow set tv_TrapTree=1
click pb_preCheck
set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=3
click pb_autoBleed
click pb_bleedLine
save "$out/business-cards-bled.cdr"
publish "$out/business-cards-bled.pdf"
render "$out/business-cards-bled-1.png" 1 --dpi 150
dump "$out/business-cards-bled.json"
close
open "$twoSided"
click pb_autoPage
click pb_smartPage
save "$out/two-sided-cards-paged.cdr"
publish "$out/two-sided-cards-paged.pdf"
dump "$out/two-sided-cards-paged.json"
SCRIPT
    for page in $(seq 1 "$pagedPages"); do
      echo "render \"$out/two-sided-cards-paged-$page.png\" $page --dpi 150"
    done
  fi
  echo close
  echo quit
} | "$bin/kxhost" "${args[@]}" --script -

# A small order: the document with its contract data ("契约数据.kxd", encoded
# from samples/order/contract.txt) and the bill templates. "生成加工单" and
# "保存加工单" make the processing bill's PDF, "发布PDF" the order's PDF; the
# bill's barcode font is the one the build makes.
order="$out/order"
ordered=""
if [ -f "$core" ] && [ -f "$docker" ] && command -v protoc >/dev/null; then
  rm -rf "$order" "$out"/order-bill-*.png
  mkdir -p "$order"
  cp "$here/order/card-order.cdr" "$order/"
  sed "s|@TEMPLATES@|$here/order/templates|" "$here/order/contract.txt" |
    protoc --encode=KxC.Tools.ProtoBuf.ShareOderInfo -I "$here/../ProtoBuf" "$here/../ProtoBuf/ShareOderInfo.proto" \
      >"$order/契约数据.kxd"
  # Publishing closes the document; its bill pages came and went, so the host
  # asks about the changes: no.
  printf 'open "%s"\nclick pb_createBill\nclick pb_saveBill\nanswer no\nclick pb_PDF\nquit\n' "$order/card-order.cdr" |
    KX_FONT_DIR="$bin/../fonts" KX_MSGBOX_LOG="$order/msgbox.log" "$bin/kxhost" "${args[@]}" --script -
  bill="$order/加工单-KX2024_星河名片.pdf"
  if [ -f "$bill" ] && command -v pdftoppm >/dev/null; then
    pdftoppm -r 100 -png "$bill" "$out/order-bill"
    ordered=yes
  fi
fi

echo "Sample:      $sample"
if [ -x "$bin/KxPluginInit" ]; then echo "Installed:   the plug-in into $suite"; fi
if [ ${#args[@]} -gt 0 ]; then echo "Loaded:      ${args[*]}"; fi
echo "Page 1 PNG:  $out/business-cards-1.png"
echo "Page 2 PNG:  $out/business-cards-2.png"
echo "Page 3 PNG:  $out/business-cards-3.png"
echo "PDF:         $out/business-cards.pdf"
echo "Model dump:  $out/business-cards.json"
if [ -n "$bleed" ]; then
  echo "Preflight:   $out/preflight-before.png, $out/preflight-after.png"
  echo "Bled:        $out/business-cards-bled.cdr"
  echo "Bled PDF:    $out/business-cards-bled.pdf"
  echo "Bled page 1: $out/business-cards-bled-1.png"
  echo "Bled dump:   $out/business-cards-bled.json"
  echo "Two-sided:   $twoSided"
  echo "Paged:       $out/two-sided-cards-paged.cdr (pages 正面-1, 背面-1, UV正面-1, 正面-2, 背面-2, UV正面-2)"
  echo "Paged PDF:   $out/two-sided-cards-paged.pdf"
  echo "Paged PNGs:  $out/two-sided-cards-paged-1.png ... -$pagedPages.png"
  echo "Paged dump:  $out/two-sided-cards-paged.json"
else
  echo "Auto bleed and paging: skipped (the core, the docker or kxdemo-config is not built)"
fi
if [ -n "$ordered" ]; then
  echo "Order bill:  $bill"
  echo "Order PDF:   $order/KX2024_星河名片.pdf"
  echo "Bill PNGs:   $(ls "$out"/order-bill-*.png | tr '\n' ' ')"
else
  echo "Order:       skipped (the core, the docker or protoc is missing)"
fi
