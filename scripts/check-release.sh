#!/usr/bin/env bash
# Checks the release as a user gets it, from scripts/release.sh:
# - it refuses, exiting non-zero, naming the setting and writing nothing: placeholder
#   advertising sites unless told, loopback addresses in every form inet_addr reads, a site
#   it cannot fetch from (a second word, a line break, a port outside 1-65535), an author's
#   number or address that is not one, a manifest setting with a control character or a
#   line break, a SOURCE_DATE_EPOCH outside 1980-2099, and an output or work folder that
#   holds anything an earlier release did not write there (which stays as it was);
# - it takes what is sound (private addresses, ports 1 and 65535, an address with
#   characters CMake and the shell treat specially) with --check, writing nothing;
# - run twice for this commit into two folders (placeholder sites allowed, the other
#   settings given with characters YAML, CMake or the shell would misread), the second
#   time over an earlier release, which it replaces, it gives the same bytes;
# - the zip holds exactly Trelvix.exe and 使用说明.txt; Python's zipfile and Info-ZIP's
#   unzip both find the guide under its Chinese name, UTF-8 with a byte-order mark and CR
#   LF only, naming every line the details key copies and the SHA-256 of Trelvix.exe with
#   the way to check it on Windows; the exe is stamped with the commit's time, holds no
#   build path and carries the settings it was given byte for byte;
# - SHA256SUMS lists the zip only and `sha256sum --check` passes in the download folder;
#   the manifests' InstallerSha256 is the zip's; each of the three winget manifests is
#   valid by winget's JSON schemas 1.6.0 (scripts/testdata/winget-1.6.0) and by the
#   rules winget applies beyond them, and has its fields, in winget's layout.
# usage: check-release.sh SOURCE_DIR WORK_DIR   (WORK_DIR is emptied first)
set -euo pipefail
src=$(cd "$1" && pwd)
work=$(realpath -m "$2")
# Debian's own Python: python3-yaml and python3-jsonschema (scripts/setup.sh) are
# installed for it.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

