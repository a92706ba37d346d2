#!/usr/bin/env bash
# Makes the release a user downloads, from a clean build of the checked-out commit (HEAD):
# the commit's tree is exported into a folder of its own and only Trelvix.exe is
# configured and built there, from scratch. It writes, into dist/:
#   Trelvix-<version>-win-x64.zip   Trelvix.exe and the user's guide 使用说明.txt (UTF-8
#                                   with a byte-order mark, CR LF, for Notepad)
#   SHA256SUMS                      of the zip and of Trelvix.exe, as sha256sum writes them
#   manifests/...                   the winget manifests of the zip (scripts/winget-manifests.sh)
# Two runs for one commit give the same bytes: every time in the zip and the exe's PE
# stamp is SOURCE_DATE_EPOCH, the commit's time unless set.
#
# Settings, as environment variables:
#   TRELVIX_PRIMARY_BANNER_SITE, TRELVIX_SECONDARY_BANNER_SITE
#       the advertising sites, "http://" host [":" port], as the build's cache variables of
#       the same names. Unset, they are the build's placeholders, which no resolver knows:
#       such a release shows the fetch's error box at every start. A site on a reserved
#       name (.example, .invalid, .test, localhost) or a loopback address is refused
#       unless TRELVIX_RELEASE_PLACEHOLDER_SITES=1.
#   TRELVIX_AUTHOR_NUMBER, TRELVIX_AUTHOR_ADDRESS   the shortcuts' comment (the build's
#       placeholders unless set)
#   TRELVIX_RELEASE_URL   where the zip is downloaded from
#                         (https://downloads.trelvix.example/<version>/<zip> unless set)
#   TRELVIX_PUBLISHER     the publisher in the manifests ("Trelvix Example" unless set)
#   TRELVIX_PACKAGE_ID    the winget identifier, Publisher.Name (TrelvixExample.Trelvix)
#   TRELVIX_LICENSE       the licence in the manifests ("Proprietary" unless set)
#   TRELVIX_RELEASE_DIR   the output folder (dist/ unless set); replaced as a whole
#   TRELVIX_RELEASE_WORK  the folder of the export and its build (build/release unless set)
# Every setting is checked before anything is written: a refused run leaves no file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

refuse() {
  echo "release: $1" >&2
  shift
  local line
  for line in "$@"; do echo "  $line" >&2; done
  echo "Nothing was written." >&2
  exit 1
}

commit=$(git -C "$root" rev-parse --verify HEAD 2>/dev/null) ||
  refuse "$root is not a git checkout with a commit: the release is made from a commit."
version=$(git -C "$root" show "$commit:CMakeLists.txt" |
  sed -nE 's/^project\(Trelvix VERSION ([0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p')
[ -n "$version" ] || refuse "no project(Trelvix VERSION x.y.z) in the commit's CMakeLists.txt."
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  epoch=$SOURCE_DATE_EPOCH
else
  epoch=$(git -C "$root" log -1 --format=%ct "$commit")
fi
[[ $epoch =~ ^[0-9]+$ ]] || refuse "SOURCE_DATE_EPOCH is not a number of seconds: $epoch"

