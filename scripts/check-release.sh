#!/usr/bin/env bash
# Checks the release as a user gets it, from scripts/release.sh:
# - it refuses placeholder advertising sites unless told, and a site it cannot fetch
#   from at all, exiting non-zero, naming what to set and writing nothing;
# - run twice for this commit into two folders (placeholder sites allowed, the other
#   settings given with characters YAML would misread unquoted), it gives the same bytes;
# - the zip holds exactly Trelvix.exe and 使用说明.txt; Python's zipfile and Info-ZIP's
#   unzip both find the guide under its Chinese name, UTF-8 with a byte-order mark and CR
#   LF only, naming every line the details key copies; the exe is stamped with the
#   commit's time, holds no build path and carries the sites it was given;
# - SHA256SUMS and the manifests' InstallerSha256 are the files' own, and each of the
#   three winget manifests has its fields, in winget's layout.
# usage: check-release.sh SOURCE_DIR WORK_DIR   (WORK_DIR is emptied first)
set -euo pipefail
src=$(cd "$1" && pwd)
work=$(realpath -m "$2")
# Debian's own Python: python3-yaml (scripts/setup.sh) is installed for it.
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
  -u TRELVIX_PACKAGE_ID -u TRELVIX_LICENSE -u TRELVIX_AUTHOR_NUMBER -u TRELVIX_AUTHOR_ADDRESS)

# ---- refusals: nothing built, nothing written ------------------------------------------
expect_refusal() {  # case "words the message must hold" [VARIABLE=value...]
  local case=$1 words=$2 word status
  shift 2
  local dir=$work/refused log=$work/refused.log
  set +e
  "${release_env[@]}" TRELVIX_RELEASE_DIR="$dir/dist" TRELVIX_RELEASE_WORK="$dir/work" "$@" \
    bash "$src/scripts/release.sh" >"$log" 2>&1
  status=$?
  set -e
  [ "$status" -ne 0 ] || fail "$case: release.sh made a release instead of refusing"
  [ ! -e "$dir" ] || fail "$case: the refusal wrote $(find "$dir" | head -n 5 | tr '\n' ' ')"
  for word in $words; do
    grep -qF -- "$word" "$log" || fail "$case: the refusal does not name $word; it said: $(cat "$log")"
  done
  echo "refused ($case)"
}
expect_refusal "the build's placeholder sites" \
  "TRELVIX_PRIMARY_BANNER_SITE TRELVIX_SECONDARY_BANNER_SITE TRELVIX_RELEASE_PLACEHOLDER_SITES=1"
expect_refusal "one site left at its placeholder" \
  "TRELVIX_SECONDARY_BANNER_SITE=http://www.trelvix.example TRELVIX_RELEASE_PLACEHOLDER_SITES=1" \
  TRELVIX_PRIMARY_BANNER_SITE=http://192.0.2.1 TRELVIX_RELEASE_PLACEHOLDER_SITES=0
expect_refusal "a loopback site" "TRELVIX_PRIMARY_BANNER_SITE=http://127.0.0.1:8080" \
  TRELVIX_PRIMARY_BANNER_SITE=http://127.0.0.1:8080 TRELVIX_SECONDARY_BANNER_SITE=http://192.0.2.2
expect_refusal "a site with a path, placeholders allowed" "TRELVIX_PRIMARY_BANNER_SITE" \
  TRELVIX_RELEASE_PLACEHOLDER_SITES=1 TRELVIX_PRIMARY_BANNER_SITE=http://ads.trelvix.example/list

# ---- two releases of this commit -------------------------------------------------------
settings=(
  TRELVIX_RELEASE_PLACEHOLDER_SITES=1
  TRELVIX_PRIMARY_BANNER_SITE=http://ads.trelvix.example:8081
  TRELVIX_SECONDARY_BANNER_SITE=http://www.trelvix.example:8082
  TRELVIX_AUTHOR_NUMBER=7654321
  TRELVIX_AUTHOR_ADDRESS=release-check@trelvix.example
  TRELVIX_PACKAGE_ID=ReleaseCheck.Trelvix.Portable
  "TRELVIX_PUBLISHER=Release Check: O'Brien #1"
  "TRELVIX_LICENSE=Freeware # see: the guide"
  "TRELVIX_RELEASE_URL=https://downloads.trelvix.example/check/Trelvix.zip?from=check#top"
)
for run in a b; do
  echo "release $run (log: $work/$run.log)"
  "${release_env[@]}" "${settings[@]}" TRELVIX_RELEASE_DIR="$work/$run/dist" \
    TRELVIX_RELEASE_WORK="$work/$run/work" bash "$src/scripts/release.sh" >"$work/$run.log" 2>&1 ||
    { tail -n 40 "$work/$run.log" >&2; fail "release $run failed"; }
