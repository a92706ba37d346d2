# The Wine sessions the tests and the other scripts run in, by name. Functions only.
#   stage_settings NAME   sets, for the stage NAME:
#     stage_locale        the locale Wine takes the system's ANSI code page from
#     stage_code_page     the code page its programs must see
#     stage_dpi           the screen density
#     stage_monitors      one (Xvfb), right or left (two monitors, the second right or
#                         left of the primary)
#     stage_desktop       Default (a 1024 x 768 virtual desktop), shell (the same with
#                         Wine's taskbar) or none (straight on the X server)
#     stage_prefix        the prefix's folder name under build/
#     stage_resolver      1 when the stage's programs run with the test DNS server as
#                         their only resolver
#     stage_own_x_server  1 when the stage starts an X server of its own
#     stage_root          the root file system under build/ whose Wine the stage runs
#                         (debian13-root: Wine 10), or nothing for the machine's own (Wine 8)
#   Returns 1, naming the stages, for an unknown name.

stage_names="cp936 cp1252 cp932 dpi120 dpi144 monitors-right monitors-left dns wine10 nodesk run"

_stage_code_page_of() {  # locale
  case "$1" in
    zh_CN.UTF-8) echo 936 ;;
    en_US.UTF-8) echo 1252 ;;
    ja_JP.UTF-8) echo 932 ;;
    *) echo unknown ;;
  esac
}

stage_settings() {  # name
  stage_locale=zh_CN.UTF-8 stage_dpi=96 stage_monitors=one stage_desktop=Default
  stage_resolver=0 stage_own_x_server=1 stage_root=""
  case "$1" in
    cp936) stage_prefix=wineprefix ;;
    cp1252) stage_locale=en_US.UTF-8 stage_prefix=wineprefix-en_US ;;
    cp932) stage_locale=ja_JP.UTF-8 stage_prefix=wineprefix-ja_JP ;;
    dpi120 | dpi144) stage_dpi=${1#dpi} stage_prefix=wineprefix-${1#dpi} ;;
    # A virtual desktop has one monitor, so the two-monitor stages run without one.
    monitors-right | monitors-left)
      stage_monitors=${1#monitors-} stage_desktop=none stage_prefix=wineprefix-monitors ;;
    dns) stage_resolver=1 stage_prefix=wineprefix-dns ;;
    # The programs of code page 936 under the Wine of current Linux systems.
    wine10) stage_root=debian13-root stage_prefix=wineprefix-wine10 ;;
    # Wine's default: every window straight on the X server.
    nodesk) stage_desktop=none stage_prefix=wineprefix-nodesk ;;
    # For looking at the program: the desktop with a taskbar, at the density and in the
    # locale TRELVIX_DPI and TRELVIX_LOCALE choose, on the display there is, if any.
    run)
      stage_locale=${TRELVIX_LOCALE:-zh_CN.UTF-8} stage_dpi=${TRELVIX_DPI:-96} stage_desktop=shell
      stage_prefix=wineprefix
      [ "$stage_dpi" = 96 ] || stage_prefix=$stage_prefix-$stage_dpi
      [ "$stage_locale" = zh_CN.UTF-8 ] || stage_prefix=$stage_prefix-${stage_locale%%.*}
      [ -z "${DISPLAY:-}" ] || stage_own_x_server=0 ;;
    *)
      echo "stages: no stage named '$1' (the stages: $stage_names)" >&2
      return 1 ;;
  esac
  stage_code_page=$(_stage_code_page_of "$stage_locale")
}