# ---- the settings --------------------------------------------------------------------
placeholder_primary=http://ads.trelvix.example   # the build's defaults (CMakeLists.txt)
placeholder_secondary=http://www.trelvix.example
primary=${TRELVIX_PRIMARY_BANNER_SITE:-$placeholder_primary}
secondary=${TRELVIX_SECONDARY_BANNER_SITE:-$placeholder_secondary}
allow_placeholders=${TRELVIX_RELEASE_PLACEHOLDER_SITES:-0}
zip_name=Trelvix-$version-win-x64.zip
url=${TRELVIX_RELEASE_URL:-https://downloads.trelvix.example/$version/$zip_name}
publisher=${TRELVIX_PUBLISHER:-Trelvix Example}
package_id=${TRELVIX_PACKAGE_ID:-TrelvixExample.Trelvix}
license=${TRELVIX_LICENSE:-Proprietary}
out=$(realpath -m "${TRELVIX_RELEASE_DIR:-$root/dist}")
work=$(realpath -m "${TRELVIX_RELEASE_WORK:-$root/build/release}")

# The program takes a site as "http://" host [":" port] and adds the paths itself
# (banner/BannerSites.h); anything else would fail at every start, placeholder or not.
site_form='^http://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$'
for setting in TRELVIX_PRIMARY_BANNER_SITE=$primary TRELVIX_SECONDARY_BANNER_SITE=$secondary; do
  [[ ${setting#*=} =~ $site_form ]] ||
    refuse "${setting%%=*} is not a site the program can fetch from: ${setting#*=}" \
      'It must be "http://" host [":" port], with no path and no trailing slash,' \
      'e.g. http://ads.<your-domain>'
done

# Names no resolver on the Internet answers (RFC 2606, 6761) and this machine's own
# addresses: a release built with them cannot reach its sites on a user's machine.
placeholder_site() {  # site
  local host=${1#http://}
  host=${host%%:*}
  host=${host,,}
  case $host in
    example | *.example | invalid | *.invalid | test | *.test | localhost | *.localhost) return 0 ;;
    example.com | *.example.com | example.net | *.example.net | example.org | *.example.org) return 0 ;;
    127.* | 0.0.0.0) return 0 ;;
  esac
  return 1
}
placeholders=()
placeholder_site "$primary" && placeholders+=("TRELVIX_PRIMARY_BANNER_SITE=$primary")
placeholder_site "$secondary" && placeholders+=("TRELVIX_SECONDARY_BANNER_SITE=$secondary")
if [ ${#placeholders[@]} -gt 0 ] && [ "$allow_placeholders" != 1 ]; then
  refuse "the advertising sites are placeholders:" "${placeholders[@]}" \
    "A release built with them shows an error box (e.g. \"Socket Error # 11001\" / \"Host not found.\")" \
    "at every start. Set both sites to the real ones, e.g." \
    "  TRELVIX_PRIMARY_BANNER_SITE=http://ads.<your-domain> TRELVIX_SECONDARY_BANNER_SITE=http://www.<your-domain> bash scripts/release.sh" \
    "or, for a release that shows the box at every start, set TRELVIX_RELEASE_PLACEHOLDER_SITES=1."
fi

# What winget accepts (its manifest schema 1.6.0).
id_part='[^].[:space:]\\/:*?"<>|[:cntrl:]]{1,32}'
[[ $package_id =~ ^$id_part(\.$id_part){1,7}$ ]] && [ ${#package_id} -le 128 ] ||
  refuse "TRELVIX_PACKAGE_ID is no winget identifier: $package_id" \
    "It must be Publisher.Name: 2 to 8 parts of 1 to 32 characters joined by dots, without" \
    'spaces or \ / : * ? " < > |'
[ ${#publisher} -ge 2 ] && [ ${#publisher} -le 256 ] ||
  refuse "TRELVIX_PUBLISHER must have 2 to 256 characters: '$publisher'"
[ ${#license} -ge 3 ] && [ ${#license} -le 512 ] ||
  refuse "TRELVIX_LICENSE must have 3 to 512 characters: '$license'"
[[ $url =~ ^[Hh][Tt][Tt][Pp][Ss]?://[^[:space:]]+$ ]] && [ ${#url} -le 2048 ] ||
  refuse "TRELVIX_RELEASE_URL is no http(s) address: $url"

# Both folders are removed and written again; never a folder that holds something else.
release_folder() {  # folder marker-file: empty or missing, or made by an earlier run
  [ ! -e "$1" ] || [ -z "$(ls -A "$1")" ] || [ -e "$1/$2" ]
}
release_folder "$out" SHA256SUMS ||
  refuse "$out holds files of no release (no SHA256SUMS): choose another TRELVIX_RELEASE_DIR."
release_folder "$work" .trelvix-release-work ||
  refuse "$work holds files of no release build: choose another TRELVIX_RELEASE_WORK."
case "$work/" in "$out/"*) refuse "TRELVIX_RELEASE_WORK must not lie inside TRELVIX_RELEASE_DIR." ;; esac
case "$out/" in "$work/"*) refuse "TRELVIX_RELEASE_DIR must not lie inside TRELVIX_RELEASE_WORK." ;; esac

# ---- the clean build -----------------------------------------------------------------
source "$root/scripts/guards.sh"
trelvix_lock_checkout
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "release: the checkout has changes that are not committed; the release is of $commit without them." >&2
fi
echo "release: Trelvix $version from $commit (time $epoch) into $out"

rm -rf "$work"
mkdir -p "$work/src" "$work/dist"
: > "$work/.trelvix-release-work"
git -C "$root" archive --format=tar "$commit" | tar -x -C "$work/src"
src=$work/src

export SOURCE_DATE_EPOCH=$epoch
# libjpeg is no part of the commit: it is built once from Debian's source package and
# shared with the checkout's own builds.
"$src/scripts/build-libjpeg.sh" "$src/cmake/mingw-w64-x86_64.cmake" "$root/build/third_party"
settings=(-DTRELVIX_PRIMARY_BANNER_SITE="$primary" -DTRELVIX_SECONDARY_BANNER_SITE="$secondary")
[ -z "${TRELVIX_AUTHOR_NUMBER:-}" ] || settings+=(-DTRELVIX_AUTHOR_NUMBER="$TRELVIX_AUTHOR_NUMBER")
[ -z "${TRELVIX_AUTHOR_ADDRESS:-}" ] || settings+=(-DTRELVIX_AUTHOR_ADDRESS="$TRELVIX_AUTHOR_ADDRESS")
cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTRELVIX_TESTS=OFF \
  -DTRELVIX_LIBJPEG_DIR="$root/build/third_party/libjpeg" "${settings[@]}" >"$work/configure.log" ||
  { tail -n 30 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j"$(nproc)" --target Trelvix >"$work/build.log" ||
  { tail -n 30 "$work/build.log" >&2; exit 1; }
exe=$work/build/Trelvix.exe

# ---- the guide -----------------------------------------------------------------------
# The template's lines that begin with @IF_PLACEHOLDER_SITES@ are there only for a
# release built with placeholder sites.
if [ ${#placeholders[@]} -gt 0 ]; then keep_placeholder_note='s/^@IF_PLACEHOLDER_SITES@//'
else keep_placeholder_note='/^@IF_PLACEHOLDER_SITES@/d'
fi
guide=$work/guide.txt
{
  printf '\xEF\xBB\xBF'
  sed -e "$keep_placeholder_note" -e "s|@VERSION@|$version|g" -e "s|@PRIMARY_SITE@|$primary|g" \
      -e "s|@SECONDARY_SITE@|$secondary|g" -e 's/\r$//' -e 's/$/\r/' "$src/docs/user-guide.zh-CN.txt.in"
} > "$guide"
if grep -qE '@[A-Z_]+@' "$guide"; then
  echo "release: the guide's template holds a name this script does not fill in:" >&2
  grep -noE '@[A-Z_]+@' "$guide" >&2
  exit 1
fi

# ---- the zip, its sums and its manifests ---------------------------------------------
python3 "$src/scripts/make-zip.py" "$work/dist/$zip_name" "$epoch" Trelvix.exe="$exe" 使用说明.txt="$guide"
zip_sha256=$(sha256sum "$work/dist/$zip_name" | cut -d' ' -f1)
{
  echo "$zip_sha256  $zip_name"
  echo "$(sha256sum "$exe" | cut -d' ' -f1)  Trelvix.exe"
} > "$work/dist/SHA256SUMS"
bash "$src/scripts/winget-manifests.sh" "$work/dist" "$package_id" "$version" "$publisher" "$license" \
  "$url" "$zip_sha256" "$(date -u -d "@$epoch" +%F)"

rm -rf "$out"
mkdir -p "$(dirname "$out")"
cp -R "$work/dist" "$out"
echo "release: $out"
(cd "$out" && find . -type f | sort | sed 's|^\./|  |')
