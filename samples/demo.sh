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
# Then the rest of the road, each step in a folder of its own under OUT_DIR
# with its pictures, documents and the message boxes that came: the mirror
# and image-strip bleeds, the automatic check and repair (code 1041),
# reverse paging, the settings dialog with quick sizes and a product model,
# the layout buttons (alignment, make-up, gripper margin, UV making) and the
# piece buttons (standard border, same group, duplicate, standard size), a
# small order with its job sheet, "保存" on that order through the
# check-before-save dialog, a login and "保存" through the save-as dialog
# against a fake print service on 127.0.0.1, and at last the uninstall.
# OUT_DIR/index.html walks the whole road in order.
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

# step DIR: a fresh folder for one step of the road.
step() {
  rm -rf "${out:?}/$1"
  mkdir -p "$out/$1"
}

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
userWorkspace="$corel/AppData/Roaming/Corel/CorelDRAW Graphics Suite X6/Draw/Workspace/我的工作区"
installer() {
  KX_REGISTRY="$corel/registry.reg" KX_DRIVE_C="$corel/C" KX_DRIVES="$corel/drives" KX_NATIVE_ARCH=x64 \
    KX_USER_APPDATA="$corel/AppData/Roaming" "$bin/KxPluginInit" "$@"
}
# Every folder and file of the fake machine, with the files' checksums.
machine_list() {
  (cd "$corel" && find . -mindepth 1 -printf '%y %p\n' | LC_ALL=C sort | while read -r kind path; do
    if [ "$kind" = f ]; then echo "$path $(sha256sum <"$path" | cut -c1-16)"; else echo "$path/"; fi
  done)
}
if [ -x "$bin/KxPluginInit" ]; then
  rm -rf "$corel"
  # CorelDRAW's own folders, which the plug-in's files go into.
  mkdir -p "$suite/Programs64/Addons" "$suite/Draw/GMS" "$suite/Draw/Plugins64" "$suite/Draw/Workspace" \
    "$corel/AppData/Roaming/Corel/CorelDRAW Graphics Suite X6/Draw/Workspace"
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
  # The user's own workspace, with a bar of their own: the uninstall must
  # leave it as it was.
  mkdir -p "$userWorkspace"
  cat >"$userWorkspace/DRAWUIConfig.xml" <<'XML'
<?xml version="1.0" encoding="utf-8" ?>
<uiConfig>
    <frame>
        <dockBar dock="top">
            <cmdBarLane>
                <commandBar guidRef="c2b44f69-6dec-444e-a37e-5dbf7ff43dae" />
            </cmdBarLane>
        </dockBar>
    </frame>
    <commandBars>
        <commandBarData guid="c2b44f69-6dec-444e-a37e-5dbf7ff43dae" name="我的工具" />
    </commandBars>
</uiConfig>
XML
  step install
  cp "$userWorkspace/DRAWUIConfig.xml" "$out/install/user-workspace-before.xml"
  machine_list >"$out/install/machine-before.txt"
  KX_MSGBOX_LOG="$out/install/msgbox.log" installer /I 2>&1 | tee "$out/install/installer.txt"
  machine_list >"$out/install/machine-installed.txt"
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

# The rest of the road needs the core, the docker and the demo's helpers.
road=""
if [ -n "$bleed" ] && [ -n "$ordered" ] && command -v python3 >/dev/null; then road=yes; fi

