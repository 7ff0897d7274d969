# Sourced by the sample scripts: keeps everything the plug-in writes under
# $out (its configuration, logs and runtime folder) and configures no web
# service, so a session needs no network.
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
