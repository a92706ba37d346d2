#!/usr/bin/env bash
# Makes the release a user downloads, from a clean build of the checked-out commit (HEAD):
# the commit's tree is exported into a folder of its own and only Trelvix.exe is
# configured and built there, from scratch. It writes, into dist/:
#   Trelvix-<version>-win-x64.zip   Trelvix.exe and the user's guide 使用说明.txt (UTF-8
#                                   with a byte-order mark, CR LF, for Notepad)
#   SHA256SUMS                      of the zip, as sha256sum writes it (the guide in the zip
#                                   names the SHA-256 of Trelvix.exe)
#   manifests/...                   the winget manifests of the zip (scripts/winget-manifests.sh)
# Two runs for one commit give the same bytes: every time in the zip and the exe's PE
# stamp is SOURCE_DATE_EPOCH, the commit's time unless set: whole seconds from 315532800
# (1980-01-01, the earliest time a zip entry holds) to 4102444799 (2099-12-31).
#
# Settings, as environment variables:
#   TRELVIX_PRIMARY_BANNER_SITE, TRELVIX_SECONDARY_BANNER_SITE
#       the advertising sites, "http://" host [":" port 1-65535], as the build's cache
#       variables of the same names. Unset, they are the build's placeholders, which no
#       resolver knows: such a release shows the fetch's error box at every start. A site
#       on a reserved name (.example, .invalid, .test, localhost) or a loopback address
#       (127.0.0.0/8 or 0.0.0.0, in any form inet_addr reads: 127.1, 2130706433, ...) is
#       refused unless TRELVIX_RELEASE_PLACEHOLDER_SITES=1.
#   TRELVIX_AUTHOR_NUMBER   the shortcuts' comment: 5 to 12 digits
#   TRELVIX_AUTHOR_ADDRESS  the shortcuts' comment: local@domain, at most 254 characters
#                           (both the build's placeholders unless set)
#   TRELVIX_RELEASE_URL   where the zip is downloaded from
#                         (https://downloads.trelvix.example/<version>/<zip> unless set)
#   TRELVIX_PUBLISHER     the publisher in the manifests ("Trelvix Example" unless set)
#   TRELVIX_PACKAGE_ID    the winget identifier, Publisher.Name (TrelvixExample.Trelvix)
#   TRELVIX_LICENSE       the licence in the manifests ("Proprietary" unless set)
#   TRELVIX_RELEASE_DIR   the output folder (dist/ unless set); replaced as a whole (below)
#   TRELVIX_RELEASE_WORK  the folder of the export and its build (build/release unless set)
# Every setting is checked before anything is written, each as the one word it is (no
# setting may hold a control character or a line break): a refused run names the setting
# and leaves no file. `release.sh --check` checks the
# settings and the two folders the same way and stops there.
#
# The two folders are removed and written again only while they hold what an earlier run
# wrote there: each gets a marker file listing every file and folder the run wrote
# (.trelvix-release in the output, .trelvix-release-work in the work folder). A folder
# that holds anything else (or holds files and no marker) is refused, nothing removed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Debian's own Python checks the settings (scripts/setup.sh installs it).
python=/usr/bin/python3
[ -x "$python" ] || python=python3

refuse() {
  echo "release: $1" >&2
  shift
  local line
  for line in "$@"; do echo "  $line" >&2; done
  echo "Nothing was written." >&2
  exit 1
}

check_only=0
case $# in
  0) ;;
  1) [ "$1" = --check ] || { echo "usage: release.sh [--check]" >&2; exit 2; }; check_only=1 ;;
  *) echo "usage: release.sh [--check]" >&2; exit 2 ;;
esac

commit=$(git -C "$root" rev-parse --verify HEAD 2>/dev/null) ||
  refuse "$root is not a git checkout with a commit: the release is made from a commit."
version=$(git -C "$root" show "$commit:CMakeLists.txt" |
  sed -nE 's/^project\(Trelvix VERSION ([0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p')
[ -n "$version" ] || refuse "no project(Trelvix VERSION x.y.z) in the commit's CMakeLists.txt."
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  epoch=$SOURCE_DATE_EPOCH epoch_from=SOURCE_DATE_EPOCH
else
  epoch=$(git -C "$root" log -1 --format=%ct "$commit") epoch_from=commit
fi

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