# session DIR: one host session, the script on standard input; the message
# boxes it shows go to DIR/msgbox.log and what it prints to DIR/output.txt.
session() {
  KX_MSGBOX_LOG="$out/$1/msgbox.log" "$bin/kxhost" "${args[@]}" --script - | tee -a "$out/$1/output.txt"
}
# shape_id DOCUMENT NAME: the StaticID the host gives, when it opens the
# document, to the first top-level shape that has that name or holds a shape
# of that name.
shape_id() {
  local dump
  dump=$(mktemp)
  printf 'open "%s"\ndump "%s"\nquit\n' "$1" "$dump" | "$bin/kxhost" --script - >/dev/null
  python3 - "$dump" "$2" <<'PY'
import json, sys
def named(shape):
    return shape.get("name") == sys.argv[2] or any(named(member) for member in shape.get("members", []))
for page in json.load(open(sys.argv[1]))["pages"]:
    for layer in page["layers"]:
        for shape in layer.get("shapes", []):
            if named(shape):
                print(shape["id"])
                sys.exit(0)
sys.exit("no shape named " + sys.argv[2])
PY
  rm -f "$dump"
}
preflightFirst='click pb_preCheck
window KxPreflightWindow click btn_Fix
window KxPreflightWindow set tv_TrapTree=1
click pb_preCheck'
layout="$here/layout"

if [ -n "$road" ]; then
  # The other two bleeds beside the vector bleed: mirror images of each
  # card's edges (mode 0) and strips of its outer band (mode 1), both made
  # into bitmaps around the untouched card.
  step bleeds
  {
    for mode in 0:mirror 1:strips; do
      cat <<SCRIPT
open "$sample"
$preflightFirst
set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=${mode%%:*}
click pb_autoBleed
save "$out/bleeds/business-cards-${mode#*:}.cdr"
publish "$out/bleeds/business-cards-${mode#*:}.pdf"
render "$out/bleeds/business-cards-${mode#*:}-1.png" 1 --dpi 150
close
SCRIPT
    done
    echo quit
  } | session bleeds

  # The automatic check and repair (code 1041, as other windows of the host
  # send it) on a fresh copy of the sample with its defects.
  step auto-check
  cp "$sample" "$out/auto-check/business-cards.cdr"
  session auto-check <<SCRIPT
open "$out/auto-check/business-cards.cdr"
render "$out/auto-check/before-1.png" 1 --dpi 100
send 1041
render "$out/auto-check/after-1.png" 1 --dpi 100
save "$out/auto-check/business-cards.cdr"
publish "$out/auto-check/business-cards.pdf"
dump "$out/auto-check/business-cards.json"
quit
SCRIPT

  # "撤销分页" on the paged two-sided sample: the page names tell the faces
  # (so no dialog asks), and the pieces come back onto one sheet, a column
  # per face and a row per piece.
  step reverse-paging
  session reverse-paging <<SCRIPT
open "$out/two-sided-cards-paged.cdr"
click pb_revocationPage
render "$out/reverse-paging/after-1.png" 1 --dpi 100
save "$out/reverse-paging/two-sided-cards-unpaged.cdr"
publish "$out/reverse-paging/two-sided-cards-unpaged.pdf"
dump "$out/reverse-paging/two-sided-cards-unpaged.json"
quit
SCRIPT

  # "设置": quick size 3 becomes 90 x 54 and a product model "名片" (2 x 2
  # models of 92 x 56) is added; "保存" stores both. The host's quick-size
  # bar then shows the new caption, and its button resizes a chosen card.
  step settings
  front1=$(shape_id "$layout/layout-cards.cdr" 正面1)
  session settings <<SCRIPT