done

# The unpacking by Info-ZIP's unzip, in a UTF-8 locale as a user's shell has one.
zip=$(find "$work/a/dist" -maxdepth 1 -name 'Trelvix-*-win-x64.zip')
[ -n "$zip" ] || fail "no Trelvix-<version>-win-x64.zip in $work/a/dist: $(ls "$work/a/dist")"
LC_ALL=C.UTF-8 unzip -q "$zip" -d "$work/unzipped" || fail "unzip could not unpack $zip"

# sha256sum reads the sums file itself: the zip beside the unpacked files.
cp "$work/a/dist/SHA256SUMS" "$zip" "$work/unzipped/"
(cd "$work/unzipped" && sha256sum --check --strict SHA256SUMS) || fail "sha256sum --check fails on SHA256SUMS"
rm "$work/unzipped/SHA256SUMS" "$work/unzipped/$(basename "$zip")"

# The exe: stamped with the commit's time, no path of the machine that built it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct HEAD)
fi
export SOURCE_DATE_EPOCH
"$src/scripts/check-reproducible.sh" "$work/unzipped/Trelvix.exe" "$work/a/work/src" "$work/a/work/build" ||
  fail "the released Trelvix.exe is not reproducible"

"$python" - "$work" "${settings[@]}" <<'PY'
import hashlib, os, re, struct, sys, time, zipfile
import yaml

work = sys.argv[1]
settings = dict(s.split("=", 1) for s in sys.argv[2:])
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
for words in ([version, "Ctrl+Alt+Insert", "Ctrl+Alt+Shift+Insert", "Host not found.",
               settings["TRELVIX_PRIMARY_BANNER_SITE"], settings["TRELVIX_SECONDARY_BANNER_SITE"]]):
    check(words in text, "the guide does not say %r" % words)
# Every line the details key copies, by its label in the code that writes it.
details_code = read(os.path.join(src, "inspector", "WindowDetails.cpp")).decode("utf-8")
labels = set(re.findall(r'L"([^"\\]+?): ', details_code)) | set(re.findall(r'(\([^"()]+\))"', details_code))
check(len(labels) >= 15, "found only %d labels in inspector/WindowDetails.cpp" % len(labels))
for label in sorted(labels):
    check(label in text, "the guide does not name the details line %r" % label)

# The settings reached the program.
for setting in ("TRELVIX_PRIMARY_BANNER_SITE", "TRELVIX_SECONDARY_BANNER_SITE", "TRELVIX_AUTHOR_NUMBER", "TRELVIX_AUTHOR_ADDRESS"):
    check(settings[setting].encode() in exe, "Trelvix.exe does not hold %s=%s" % (setting, settings[setting]))

# SHA256SUMS: the zip's and the exe's sums, in sha256sum's own format.
sums = read(os.path.join(dist_a, "SHA256SUMS")).decode()
expected_sums = "%s  %s\n%s  Trelvix.exe\n" % (hashlib.sha256(zip_bytes).hexdigest(), zip_name, hashlib.sha256(exe).hexdigest())
check(sums == expected_sums, "SHA256SUMS reads\n%s\nnot\n%s" % (sums, expected_sums))

# The manifests, in winget's layout for the identifier.
package_id = settings["TRELVIX_PACKAGE_ID"]
folder = os.path.join("manifests", package_id[0].lower(), *package_id.split("."), version)
expected_files = sorted(os.path.join(folder, package_id + suffix) for suffix in (".yaml", ".locale.zh-CN.yaml", ".installer.yaml"))
manifest_files = [f for f in files_under(dist_a) if f.startswith("manifests" + os.sep)]
check(manifest_files == expected_files, "the manifests are %s, not %s" % (manifest_files, expected_files))


def manifest(suffix):
    path = os.path.join(dist_a, folder, package_id + suffix)
    try:
        return yaml.safe_load(read(path).decode("utf-8")) or {}
    except (OSError, UnicodeDecodeError, yaml.YAMLError) as e:
        check(False, "%s does not parse: %s" % (path, e))
        return {}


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
check(len(nested) == 1 and nested[0].get("RelativeFilePath") == "Trelvix.exe"
      and isinstance(nested[0].get("PortableCommandAlias"), str) and nested[0]["PortableCommandAlias"],
      "the installer's NestedInstallerFiles are %r, not Trelvix.exe with a PortableCommandAlias" % nested)

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("the release: %s, sha256 %s, the same from two builds" % (zip_name, hashlib.sha256(zip_bytes).hexdigest()))
PY