# Each setting goes to the checks as one argument, NAME=value, exactly as given.
checked=(
  "SOURCE_DATE_EPOCH=$epoch" "epoch_from=$epoch_from"
  "TRELVIX_PRIMARY_BANNER_SITE=$primary" "TRELVIX_SECONDARY_BANNER_SITE=$secondary"
  "TRELVIX_RELEASE_PLACEHOLDER_SITES=$allow_placeholders"
  "TRELVIX_RELEASE_URL=$url" "TRELVIX_PUBLISHER=$publisher" "TRELVIX_PACKAGE_ID=$package_id"
  "TRELVIX_LICENSE=$license"
)
[ -z "${TRELVIX_AUTHOR_NUMBER:-}" ] || checked+=("TRELVIX_AUTHOR_NUMBER=$TRELVIX_AUTHOR_NUMBER")
[ -z "${TRELVIX_AUTHOR_ADDRESS:-}" ] || checked+=("TRELVIX_AUTHOR_ADDRESS=$TRELVIX_AUTHOR_ADDRESS")
# On success it prints the sites that are placeholders (allowed by
# TRELVIX_RELEASE_PLACEHOLDER_SITES=1), one NAME=value a line.
placeholder_lines=$("$python" - "${checked[@]}" <<'PY'
import ipaddress, os, re, socket, sys

raw = {}
for arg in sys.argv[1:]:
    name, _, value = os.fsencode(arg).partition(b"=")
    raw[name.decode()] = value
problems = []  # (headline, further lines)
values = {}


def refuse(headline, *lines):
    problems.append((headline, lines))


def shown(value):
    return ascii(value) if isinstance(value, str) else repr(value)


# Texts are UTF-8, every character a printable one: a control character or a line break
# would change a manifest's meaning or make it unreadable, and cut or break the build's
# literal for the program. Lines break also at NEL, LS and PS in YAML.
UNPRINTABLE = re.compile("[\x00-\x1f\x7f-\x9f\u2028\u2029\ufeff\ufffe\uffff]")
for name, value in raw.items():
    try:
        text = value.decode("utf-8")
    except UnicodeDecodeError as e:
        refuse("%s is not UTF-8 (byte %d): %r" % (name, e.start, value))
        continue
    bad = UNPRINTABLE.search(text)
    if bad:
        refuse("%s holds a control character or a line break (U+%04X at character %d): %s"
               % (name, ord(bad.group()), bad.start() + 1, shown(text)),
               "Give it as one line of printable characters.")
        continue
    values[name] = text

# The time of every entry of the zip, of the exe's PE stamp and of the manifests'
# ReleaseDate: a zip entry holds no earlier time than 1980-01-01, and the PE stamp and
# the DOS dates stay far from their ends with 2099-12-31 as the last.
EPOCH_FIRST, EPOCH_LAST = 315532800, 4102444799
if "SOURCE_DATE_EPOCH" in values:
    epoch = values["SOURCE_DATE_EPOCH"]
    if not re.fullmatch("[0-9]{1,20}", epoch) or not EPOCH_FIRST <= int(epoch) <= EPOCH_LAST:
        if values.get("epoch_from") == "commit":
            refuse("the commit's time %s is not from 1980-01-01 to 2099-12-31 (%d to %d):"
                   % (epoch, EPOCH_FIRST, EPOCH_LAST), "set SOURCE_DATE_EPOCH to whole seconds in that range.")
        else:
            refuse("SOURCE_DATE_EPOCH must be whole seconds from %d (1980-01-01) to %d (2099-12-31): %s"
                   % (EPOCH_FIRST, EPOCH_LAST, shown(epoch)))

# The program takes a site as "http://" host [":" port] and adds the paths itself
# (banner/BannerSites.h); anything else would fail at every start, placeholder or not.
SITE_FORM = re.compile(r"http://([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::([0-9]{1,5}))?")
RESERVED = re.compile(r"(?:.*\.)?(?:example|invalid|test|localhost|example\.com|example\.net|example\.org)")
placeholders = []
for name in ("TRELVIX_PRIMARY_BANNER_SITE", "TRELVIX_SECONDARY_BANNER_SITE"):
    if name not in values:
        continue
    site = values[name]
    form = SITE_FORM.fullmatch(site)
    if not form:
        refuse("%s is not a site the program can fetch from: %s" % (name, shown(site)),
               'It must be "http://" host [":" port], one word with no path and no trailing slash,',
               "e.g. http://ads.<your-domain>")
        continue
    host, port = form.group(1), form.group(2)
    if port is not None and not 1 <= int(port) <= 65535:
        refuse("%s has the port %s: a port is 1 to 65535: %s" % (name, port, site))
        continue
    # Names no resolver on the Internet answers (RFC 2606, 6761), and this machine's own
    # addresses in every form Windows' inet_addr reads (127.1, 0x7f000001, 2130706433,
    # 0177.0.0.1), which inet_aton reads alike: a release built with them cannot reach
    # its sites on a user's machine. Private addresses are an intranet's real sites.
    reading = ""
    placeholder = bool(RESERVED.fullmatch(host.lower()))
    try:
        address = ipaddress.IPv4Address(socket.inet_aton(host))
        if address in ipaddress.IPv4Network("127.0.0.0/8") or int(address) == 0:
            placeholder, reading = True, " (the address %s)" % address
    except OSError:
        pass
    if placeholder:
        placeholders.append("%s=%s%s" % (name, site, reading))
if placeholders and values.get("TRELVIX_RELEASE_PLACEHOLDER_SITES") != "1":
    refuse("the advertising sites are placeholders:", *placeholders,
           "A release built with them shows an error box (e.g. \"Socket Error # 11001\" / \"Host not found.\")",
           "at every start. Set both sites to the real ones, e.g.",
           "  TRELVIX_PRIMARY_BANNER_SITE=http://ads.<your-domain> TRELVIX_SECONDARY_BANNER_SITE=http://www.<your-domain> bash scripts/release.sh",
           "or, for a release that shows the box at every start, set TRELVIX_RELEASE_PLACEHOLDER_SITES=1.")

# The shortcuts' comment.
number = values.get("TRELVIX_AUTHOR_NUMBER")
if number is not None and not re.fullmatch("[0-9]{5,12}", number):
    refuse("TRELVIX_AUTHOR_NUMBER must be 5 to 12 digits 0-9: %s" % shown(number))
address = values.get("TRELVIX_AUTHOR_ADDRESS")
ADDRESS_FORM = re.compile(r"[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]{1,64}@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?")
if address is not None and not (ADDRESS_FORM.fullmatch(address) and len(address.encode()) <= 254):
    refuse("TRELVIX_AUTHOR_ADDRESS is no e-mail address the release takes: %s" % shown(address),
           "It must be local@domain, at most 254 characters: the local part 1 to 64 of A-Z a-z 0-9",
           "and . ! # $ % & ' * + / = ? ^ _ ` { | } ~ -, the domain of A-Z a-z 0-9 . -, beginning",
           "and ending with a letter or digit.")

# What winget accepts (its manifest schema 1.6.0).
ID_PART = r'[^.\s\\/:*?"<>|\x00-\x1f]{1,32}'
package_id = values.get("TRELVIX_PACKAGE_ID")
if package_id is not None and not (re.fullmatch(r"%s(?:\.%s){1,7}" % (ID_PART, ID_PART), package_id) and len(package_id) <= 128):
    refuse("TRELVIX_PACKAGE_ID is no winget identifier: %s" % shown(package_id),
           "It must be Publisher.Name: 2 to 8 parts of 1 to 32 characters joined by dots, without",
           'spaces or \\ / : * ? " < > |')
publisher = values.get("TRELVIX_PUBLISHER")
if publisher is not None and not 2 <= len(publisher) <= 256:
    refuse("TRELVIX_PUBLISHER must have 2 to 256 characters: %s" % shown(publisher))
license = values.get("TRELVIX_LICENSE")
if license is not None and not 3 <= len(license) <= 512:
    refuse("TRELVIX_LICENSE must have 3 to 512 characters: %s" % shown(license))
url = values.get("TRELVIX_RELEASE_URL")
if url is not None and not (re.fullmatch(r"[Hh][Tt][Tt][Pp][Ss]?://\S+", url) and len(url) <= 2048):
    refuse("TRELVIX_RELEASE_URL is no http(s) address: %s" % shown(url))

for headline, lines in problems:
    print("release: " + headline, file=sys.stderr)
    for line in lines:
        print("  " + line, file=sys.stderr)
if problems:
    sys.exit(1)
for placeholder in placeholders:
    print(placeholder)
PY
) || { echo "Nothing was written." >&2; exit 1; }
placeholders=()
[ -z "$placeholder_lines" ] || mapfile -t placeholders <<< "$placeholder_lines"
epoch=$((10#$epoch))

# ---- the two folders -----------------------------------------------------------------
out_marker=.trelvix-release
work_marker=.trelvix-release-work
# Every file and folder under FOLDER but its marker, one "TYPE PATH" a line, sorted: the
# form a marker lists them in.
folder_listing() {  # folder marker
  (cd "$1" && find . -mindepth 1 ! -path "./$2" -printf '%y %P\n' | LC_ALL=C sort)
}
# Writes the marker of a folder the release has written, listing what it holds.
seal_folder() {  # folder marker
  local listing
  listing=$(folder_listing "$1" "$2")
  {
    echo "# Written by Trelvix's scripts/release.sh: everything it wrote into this folder."
    echo "# A later release replaces the folder only while it holds nothing else."
    [ -z "$listing" ] || printf '%s\n' "$listing"
  } > "$1/$2"
}
# Prints why a folder must not be removed, or nothing when it may: missing, empty, or
# holding only what its marker lists.
folder_refusal() {  # setting folder marker
  local setting=$1 dir=$2 marker=$3 extra
  [ -e "$dir" ] || [ -L "$dir" ] || return 0
  if [ ! -d "$dir" ] || [ -L "$dir" ]; then
    echo "$setting=$dir is not a folder."
    return
  fi
  [ -n "$(ls -A "$dir")" ] || return 0
  if [ ! -f "$dir/$marker" ] || [ -L "$dir/$marker" ]; then
    echo "$setting=$dir holds files and no $marker: it is no folder this release wrote."
    return
  fi
  extra=$(LC_ALL=C comm -13 <(grep -v '^#' "$dir/$marker" | LC_ALL=C sort) <(folder_listing "$dir" "$marker"))
  [ -z "$extra" ] || printf '%s\n' "$setting=$dir holds what no release wrote there:" \
    "$(printf '%s\n' "$extra" | head -n 5 | sed 's/^. /  /')"
}
why=$(folder_refusal TRELVIX_RELEASE_DIR "$out" "$out_marker")
[ -z "$why" ] || refuse "$why" "Nothing was removed: choose another TRELVIX_RELEASE_DIR, or an empty folder."
why=$(folder_refusal TRELVIX_RELEASE_WORK "$work" "$work_marker")
[ -z "$why" ] || refuse "$why" "Nothing was removed: choose another TRELVIX_RELEASE_WORK, or an empty folder."
case "$work/" in "$out/"*) refuse "TRELVIX_RELEASE_WORK must not lie inside TRELVIX_RELEASE_DIR." ;; esac
case "$out/" in "$work/"*) refuse "TRELVIX_RELEASE_DIR must not lie inside TRELVIX_RELEASE_WORK." ;; esac
if [ "$check_only" = 1 ]; then
  echo "release: the settings and folders are fine for Trelvix $version from $commit; nothing was written."
  exit 0