fail() {
  echo "release check: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
release_env=(env -u TRELVIX_PRIMARY_BANNER_SITE -u TRELVIX_SECONDARY_BANNER_SITE
  -u TRELVIX_RELEASE_PLACEHOLDER_SITES -u TRELVIX_RELEASE_URL -u TRELVIX_PUBLISHER
  -u TRELVIX_PACKAGE_ID -u TRELVIX_LICENSE -u TRELVIX_AUTHOR_NUMBER -u TRELVIX_AUTHOR_ADDRESS
  -u TRELVIX_RELEASE_DIR -u TRELVIX_RELEASE_WORK)

# What a folder holds, names, kinds and contents, to see that a refusal left it as it was.
snapshot() {  # folder
  if [ -f "$1" ]; then
    sha256sum "$1"
  elif [ -e "$1" ]; then
    (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum)
  else
    echo "(none)"
  fi
}

# ---- refusals: nothing built, nothing written, nothing removed -------------------------
# Every case runs, and each one that goes wrong is told; the builds start only when all
# of them passed.
problems=0
problem() {
  echo "release check: $*" >&2
  problems=$((problems + 1))
}
# The folders are $work/refused/dist and $work/refused/work unless a case sets them; a
# folder a case prepared must be left exactly as it was, any other must not appear.
expect_refusal() {  # case "words the message must hold" [VARIABLE=value...]
  local case=$1 words=$2 word status before_dist before_work
  shift 2
  local dir=$work/refused log=$work/refused.log
  local dist=$dir/dist release_work=$dir/work arg
  for arg in "$@"; do
    case $arg in
      TRELVIX_RELEASE_DIR=*) dist=${arg#*=} ;;
      TRELVIX_RELEASE_WORK=*) release_work=${arg#*=} ;;
    esac
  done
  before_dist=$(snapshot "$dist")
  before_work=$(snapshot "$release_work")
  set +e
  "${release_env[@]}" TRELVIX_RELEASE_DIR="$dist" TRELVIX_RELEASE_WORK="$release_work" "$@" \
    bash "${release_checkout:-$src}/scripts/release.sh" >"$log" 2>&1
  status=$?
  set -e
  local said
  said=$(cat "$log")
  if [ "$status" -eq 0 ]; then
    problem "$case: release.sh made a release instead of refusing"
  elif [ "$(snapshot "$dist")" != "$before_dist" ]; then
    problem "$case: the refusal changed $dist; it said: $said"
  elif [ "$(snapshot "$release_work")" != "$before_work" ]; then
    problem "$case: the refusal changed $release_work; it said: $said"
  elif [ -e "$dir" ]; then
    problem "$case: the refusal wrote $(find "$dir" | head -n 5 | tr '\n' ' ')"
  elif ! grep -qF "Nothing was written." "$log"; then
    problem "$case: the refusal does not say that nothing was written; it said: $said"
  else
    for word in $words; do
      grep -qF -- "$word" "$log" || { problem "$case: the refusal does not name $word; it said: $said"; return 0; }
    done
    echo "refused ($case)"
  fi
  rm -rf "$dir"
}
# What release.sh --check accepts, writing nothing.
expect_accepted() {  # case [VARIABLE=value...]
  local case=$1 status
  shift
  local dir=$work/accepted log=$work/accepted.log
  set +e
  "${release_env[@]}" TRELVIX_RELEASE_DIR="$dir/dist" TRELVIX_RELEASE_WORK="$dir/work" "$@" \
    bash "$src/scripts/release.sh" --check >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    problem "$case: release.sh --check refused it: $(cat "$log")"
  elif [ -e "$dir" ]; then
    problem "$case: release.sh --check wrote $(find "$dir" | head -n 5 | tr '\n' ' ')"
  else
    echo "accepted ($case)"
  fi
  rm -rf "$dir"
}
real_sites=(TRELVIX_PRIMARY_BANNER_SITE=http://ads.acme.cn TRELVIX_SECONDARY_BANNER_SITE=http://www.acme.cn)
allowed=(TRELVIX_RELEASE_PLACEHOLDER_SITES=1)

# The advertising sites.
expect_refusal "the build's placeholder sites" \
  "TRELVIX_PRIMARY_BANNER_SITE TRELVIX_SECONDARY_BANNER_SITE TRELVIX_RELEASE_PLACEHOLDER_SITES=1"
expect_refusal "one site left at its placeholder" \
  "TRELVIX_SECONDARY_BANNER_SITE=http://www.trelvix.example TRELVIX_RELEASE_PLACEHOLDER_SITES=1" \
  TRELVIX_PRIMARY_BANNER_SITE=http://192.0.2.1 TRELVIX_RELEASE_PLACEHOLDER_SITES=0
# A host name is the same in capitals: a reserved name so written is a placeholder too.
expect_refusal "a placeholder site in capitals" "TRELVIX_PRIMARY_BANNER_SITE=http://ADS.EXAMPLE.COM" \
  TRELVIX_PRIMARY_BANNER_SITE=http://ADS.EXAMPLE.COM TRELVIX_SECONDARY_BANNER_SITE=http://www.acme.cn
expect_refusal "a loopback site" "TRELVIX_PRIMARY_BANNER_SITE=http://127.0.0.1:8080" \
  TRELVIX_PRIMARY_BANNER_SITE=http://127.0.0.1:8080 TRELVIX_SECONDARY_BANNER_SITE=http://192.0.2.2
# Every form of a loopback or the any address that Windows' inet_addr reads.
for host in 0x7f000001 2130706433 127.1 0177.0.0.1 0 0.0.0.0 0x7F.0.0.1 127.255.255.254; do
  expect_refusal "the loopback site http://$host" "TRELVIX_SECONDARY_BANNER_SITE=http://$host" \
    TRELVIX_PRIMARY_BANNER_SITE=http://10.0.0.1 TRELVIX_SECONDARY_BANNER_SITE="http://$host"
done
expect_refusal "a site with a path, placeholders allowed" "TRELVIX_PRIMARY_BANNER_SITE" \
  "${allowed[@]}" TRELVIX_PRIMARY_BANNER_SITE=http://ads.trelvix.example/list
# Each setting is one word: a second site after a space, a line break, a tab.
for site in "http://ads.acme.cn http://127.0.0.1" $'http://ads.acme.cn\n' $'http://ads.acme.cn\thttp://127.0.0.1' \
            "http://ads.acme.cn " $'http://ads.acme.cn\r'; do
  expect_refusal "the site $(printf '%q' "$site")" "TRELVIX_PRIMARY_BANNER_SITE" \
    TRELVIX_PRIMARY_BANNER_SITE="$site" TRELVIX_SECONDARY_BANNER_SITE=http://www.acme.cn
done
for port in 0 00 65536 99999; do
  expect_refusal "the port $port" "TRELVIX_SECONDARY_BANNER_SITE 65535" \
    TRELVIX_PRIMARY_BANNER_SITE=http://ads.acme.cn TRELVIX_SECONDARY_BANNER_SITE="http://www.acme.cn:$port"
done
# Intranet sites are real deployments; 128.0.0.1 and 1.0.0.127 are no loopback.
expect_accepted "private and ordinary addresses, the ports' ends" \
  TRELVIX_PRIMARY_BANNER_SITE=http://10.1.2.3:1 TRELVIX_SECONDARY_BANNER_SITE=http://192.168.100.7:65535
expect_accepted "sites next to the loopback range" \
  TRELVIX_PRIMARY_BANNER_SITE=http://128.0.0.1 TRELVIX_SECONDARY_BANNER_SITE=http://172.16.0.1:8080
expect_accepted "sites by name" \
  TRELVIX_PRIMARY_BANNER_SITE=http://ads.acme.cn:8080 TRELVIX_SECONDARY_BANNER_SITE=http://1.0.0.127

# The shortcuts' comment: a number and an address, never code.
for number in "12;34" '123"); exit(42); ("' 1234 1234567890123 "１２３４５" $'12345\n' "12345 " "+12345"; do
  expect_refusal "the author's number $(printf '%q' "$number")" "TRELVIX_AUTHOR_NUMBER" \
    "${real_sites[@]}" TRELVIX_AUTHOR_NUMBER="$number"
done
long_local=$(printf 'a%.0s' {1..65})
long_domain=$(printf 'd%.0s' {1..250})
for address in 'a"b@acme.cn' 'x";int e=puts("hi");const char*y="@acme.cn' 'me\news@acme.cn' 'a@b@acme.cn' \
               $'me@acme.cn\n' 'me @acme.cn' "$long_local@acme.cn" "${long_local:1}@${long_domain:63}.cn" 'me@-acme.cn' \
               'me@acme.cn.' '@acme.cn' 'me@' 'mé@acme.cn' 'me@acme_x.cn'; do
  expect_refusal "the author's address $(printf '%q' "$address")" "TRELVIX_AUTHOR_ADDRESS" \
    "${real_sites[@]}" TRELVIX_AUTHOR_ADDRESS="$address"
done
expect_accepted "an address with characters CMake and the shell treat specially" \
  "${real_sites[@]}" TRELVIX_AUTHOR_NUMBER=123456789012 "TRELVIX_AUTHOR_ADDRESS=a\$b{c}#d&e'f@acme.cn"
expect_accepted "the longest parts" \
  "${real_sites[@]}" TRELVIX_AUTHOR_NUMBER=12345 "TRELVIX_AUTHOR_ADDRESS=${long_local:1}@${long_domain:64}.cn"

# The manifests' settings: no control character and no line break, which would change a
# manifest or make it unreadable.
# (LS, NEL and PS as their UTF-8 bytes, whatever the locale.)
for setting in "TRELVIX_PUBLISHER=Acme"$'\n'"Ltd" "TRELVIX_LICENSE=MIT"$'\n\n'"- extra: x" \
               "TRELVIX_PUBLISHER=Acme"$'\x7f' "TRELVIX_LICENSE=MIT"$'\e'"[31m" "TRELVIX_PUBLISHER=Acme"$'\t'"Ltd" \
               "TRELVIX_LICENSE=MIT"$'\xe2\x80\xa8'"x" "TRELVIX_PUBLISHER=Acme"$'\xc2\x85'"Ltd" \
               "TRELVIX_PUBLISHER=Acme"$'\xff' "TRELVIX_PACKAGE_ID=Acme.Trel"$'\xe2\x80\xa9'"vix" \
               "TRELVIX_PACKAGE_ID=Acme.Trel"$'\a'"vix" "TRELVIX_RELEASE_URL=https://acme.cn/a"$'\n'; do
  expect_refusal "$(printf '%q' "$setting")" "${setting%%=*}" "${real_sites[@]}" "$setting"
done

# The time every file of the release carries.
for epoch in 99999999999999999999 4354819200 4102444800 315532799 0 -1 1e9 "315532800 " 315532800.5; do
  expect_refusal "SOURCE_DATE_EPOCH=$(printf '%q' "$epoch")" "SOURCE_DATE_EPOCH 315532800 4102444799" \
    "${real_sites[@]}" SOURCE_DATE_EPOCH="$epoch"
done
# A commit made on a machine whose clock read 1979: its time is no time for the release.
git clone -q "$src" "$work/old-clock"
GIT_COMMITTER_DATE="@315532799 +0000" git -C "$work/old-clock" -c user.name=check -c user.email=check@acme.cn \
  commit -q --amend --no-edit --allow-empty
release_checkout=$work/old-clock expect_refusal "a commit of 1979" "SOURCE_DATE_EPOCH 315532799" \
  "${real_sites[@]}" SOURCE_DATE_EPOCH=
rm -rf "$work/old-clock"
expect_accepted "the first time" "${real_sites[@]}" SOURCE_DATE_EPOCH=315532800
expect_accepted "the last time" "${real_sites[@]}" SOURCE_DATE_EPOCH=4102444799

# The folders: a user's folder that happens to hold a SHA256SUMS, one more file in an
# earlier release, and work folders with something of the user's in them.
folders=$work/folders
mkdir -p "$folders/user/photos" "$folders/no-marker" "$folders/unlisted/manifests" \
  "$folders/work-user" "$folders/work-deep/src"
echo "my notes" > "$folders/user/document.txt"
echo "jpeg" > "$folders/user/photos/cat.jpg"
echo "0000  something" > "$folders/user/SHA256SUMS"
# A release made before the marker, and a marker that does not list everything.
for folder in no-marker unlisted; do
  echo "sums" > "$folders/$folder/SHA256SUMS"
  echo "zip" > "$folders/$folder/Trelvix-1.0.0-win-x64.zip"
done
printf '%s\n' "# a marker" "f SHA256SUMS" "f Trelvix-1.0.0-win-x64.zip" > "$folders/unlisted/.trelvix-release"
echo "mine" > "$folders/unlisted/manifests/notes.txt"
echo "a file" > "$folders/a-file"
: > "$folders/work-user/.trelvix-release-work"
echo "my notes" > "$folders/work-user/document.txt"
printf '%s\n' "# a marker" "d src" > "$folders/work-deep/.trelvix-release-work"
echo "my notes" > "$folders/work-deep/src/notes.txt"
expect_refusal "an output folder with a SHA256SUMS and the user's files" "TRELVIX_RELEASE_DIR $folders/user" \
  "${real_sites[@]}" TRELVIX_RELEASE_DIR="$folders/user"
expect_refusal "an output folder without the marker" "TRELVIX_RELEASE_DIR .trelvix-release" \
  "${real_sites[@]}" TRELVIX_RELEASE_DIR="$folders/no-marker"
expect_refusal "an output folder holding more than its marker lists" "TRELVIX_RELEASE_DIR manifests/notes.txt" \
  "${real_sites[@]}" TRELVIX_RELEASE_DIR="$folders/unlisted"
expect_refusal "an output folder that is a file" "TRELVIX_RELEASE_DIR" \
  "${real_sites[@]}" TRELVIX_RELEASE_DIR="$folders/a-file"
expect_refusal "a work folder with the marker and the user's file" "TRELVIX_RELEASE_WORK document.txt" \
  "${real_sites[@]}" TRELVIX_RELEASE_WORK="$folders/work-user"
expect_refusal "a work folder with the user's file inside what it wrote" "TRELVIX_RELEASE_WORK src/notes.txt" \
  "${real_sites[@]}" TRELVIX_RELEASE_WORK="$folders/work-deep"

[ "$problems" -eq 0 ] || fail "$problems of the refusals and acceptances above went wrong"

# ---- two releases of this commit, the second over an earlier release ---------------------
settings=(
  TRELVIX_RELEASE_PLACEHOLDER_SITES=1
  TRELVIX_PRIMARY_BANNER_SITE=http://ads.trelvix.example:8081
  TRELVIX_SECONDARY_BANNER_SITE=http://www.trelvix.example:8082
  TRELVIX_AUTHOR_NUMBER=7654321
  "TRELVIX_AUTHOR_ADDRESS=a\$b{c}#d&e'f@acme.cn"
  TRELVIX_PACKAGE_ID=ReleaseCheck.Trelvix.Portable
  "TRELVIX_PUBLISHER=Release Check: O'Brien #1"
  "TRELVIX_LICENSE=Freeware # see: the guide"
  "TRELVIX_RELEASE_URL=https://downloads.trelvix.example/check/Trelvix.zip?from=check#top"
)
release() {  # run
  echo "release $1 (log: $work/$1.log)"
  "${release_env[@]}" "${settings[@]}" TRELVIX_RELEASE_DIR="$work/$1/dist" \
    TRELVIX_RELEASE_WORK="$work/$1/work" bash "$src/scripts/release.sh" >"$work/$1.log" 2>&1 ||
    { tail -n 40 "$work/$1.log" >&2; fail "release $1 failed"; }
}
release a
# Release b goes over what looks like an earlier release of another version: release a's
# folders, its files and marker lines renamed from this version to 0.0.1. Release b must
# replace them whole, leaving nothing of 0.0.1.
version=$(sed -nE 's/^project\(Trelvix VERSION ([0-9.]+)[ )].*/\1/p' "$work/a/work/src/CMakeLists.txt")
mkdir -p "$work/b"
cp -R "$work/a/dist" "$work/b/dist"
cp -al "$work/a/work" "$work/b/work"
(cd "$work/b/dist" && find . -depth -name "*$version*" | while read -r path; do
   mv "$path" "$(dirname "$path")/$(basename "$path" | sed "s/$version/0.0.1/")"
 done)
sed -i "s/$version/0.0.1/g" "$work/b/dist/.trelvix-release"
[ -n "$(find "$work/b/dist" -name '*0.0.1*')" ] || fail "no earlier release of 0.0.1 was made in $work/b/dist"
release b
[ -z "$(find "$work/b/dist" -name '*0.0.1*')" ] || fail "release b left the earlier release's files: $(find "$work/b/dist" -name '*0.0.1*')"

# The build itself hands its settings to the compiler as data: values the release refuses,
# given to CMake directly, reach the settings object byte for byte, none of them as code.
settings_build=$work/settings-build
hostile_number='12;34'
hostile_address='x";int e=puts("hi");const char*y="\news$(id)`id`@acme.cn'
hostile_site='http://ads.acme.cn" "http://127.0.0.1'
cmake -S "$work/a/work/src" -B "$settings_build" -DCMAKE_TOOLCHAIN_FILE="$work/a/work/src/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTRELVIX_TESTS=OFF -DTRELVIX_LIBJPEG_DIR="$src/build/third_party/libjpeg" \
  -DTRELVIX_AUTHOR_NUMBER="$hostile_number" -DTRELVIX_AUTHOR_ADDRESS="$hostile_address" \
  -DTRELVIX_PRIMARY_BANNER_SITE="$hostile_site" >"$work/settings-build.log" 2>&1 &&
  cmake --build "$settings_build" --target shipped_sites >>"$work/settings-build.log" 2>&1 ||
  { tail -n 30 "$work/settings-build.log" >&2; fail "the build of hostile settings failed"; }
settings_object=$(find "$settings_build" -name 'BuildSettings.cpp.obj' -path '*shipped_sites*')
[ -n "$settings_object" ] || fail "no settings object of shipped_sites in $settings_build"
"$python" - "$settings_object" "$hostile_number" "$hostile_address" "$hostile_site" <<'PY' ||
import sys
data = open(sys.argv[1], "rb").read()
missing = [value for value in sys.argv[2:] if value.encode() + b"\0" not in data]
if missing:
    sys.exit("the settings object does not hold %s, each a whole string" % missing)
PY
  fail "the build pasted a setting into code"
echo "the build carried the settings $hostile_number, $hostile_address and $hostile_site as data"

# The unpacking by Info-ZIP's unzip, in a UTF-8 locale as a user's shell has one.
zip=$(find "$work/a/dist" -maxdepth 1 -name 'Trelvix-*-win-x64.zip')
[ -n "$zip" ] || fail "no Trelvix-<version>-win-x64.zip in $work/a/dist: $(ls "$work/a/dist")"
LC_ALL=C.UTF-8 unzip -q "$zip" -d "$work/unzipped" || fail "unzip could not unpack $zip"

# sha256sum reads the sums file itself, in the download folder as a user has it.
(cd "$work/a/dist" && sha256sum --check --strict SHA256SUMS) || fail "sha256sum --check fails on SHA256SUMS in the release folder"

# The exe: stamped with the commit's time, no path of the machine that built it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct HEAD)
fi
export SOURCE_DATE_EPOCH
"$src/scripts/check-reproducible.sh" "$work/unzipped/Trelvix.exe" "$work/a/work/src" "$work/a/work/build" ||
  fail "the released Trelvix.exe is not reproducible"

"$python" - "$work" "$src/scripts/testdata/winget-1.6.0" "${settings[@]}" <<'PY'
import datetime, hashlib, json, os, re, struct, sys, time, zipfile
import jsonschema
import yaml

work, schema_dir = sys.argv[1], sys.argv[2]
settings = dict(s.split("=", 1) for s in sys.argv[3:])
src = os.path.join(work, "a", "work", "src")  # the commit's tree, as the release built it
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
    return ok


def read(path):
    with open(path, "rb") as f:
        return f.read()


def files_under(top):
    return sorted(os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs)


version = re.search(r"^project\(Trelvix VERSION ([0-9.]+)", read(os.path.join(src, "CMakeLists.txt")).decode(), re.M).group(1)
epoch = int(os.environ["SOURCE_DATE_EPOCH"])
zip_name = "Trelvix-%s-win-x64.zip" % version
guide_name = "使用说明.txt"
dist_a, dist_b = os.path.join(work, "a", "dist"), os.path.join(work, "b", "dist")

# Two builds, the same release.
check(files_under(dist_a) == files_under(dist_b), "the two releases hold different files: %s / %s" % (files_under(dist_a), files_under(dist_b)))
for name in files_under(dist_a):
    if os.path.exists(os.path.join(dist_b, name)):
        check(read(os.path.join(dist_a, name)) == read(os.path.join(dist_b, name)),
              "%s differs between two builds of one commit" % name)

zip_path = os.path.join(dist_a, zip_name)
zip_bytes = read(zip_path)
with zipfile.ZipFile(zip_path) as archive:
    names = archive.namelist()
    check(names == ["Trelvix.exe", guide_name], "the zip holds %s, not exactly Trelvix.exe and %s" % (names, guide_name))
    zip_names = names
    check(archive.testzip() is None, "an entry of the zip fails its CRC")
    entries = {info.filename: (info, archive.read(info)) for info in archive.infolist()}

# The zip's own bytes: the UTF-8 flag in the local header as in the central directory, and
# the one fixed time.
dos_time = time.gmtime(epoch)[:5] + (time.gmtime(epoch)[5] // 2 * 2,)
for name, (info, _) in entries.items():
    signature, _, flags = struct.unpack_from("<IHH", zip_bytes, info.header_offset)
    check(signature == 0x04034B50, "%s: no local header at %d" % (name, info.header_offset))
    if not name.isascii():
        check(info.flag_bits & 0x800, "%s: the central directory does not flag the name as UTF-8 (bit 11)" % name)
        check(flags & 0x800, "%s: the local header does not flag the name as UTF-8 (bit 11)" % name)
    check(info.date_time == dos_time, "%s: stamped %s, not the commit's time %s" % (name, info.date_time, dos_time))

unzipped = os.path.join(work, "unzipped")
check(sorted(os.listdir(unzipped)) == sorted(["Trelvix.exe", guide_name]),
      "unzip unpacked %s, not Trelvix.exe and %s" % (os.listdir(unzipped), guide_name))
exe = entries.get("Trelvix.exe", (None, b""))[1]
guide = entries.get(guide_name, (None, b""))[1]
for name, data in (("Trelvix.exe", exe), (guide_name, guide)):
    path = os.path.join(unzipped, name)
    if os.path.exists(path):
        check(read(path) == data, "%s: unzip and zipfile read different bytes" % name)

# The guide, for Notepad: UTF-8 with a byte-order mark, CR LF only.
check(guide.startswith(b"\xef\xbb\xbf"), "the guide does not start with the UTF-8 byte-order mark")
check(guide.count(b"\n") > 0 and guide.count(b"\n") == guide.count(b"\r\n") == guide.count(b"\r"),
      "the guide's lines do not all end in CR LF (%d LF, %d CR, %d CR LF)"
      % (guide.count(b"\n"), guide.count(b"\r"), guide.count(b"\r\n")))
try:
    text = guide[3:].decode("utf-8")
except UnicodeDecodeError as e:
    text = ""
    check(False, "the guide is not UTF-8: %s" % e)
check(not re.search(r"@[A-Z_]+@", text), "the guide keeps a template name: %s" % re.findall(r"@[A-Z_]+@", text))
# The exe's SHA-256, and how to check it on Windows, are in the guide: SHA256SUMS lists
# only the zip.
for words in ([version, "Ctrl+Alt+Insert", "Ctrl+Alt+Shift+Insert", "Host not found.",
               settings["TRELVIX_PRIMARY_BANNER_SITE"], settings["TRELVIX_SECONDARY_BANNER_SITE"],
               hashlib.sha256(exe).hexdigest(), "certutil -hashfile Trelvix.exe SHA256", "Get-FileHash Trelvix.exe",
               "sha256sum --check SHA256SUMS"]):
    check(words in text, "the guide does not say %r" % words)
# Every line the details key copies, by its label in the code that writes it.
details_files = ("WindowDetails.cpp", "WindowLocator.cpp", "AutomationLines.cpp")
details_code = "".join(read(os.path.join(src, "inspector", name)).decode("utf-8") for name in details_files)
labels = set(re.findall(r'L"([^"\\]+?): ', details_code)) | set(re.findall(r'(\([^"()]+\))"', details_code))
check(len(labels) >= 22, "found only %d labels in inspector/%s" % (len(labels), ", ".join(details_files)))
for label in sorted(labels):
    check(label in text, "the guide does not name the details line %r" % label)

# The settings reached the program.
for setting in ("TRELVIX_PRIMARY_BANNER_SITE", "TRELVIX_SECONDARY_BANNER_SITE", "TRELVIX_AUTHOR_NUMBER", "TRELVIX_AUTHOR_ADDRESS"):
    check(settings[setting].encode() in exe, "Trelvix.exe does not hold %s=%s" % (setting, settings[setting]))

# SHA256SUMS: the zip's sum only (the one file beside it), in sha256sum's own format.
sums = read(os.path.join(dist_a, "SHA256SUMS")).decode()
expected_sums = "%s  %s\n" % (hashlib.sha256(zip_bytes).hexdigest(), zip_name)
check(sums == expected_sums, "SHA256SUMS reads\n%s\nnot\n%s" % (sums, expected_sums))

# The manifests, in winget's layout for the identifier.
package_id = settings["TRELVIX_PACKAGE_ID"]
folder = os.path.join("manifests", package_id[0].lower(), *package_id.split("."), version)
expected_files = sorted(os.path.join(folder, package_id + suffix) for suffix in (".yaml", ".locale.zh-CN.yaml", ".installer.yaml"))
manifest_files = [f for f in files_under(dist_a) if f.startswith("manifests" + os.sep)]
check(manifest_files == expected_files, "the manifests are %s, not %s" % (manifest_files, expected_files))


# winget's schemas, as the project keeps them: first their own sums, from the table beside
# them.
schema_sums = dict(re.findall(r"^\| (manifest\.[A-Za-z]+\.1\.6\.0\.json) \| ([0-9a-f]{64}) \|$",
                              read(os.path.join(schema_dir, "README.md")).decode(), re.M))
check(len(schema_sums) == 4, "the schemas' README lists %d sums, not 4" % len(schema_sums))
schemas = {}
for schema_file, expected in schema_sums.items():
    data = read(os.path.join(schema_dir, schema_file))
    if check(hashlib.sha256(data).hexdigest() == expected, "%s is not the file its README names" % schema_file):
        schemas[schema_file.split(".")[1]] = json.loads(data)


def manifest(suffix):
    """A manifest as winget reads it, checked against its schema and its header."""
    path = os.path.join(dist_a, folder, package_id + suffix)
    try:
        text = read(path).decode("utf-8")
        data = yaml.safe_load(text) or {}
    except (OSError, UnicodeDecodeError, yaml.YAMLError) as e:
        check(False, "%s does not parse: %s" % (path, e))
        return {}
    if not check(isinstance(data, dict), "%s is no mapping" % path):
        return {}
    kind, manifest_version = data.get("ManifestType"), data.get("ManifestVersion")
    # The header names the schema of the manifest's own type and version.
    header = "# yaml-language-server: $schema=https://aka.ms/winget-manifest.%s.%s.schema.json" % (kind, manifest_version)
    check(text.splitlines()[:1] == [header], "%s: the first line is not %r" % (path, header))
    schema = schemas.get(kind)
    if check(schema is not None and manifest_version == "1.6.0", "%s: no schema for %s %s" % (path, kind, manifest_version)):
        validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.FormatChecker())
        for error in validator.iter_errors(data):
            check(False, "%s is not valid by winget's %s schema: %s at %s" % (path, kind, error.message, list(error.absolute_path)))
    return data


def fields(name, data, expected):
    for key, value in expected.items():
        got = data.get(key)
        ok = value(got) if callable(value) else got == value
        check(ok, "%s: %s is %r" % (name, key, got) + ("" if callable(value) else ", not %r" % value))


common = {"PackageIdentifier": package_id, "PackageVersion": version, "ManifestVersion": "1.6.0"}
fields("the version file", manifest(".yaml"), dict(common, DefaultLocale="zh-CN", ManifestType="version"))
fields("the default locale", manifest(".locale.zh-CN.yaml"), dict(
    common, PackageLocale="zh-CN", Publisher=settings["TRELVIX_PUBLISHER"], License=settings["TRELVIX_LICENSE"],
    PackageName=lambda v: isinstance(v, str) and len(v) >= 2,
    ShortDescription=lambda v: isinstance(v, str) and 3 <= len(v) <= 256 and re.search("[\u4e00-\u9fff]", v),
    ManifestType="defaultLocale"))
installer = manifest(".installer.yaml")
fields("the installer file", installer, dict(common, ManifestType="installer"))
installers = installer.get("Installers") or [{}]
check(len(installers) == 1, "the installer file lists %d installers, not one" % len(installers))
entry = dict(installer, **installers[0])  # a field may stand at the root for every installer
nested = entry.get("NestedInstallerFiles") or [{}]
fields("the installer", entry, {
    "Architecture": "x64", "InstallerType": "zip", "NestedInstallerType": "portable",
    "InstallerUrl": settings["TRELVIX_RELEASE_URL"],
    "InstallerSha256": hashlib.sha256(zip_bytes).hexdigest().upper()})
check(installer.get("ReleaseDate") == time.strftime("%Y-%m-%d", time.gmtime(epoch)),
      "the installer file's ReleaseDate is %r, not the day of %d" % (installer.get("ReleaseDate"), epoch))

# What winget's own validation requires beyond the schema, for every installer.
aliases = []
for number, item in enumerate(installer.get("Installers") or []):
    item = dict(installer, **item)
    where = "installer %d" % (number + 1)
    files = item.get("NestedInstallerFiles") or []
    if item.get("InstallerType") == "zip":
        check(item.get("NestedInstallerType") and files, "%s: a zip installer without NestedInstallerType and NestedInstallerFiles" % where)
    if item.get("NestedInstallerType") not in (None, "portable"):
        check(len(files) == 1, "%s: a %s nested installer with %d files, not one" % (where, item.get("NestedInstallerType"), len(files)))
    for nested_file in files:
        path = nested_file.get("RelativeFilePath") or ""
        parts = re.split(r"[\\/]", path)
        check(not re.match(r"^([\\/]|[A-Za-z]:)", path) and ".." not in parts and path in zip_names,
              "%s: the nested file %r is not a file inside the zip (%s)" % (where, path, zip_names))
        if item.get("NestedInstallerType") == "portable":
            check(path.lower().endswith(".exe"), "%s: the portable nested file %r does not end in .exe" % (where, path))
        if nested_file.get("PortableCommandAlias"):
            aliases.append(nested_file["PortableCommandAlias"].lower())
check(len(aliases) == len(set(aliases)), "the command aliases are not unique: %s" % aliases)

check(len(nested) == 1 and nested[0].get("RelativeFilePath") == "Trelvix.exe"
      and isinstance(nested[0].get("PortableCommandAlias"), str) and nested[0]["PortableCommandAlias"],
      "the installer's NestedInstallerFiles are %r, not Trelvix.exe with a PortableCommandAlias" % nested)

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("the release: %s, sha256 %s, the same from two builds" % (zip_name, hashlib.sha256(zip_bytes).hexdigest()))
PY