open "$layout/layout-cards.cdr"
render "$out/settings/before-1.png" 1 --dpi 100
dialog KxOptionsDialog set tabWidget=1 doubleBox_W3=90 doubleBox_H3=54
dialog KxOptionsDialog grab "$out/settings/quick-sizes.png"
dialog KxOptionsDialog set tabWidget=2 tableView[0,0]=名片 tableView[0,1]=2 tableView[0,2]=2 tableView[0,3]=92 tableView[0,4]=56
dialog KxOptionsDialog grab "$out/settings/product-models.png"
dialog KxOptionsDialog click btn_Save
click pb_setting
bar 修改尺寸
select $front1
command Size3
render "$out/settings/after-1.png" 1 --dpi 100
show cb_ProName
save "$out/settings/layout-cards-resized.cdr"
dump "$out/settings/layout-cards-resized.json"
quit
SCRIPT
  grep -P '\t' "$out/settings/output.txt" >"$out/settings/quick-size-bar.txt" || true

  # The layout buttons, each on a fresh copy of its sample: "垂直对齐",
  # then "补齐" and "留咬口" on the product model "名片" just set, "UV制作"
  # with the varnish shape chosen; the piece buttons one after the other on
  # loose pieces: "统一标准框" (standard border, from a chosen frame),
  # "同类群组" and "水平复制"; and "统一尺寸" on the cards.
  step layout
  varnish=$(shape_id "$layout/varnish-cards.cdr" 局部UV)
  {
    for action in alignment:pb_AlignmentV make-up:pb_filled gripper:pb_bite; do
      name=${action%%:*}
      echo "open \"$layout/layout-cards.cdr\""
      [ "$name" != alignment ] || echo "render \"$out/layout/cards-1.png\" 1 --dpi 100"
      cat <<SCRIPT
set cb_ProName=0 dBox_bleedwidth=1
click ${action#*:}
render "$out/layout/$name-1.png" 1 --dpi 100
save "$out/layout/$name.cdr"
publish "$out/layout/$name.pdf"
close
SCRIPT
    done
    cat <<SCRIPT
open "$layout/varnish-cards.cdr"
render "$out/layout/varnish-cards-1.png" 1 --dpi 100
select $varnish
click pb_makeUV
render "$out/layout/uv-1.png" 1 --dpi 100
render "$out/layout/uv-2.png" 2 --dpi 100
save "$out/layout/uv.cdr"
publish "$out/layout/uv.pdf"
quit
SCRIPT
  } | session layout
  # The pieces: loose frames with their content. A button may give a shape
  # a new identity, so the second session finds its piece anew in the
  # document the first one saved.
  frame1=$(shape_id "$layout/pieces.cdr" 标准框)
  session layout <<SCRIPT
open "$layout/pieces.cdr"
render "$out/layout/pieces-1.png" 1 --dpi 100
select $frame1
set dBox_sizeW=90 dBox_sizeH=54
send 1033 1 0
render "$out/layout/standard-border-1.png" 1 --dpi 100
select $frame1
click pb_sameGroup
render "$out/layout/same-group-1.png" 1 --dpi 100
save "$out/layout/pieces-grouped.cdr"
quit
SCRIPT
  piece=$(shape_id "$out/layout/pieces-grouped.cdr" 标准框)
  session layout <<SCRIPT
open "$out/layout/pieces-grouped.cdr"
select $piece
click pb_duplicateH
render "$out/layout/duplicate-1.png" 1 --dpi 100
save "$out/layout/pieces.cdr"
publish "$out/layout/pieces.pdf"
dump "$out/layout/pieces.json"
close
open "$layout/layout-cards.cdr"
select all
set dBox_sizeW=90 dBox_sizeH=54
click pb_standardSize
render "$out/layout/standard-size-1.png" 1 --dpi 100
save "$out/layout/standard-size.cdr"
publish "$out/layout/standard-size.pdf"
dump "$out/layout/standard-size.json"
quit
SCRIPT
fi

# decode_contract FILE: the contract data as protobuf text.
decode_contract() {
  protoc --decode=KxC.Tools.ProtoBuf.ShareOderInfo -I "$here/../ProtoBuf" "$here/../ProtoBuf/ShareOderInfo.proto" <"$1"
}

if [ -n "$road" ]; then
  # "保存" on the order (a copy of it, with its contract data and the job
  # sheet saved above): the check-before-save dialog compares the pages with
  # the order; the colour mark blue is chosen, and its "保存" publishes the
  # PDF under the contract's file name and marks the contract as checked,
  # with that colour. Publishing closes the document, which
  # the check changed: the host asks, no.
  step check-save
  cp "$order/card-order.cdr" "$order/契约数据.kxd" "$bill" "$out/check-save/"
  decode_contract "$out/check-save/契约数据.kxd" >"$out/check-save/contract-before.txt"
  session check-save <<SCRIPT
open "$out/check-save/card-order.cdr"
render "$out/check-save/card-order-1.png" 1 --dpi 100
dialog KxCheckSaveDialog click pb_blue
dialog KxCheckSaveDialog grab "$out/check-save/dialog.png"
dialog KxCheckSaveDialog click btn_save
answer no
click pb_save
quit
SCRIPT
  decode_contract "$out/check-save/契约数据.kxd" >"$out/check-save/contract-after.txt"

fi

# A company user of the print service: a fake of the service runs on
# 127.0.0.1 for this step only, and the step has a configuration of its own
# without a remembered user, so "保存" first asks for a login. Then the
# document, which has no contract data, is saved through the save-as dialog:
# category, product, paper, size, quantity, faces, a remark and a craft
# chosen from the service's catalogue make the proposed name.
savedAs=""
if [ -n "$road" ] && [ -x "$bin/kxfakeservice" ]; then
  step save-as
  serviceUrl=""
  servicePid=""
  "$bin/kxfakeservice" "$out/save-as/service-requests.txt" >"$out/save-as/service-url.txt" &
  servicePid=$!
  trap 'if [ -n "$servicePid" ]; then kill "$servicePid" 2>/dev/null || true; fi' EXIT
  for _ in $(seq 1 100); do
    serviceUrl=$(head -n 1 "$out/save-as/service-url.txt")
    [ -n "$serviceUrl" ] && break
    sleep 0.1
  done
  [ -n "$serviceUrl" ] || { echo "the fake print service did not start" >&2; exit 1; }
  mkdir -p "$out/save-as/config/common" "$out/save-as/config/user"
  cp "$twoSided" "$out/save-as/新品名片.cdr"
  savedAs="$out/save-as/星河印务有限公司-新品说明_双面5000张100件2模-名片-普通名片-300g铜版纸-90x54-5000张-否-双面-100件-2M-(圆角[角度-4个];覆膜[类型-哑膜])-$(date +%m.%d).cdr"
  KX_PRODUCT_API_URL="$serviceUrl" KX_COMMON_APPDATA="$out/save-as/config/common" \
    KX_USER_APPDATA="$out/save-as/config/user" KX_DESKTOP="$out/save-as" session save-as <<SCRIPT
open "$out/save-as/新品名片.cdr"
render "$out/save-as/新品名片-1.png" 1 --dpi 100
dialog KxLoginDialog set ddl_UserName=zhang.wei txb_Password=demo-password cb_IsRememberMe=1
dialog KxLoginDialog grab "$out/save-as/login.png"
dialog KxLoginDialog click btn_Login
dialog KxSaveAsDialog set lv_CategoryList=0 lv_ProductList=0 lv_PaperList=0 lv_SizeList=0
dialog KxSaveAsDialog set lv_NormalQuantityList=2 ddl_FaceType=1 txb_ProductRemark=新品说明
dialog KxSaveAsDialog set cb_CraftText[圆角:]=1
dialog KxSaveAsDialog grab "$out/save-as/dialog.png"
dialog KxSaveAsDialog click btn_Save
answer file "$savedAs"
click pb_save
quit
SCRIPT
  kill "$servicePid"
  wait "$servicePid" || true
  servicePid=""
fi

uninstalled=""
if [ -x "$bin/KxPluginInit" ]; then
  # At last the plug-in is removed. While the user worked, CorelDRAW kept the
  # plug-in's two bars in the user's own workspace as well: one in a lane of
  # its own, one beside the user's bar, both listed among the bars.
  # "KxPluginInit /U" deletes the plug-in's files and workspace and takes its
  # bars out of the user's workspace, so the fake machine is then as it was
  # before the install; the user's documents all lie outside it.
  step uninstall
  sed -i \
    -e 's|^\(        <dockBar dock="top">\)$|\1\n            <cmdBarLane>\n                <commandBar guidRef="D991563D-509C-4C0C-8915-065FBCD77524" />\n            </cmdBarLane>|' \
    -e 's|^\(                <commandBar guidRef="c2b44f69-6dec-444e-a37e-5dbf7ff43dae" />\)$|\1\n                <commandBar guidRef="93fabd27-7b31-4262-8da3-3bbb257b5eda" />|' \
    -e 's|^\(    </commandBars>\)$|        <commandBarData guid="D991563D-509C-4C0C-8915-065FBCD77524" />\n        <commandBarData guid="93FABD27-7B31-4262-8DA3-3BBB257B5EDA" />\n\1|' \
    "$userWorkspace/DRAWUIConfig.xml"
  cp "$userWorkspace/DRAWUIConfig.xml" "$out/uninstall/user-workspace-used.xml"
  KX_MSGBOX_LOG="$out/uninstall/msgbox.log" installer /U 2>&1 | tee "$out/uninstall/installer.txt"
  machine_list >"$out/uninstall/machine-after.txt"
  cp "$userWorkspace/DRAWUIConfig.xml" "$out/uninstall/user-workspace-after.xml"
  if diff -u "$out/install/machine-before.txt" "$out/uninstall/machine-after.txt" >"$out/uninstall/machine.diff"; then
    uninstalled="the fake machine is as it was before the install (the user's workspace included)"
  else
    uninstalled="the fake machine differs from before the install: see $out/uninstall/machine.diff"
  fi
fi

# out/index.html: the road in order, each step with what was pressed, its
# pictures, its documents and the message boxes that came. Plain HTML with
# relative links, nothing from elsewhere.
html() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }
# link PATH: PATH relative to OUT_DIR, as a URL path.
link() {
  local p="${1#"$out"/}"
  p="${p//%/%25}"
  p="${p// /%20}"
  p="${p//#/%23}"
  p="${p//\?/%3F}"
  printf '%s' "$p"
}
stepCount=0
# page_step TITLE PRESSED: a new step; PRESSED tells what was pressed.
page_step() {
  [ "$stepCount" -eq 0 ] || echo '</section>'
  stepCount=$((stepCount + 1))
  printf '<section id="step-%d">\n<h2>%d. %s</h2>\n<p class="pressed">%s</p>\n' \
    "$stepCount" "$stepCount" "$(html <<<"$1")" "$(html <<<"$2")"
}
# page_pictures CAPTION:PATH ...: pictures side by side, each with its caption.
page_pictures() {
  echo '<div class="pictures">'
  local item
  for item in "$@"; do
    [ -f "${item#*:}" ] || continue
    printf '<figure><a href="%s"><img src="%s" alt="%s"></a><figcaption>%s</figcaption></figure>\n' \
      "$(link "${item#*:}")" "$(link "${item#*:}")" "$(html <<<"${item%%:*}")" "$(html <<<"${item%%:*}")"
  done
  echo '</div>'
}
# page_files LABEL PATH [LABEL PATH ...]: links to documents and PDFs.
page_files() {
  echo '<ul class="files">'
  while [ $# -ge 2 ]; do
    if [ -e "$2" ]; then
      printf '<li><a href="%s">%s</a> (%s)</li>\n' "$(link "$2")" "$(html <<<"$1")" "$(html <<<"$(basename "$2")")"
    fi
    shift 2
  done
  echo '</ul>'
}
# page_text CAPTION FILE: a text file shown as it is.
page_text() {
  [ -s "$2" ] || return 0
  printf '<p>%s:</p>\n<pre>%s</pre>\n' "$(html <<<"$1")" "$(html <"$2")"
}
# page_boxes LOG [WHAT]: the message boxes and file dialogs that came in the
# step's sessions (WHAT names them when they are more than this step's).
page_boxes() {
  if [ -s "$1" ]; then
    printf '<p>Message boxes and file dialogs%s (caption, text, answer):</p>\n<pre class="boxes">%s</pre>\n' \
      "$(html <<<"${2:+ of $2}")" "$(html <"$1")"
  else
    printf '<p class="boxes">No message box came%s.</p>\n' "$(html <<<"${2:+ in $2}")"
  fi
}

write_index() {
  echo '<!DOCTYPE html>'
  echo '<html lang="zh-CN"><head><meta charset="utf-8"><title>The main job, step by step</title>'
  cat <<'STYLE'
<style>
body { font-family: "Noto Sans CJK SC", sans-serif; margin: 2em; max-width: 1400px; color: #222; }
section { border-top: 1px solid #bbb; padding-top: 0.5em; margin-top: 1.5em; }
.pressed { color: #444; }
.pictures { display: flex; flex-wrap: wrap; gap: 1em; }
figure { margin: 0; }
figure img { max-width: 420px; max-height: 420px; border: 1px solid #ccc; }
figcaption { font-size: 0.9em; color: #555; }
pre { background: #f4f4f4; padding: 0.5em; overflow-x: auto; }
</style>
STYLE
  echo '</head><body>'
  echo '<h1>The main job, step by step</h1>'
  printf '<p>Written by samples/demo.sh on %s. Every picture links to its full size.</p>\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"
  if [ -x "$bin/KxPluginInit" ]; then
    page_step "Install" "KxPluginInit /I on a fake machine with a 64-bit CorelDRAW X6 (out/corel/), found through its registry."
    page_text "The installer's report" "$out/install/installer.txt"
    page_files "The fake machine before the install" "$out/install/machine-before.txt" \
      "after the install" "$out/install/machine-installed.txt" "The user's own workspace" "$out/install/user-workspace-before.xml"
    page_boxes "$out/install/msgbox.log"
  fi
  page_step "The sample as it is" "open samples/business-cards.cdr; the sheet, a back and the proof notes rendered and published as they are."
  page_pictures "Page 1, the card sheet:$out/business-cards-1.png" "Page 2, a back:$out/business-cards-2.png" \
    "Page 3, proof notes:$out/business-cards-3.png"
  page_files "PDF" "$out/business-cards.pdf" "Model dump" "$out/business-cards.json"
  page_boxes "$out/msgbox.log" "this session (up to the paging below)"
  if [ -n "$bleed" ]; then
    page_step "印前检查 and 自动处理" "印前检查 in the docker, then 自动处理 in the preflight window (live text stays for the demo's plain user)."
    page_pictures "The problems found:$out/preflight-before.png" "After 自动处理:$out/preflight-after.png"
    page_step "自动出血 (vector) and 出血线" "bleed 1 mm, finished size 90 x 54, mode vector; 自动出血, then 出血线."
    page_pictures "Before:$out/business-cards-1.png" "After:$out/business-cards-bled-1.png"
    page_files "Bled document" "$out/business-cards-bled.cdr" "Bled PDF" "$out/business-cards-bled.pdf"
  fi
  if [ -n "$road" ]; then
    page_step "Mirror and image-strip bleeds" "the same check, then 自动出血 with the bleed mode mirror (0) and image strips (1)."
    page_pictures "Before:$out/business-cards-1.png" "Mirror:$out/bleeds/business-cards-mirror-1.png" \
      "Image strips:$out/bleeds/business-cards-strips-1.png" "Vector, for comparison:$out/business-cards-bled-1.png"
    page_files "Mirror-bled document" "$out/bleeds/business-cards-mirror.cdr" "its PDF" "$out/bleeds/business-cards-mirror.pdf" \
      "Strip-bled document" "$out/bleeds/business-cards-strips.cdr" "its PDF" "$out/bleeds/business-cards-strips.pdf"
    page_boxes "$out/bleeds/msgbox.log"
  fi
  if [ -n "$road" ]; then
    page_step "Automatic check and repair" "code 1041 sent to the core on a fresh copy of the sample with its defects; among what it repairs, the live text becomes curves (the stand-in host draws text made into curves as bars)."
    page_pictures "Before:$out/auto-check/before-1.png" "After:$out/auto-check/after-1.png"
    page_files "Repaired document" "$out/auto-check/business-cards.cdr" "its PDF" "$out/auto-check/business-cards.pdf"
    page_boxes "$out/auto-check/msgbox.log"
  fi
  if [ -n "$bleed" ]; then
    page_step "自动分页 and 智能分页" "open samples/two-sided-cards.cdr; 自动分页 (face pages), then 智能分页 (a page per piece)."
    local pictures=() page
    for page in $(seq 1 "$pagedPages"); do pictures+=("Page $page:$out/two-sided-cards-paged-$page.png"); done
    page_pictures "${pictures[@]}"
    page_files "Paged document" "$out/two-sided-cards-paged.cdr" "Paged PDF, a page per piece" "$out/two-sided-cards-paged.pdf"
  fi
  if [ -n "$road" ]; then
    page_step "撤销分页" "撤销分页 on the paged document (its page names tell the faces)."
    page_pictures "Before, page 1 of 6:$out/two-sided-cards-paged-1.png" \
      "After:$out/reverse-paging/after-1.png"
    page_files "Document" "$out/reverse-paging/two-sided-cards-unpaged.cdr" "PDF" "$out/reverse-paging/two-sided-cards-unpaged.pdf"
    page_boxes "$out/reverse-paging/msgbox.log"
  fi
  if [ -n "$road" ]; then
    page_step "设置" "设置 in the docker: quick size 3 set to 90 x 54, a product model 名片 (2 x 2 models of 92 x 56) added, 保存; then the quick-size button 3 on the card 正面1."
    page_pictures "Quick sizes:$out/settings/quick-sizes.png" "Product models:$out/settings/product-models.png" \
      "Before:$out/settings/before-1.png" "After quick size 3:$out/settings/after-1.png"
    page_text "The quick-size bar (position, command, caption, tip)" "$out/settings/quick-size-bar.txt"
    page_files "Resized document" "$out/settings/layout-cards-resized.cdr"
    page_boxes "$out/settings/msgbox.log"
  fi
  if [ -n "$road" ]; then
    page_step "Layout: 垂直对齐, 补齐, 留咬口" "samples/layout/layout-cards.cdr (fronts on the left, backs on the right); each button on a fresh copy, 补齐 and 留咬口 with the product model 名片 and bleed 1 mm."
    page_pictures "Before:$out/layout/cards-1.png" "垂直对齐:$out/layout/alignment-1.png" "补齐:$out/layout/make-up-1.png" \
      "留咬口:$out/layout/gripper-1.png"
    page_files "Aligned" "$out/layout/alignment.pdf" "Made up" "$out/layout/make-up.pdf" "With gripper margin" "$out/layout/gripper.pdf"
    page_step "UV制作" "samples/layout/varnish-cards.cdr; the varnish shape 局部UV chosen, UV制作."
    page_pictures "Before:$out/layout/varnish-cards-1.png" "Page 1 after:$out/layout/uv-1.png" "The varnish page UV页面:$out/layout/uv-2.png"
    page_files "Document" "$out/layout/uv.cdr" "PDF" "$out/layout/uv.pdf"
    page_step "统一标准框, 同类群组, 水平复制" "samples/layout/pieces.cdr, loose frames of 88 x 52 with their content: a frame chosen, size 90 x 54, 统一标准框 (sent as other windows of the host send it); the frame chosen again, 同类群组; the first piece chosen, 水平复制."
    page_pictures "Before:$out/layout/pieces-1.png" "统一标准框:$out/layout/standard-border-1.png" "同类群组:$out/layout/same-group-1.png" \
      "水平复制:$out/layout/duplicate-1.png"
    page_files "Document" "$out/layout/pieces.cdr" "PDF" "$out/layout/pieces.pdf"
    page_step "统一尺寸" "samples/layout/layout-cards.cdr: everything chosen, size 90 x 54, 统一尺寸."
    page_pictures "Before:$out/layout/cards-1.png" "After:$out/layout/standard-size-1.png"
    page_files "Document" "$out/layout/standard-size.cdr" "PDF" "$out/layout/standard-size.pdf"
    page_boxes "$out/layout/msgbox.log"
  fi
  if [ -n "$ordered" ]; then
    page_step "A small order: 生成加工单, 保存加工单, 发布PDF" "open out/order/card-order.cdr (contract data 契约数据.kxd beside it); 生成加工单, 保存加工单, then 发布PDF."
    local bills=() page png
    for png in "$out"/order-bill-*.png; do
      page=${png##*-}
      bills+=("Job sheet, page ${page%.png}:$png")
    done
    page_pictures "${bills[@]}"
    page_files "Job sheet" "$bill" "Order PDF" "$order/KX2024_星河名片.pdf"
    page_boxes "$order/msgbox.log"
  fi
  if [ -n "$road" ]; then
    page_step "保存 with the order's check" "保存 on a copy of the order: the check-before-save dialog shows the check's result; the colour mark 蓝 chosen, then its 保存."
    page_pictures "The order:$out/check-save/card-order-1.png" "The check-before-save dialog:$out/check-save/dialog.png"
    page_files "PDF named after the contract" "$out/check-save/KX2024_星河名片.pdf" "The contract before" "$out/check-save/contract-before.txt" \
      "and after (IsCheck)" "$out/check-save/contract-after.txt"
    page_boxes "$out/check-save/msgbox.log"
  fi
  if [ -n "$savedAs" ]; then
    page_step "Login and 保存 through the save-as dialog" "a fake print service on 127.0.0.1; 保存 asks for a login first (a company user), then the save-as dialog: 名片, 普通名片, 300g铜版纸, 90*54, 5000张, 双面, remark 新品说明, craft 圆角; 保存."
    page_pictures "The document:$out/save-as/新品名片-1.png" "The login dialog:$out/save-as/login.png" "The save-as dialog:$out/save-as/dialog.png"
    page_files "Saved under the composed name" "$savedAs"
    page_text "What the service was asked" "$out/save-as/service-requests.txt"
    page_boxes "$out/save-as/msgbox.log"
  fi
  if [ -n "$uninstalled" ]; then
    page_step "Uninstall" "KxPluginInit /U. $uninstalled."
    page_text "The installer's report" "$out/uninstall/installer.txt"
    page_text "The user's workspace while the plug-in was installed" "$out/uninstall/user-workspace-used.xml"
    page_text "and after the uninstall" "$out/uninstall/user-workspace-after.xml"
    page_text "Differences from before the install" "$out/uninstall/machine.diff"
    page_files "The fake machine after the uninstall" "$out/uninstall/machine-after.txt"
    page_boxes "$out/uninstall/msgbox.log"
  fi
  [ "$stepCount" -eq 0 ] || echo '</section>'
  echo '</body></html>'
}
write_index >"$out/index.html"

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
if [ -n "$road" ]; then
  echo "Bleeds:      $out/bleeds/ (mirror and image strips)"
  echo "Auto check:  $out/auto-check/ (code 1041 on a copy of the sample)"
  echo "Unpaged:     $out/reverse-paging/"
  echo "Settings:    $out/settings/ (quick size 3 is 90 x 54, product model 名片)"
  echo "Layout:      $out/layout/ (alignment, make-up, gripper margin, UV, the piece buttons)"
  echo "Checked:     $out/check-save/KX2024_星河名片.pdf"
  if [ -n "$savedAs" ]; then echo "Saved as:    $savedAs"; fi
else
  echo "The rest of the road: skipped (it needs the order, the bleed and python3)"
fi
if [ -n "$uninstalled" ]; then echo "Uninstalled: $uninstalled"; fi
echo "Look here:   $out/index.html"