fi

# ---- the clean build -----------------------------------------------------------------
source "$root/scripts/lib/checkout-lock.sh"
checkout_lock_take || exit 1
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "release: the checkout has changes that are not committed; the release is of $commit without them." >&2
fi
echo "release: Trelvix $version from $commit (time $epoch) into $out"

rm -rf "$work"
mkdir -p "$work/src" "$work/dist"
# Whatever happens from here on, the work folder's marker lists what this run wrote, so
# that the next run may replace it.
seal_work() { [ ! -d "$work" ] || seal_folder "$work" "$work_marker" || true; }
trap seal_work EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
seal_folder "$work" "$work_marker"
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
# The guide names the exe's SHA-256: SHA256SUMS lists the zip only, the file beside it in
# the download folder, and the exe is checked on Windows once unpacked.
exe_sha256=$(sha256sum "$exe" | cut -d' ' -f1)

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
      -e "s|@SECONDARY_SITE@|$secondary|g" -e "s|@EXE_SHA256@|$exe_sha256|g" -e 's/\r$//' -e 's/$/\r/' "$src/docs/user-guide.zh-CN.txt.in"
} > "$guide"
if grep -qE '@[A-Z_]+@' "$guide"; then
  echo "release: the guide's template holds a name this script does not fill in:" >&2
  grep -noE '@[A-Z_]+@' "$guide" >&2
  exit 1
fi

# ---- the zip, its sums and its manifests ---------------------------------------------
python3 "$src/scripts/make-zip.py" "$work/dist/$zip_name" "$epoch" Trelvix.exe="$exe" 使用说明.txt="$guide"
zip_sha256=$(sha256sum "$work/dist/$zip_name" | cut -d' ' -f1)
echo "$zip_sha256  $zip_name" > "$work/dist/SHA256SUMS"
bash "$src/scripts/winget-manifests.sh" "$work/dist" "$package_id" "$version" "$publisher" "$license" \
  "$url" "$zip_sha256" "$(date -u -d "@$epoch" +%F)"
seal_folder "$work/dist" "$out_marker"

# The build took minutes: the output folder is checked again right before it goes.
why=$(folder_refusal TRELVIX_RELEASE_DIR "$out" "$out_marker")
if [ -n "$why" ]; then
  echo "release: $why" >&2
  echo "  Nothing was removed; the release is in $work/dist." >&2
  exit 1
fi
rm -rf "$out"
mkdir -p "$(dirname "$out")"
cp -R "$work/dist" "$out"
echo "release: $out"
(cd "$out" && find . -type f ! -name "$out_marker" | LC_ALL=C sort | sed 's|^\./|  |')
