#!/usr/bin/env python3
"""Checks the release as a user gets it, from scripts/release.sh:
- it refuses, exiting non-zero, naming the setting and writing nothing: placeholder
  advertising sites unless told, loopback addresses in every form inet_addr reads, a site
  it cannot fetch from (a second word, a line break, a port outside 1-65535), an author's
  number or address that is not one, a manifest setting with a control character or a
  line break, a SOURCE_DATE_EPOCH outside 1980-2099, and an output or work folder that
  holds anything an earlier release did not write there (which stays as it was);
- it takes what is sound (private addresses, ports 1 and 65535, an address with
  characters CMake and the shell treat specially) with --check, writing nothing;
- run twice for this commit into two folders (placeholder sites allowed, the other
  settings given with characters YAML, CMake or the shell would misread), the second
  time over an earlier release, which it replaces, it gives the same bytes;
- the zip holds exactly Trelvix.exe and 使用说明.txt; Python's zipfile and Info-ZIP's
  unzip both find the guide under its Chinese name, UTF-8 with a byte-order mark and CR
  LF only, naming every line the details key copies (each label of
  inspector/details-labels.txt, and the words the lines say in place of a value) and the
  SHA-256 of Trelvix.exe with the way to check it on Windows; the exe is stamped with the
  commit's time, holds no build path and carries the settings it was given byte for byte;
- SHA256SUMS lists the zip only and `sha256sum --check` passes in the download folder;
  the manifests' InstallerSha256 is the zip's; each of the three winget manifests is
  valid by winget's JSON schemas 1.6.0 (scripts/testdata/winget-1.6.0) and by the
  rules winget applies beyond them, and has its fields, in winget's layout.
usage: check-release.py SOURCE_DIR WORK_DIR   (WORK_DIR is emptied first)
"""
import os
import sys

# Debian's own Python: python3-yaml and python3-jsonschema (scripts/setup.sh) are
# installed for it.
DEBIAN_PYTHON = "/usr/bin/python3"
if os.access(DEBIAN_PYTHON, os.X_OK) and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
    os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)

import fnmatch, glob, hashlib, json, re, shlex, shutil, stat, struct, subprocess, time, zipfile

import jsonschema
import yaml

if len(sys.argv) != 3:
    sys.exit("usage: check-release.py SOURCE_DIR WORK_DIR")
src = os.path.abspath(sys.argv[1])
work = os.path.realpath(sys.argv[2])


def fail(message):
    print("release check: %s" % message, file=sys.stderr)
    sys.exit(1)


def as_bytes(value):
    return value if isinstance(value, bytes) else value.encode("utf-8")


def shown(value):
    """A setting or a case as the messages show it: quoted where it holds anything odd."""
    if isinstance(value, bytes):
        try:
            value = value.decode("utf-8")
        except UnicodeDecodeError:
            return repr(value)
    return shlex.quote(value) if value.isprintable() else repr(value)


def run(command, what, **options):
    """Runs a command that must succeed, as the checks' own steps (a clone, a copy)."""
    if subprocess.run(command, **options).returncode != 0:
        fail("%s failed: %s" % (what, " ".join(command)))


def tail(path, count):
    with open(path, "rb") as f:
        lines = f.read().splitlines(keepends=True)
    sys.stderr.buffer.write(b"".join(lines[-count:]))
    sys.stderr.flush()


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
# Every setting of release.sh: unset, so that only what a case gives counts.
RELEASE_SETTINGS = (b"TRELVIX_PRIMARY_BANNER_SITE", b"TRELVIX_SECONDARY_BANNER_SITE",
                    b"TRELVIX_RELEASE_PLACEHOLDER_SITES", b"TRELVIX_RELEASE_URL", b"TRELVIX_PUBLISHER",
                    b"TRELVIX_PACKAGE_ID", b"TRELVIX_LICENSE", b"TRELVIX_AUTHOR_NUMBER", b"TRELVIX_AUTHOR_ADDRESS",
                    b"TRELVIX_RELEASE_DIR", b"TRELVIX_RELEASE_WORK")


def release_environment(*settings):
    """This environment without the release's settings, then the settings given (NAME=value,
    as text or bytes: a value may hold bytes no encoding reads), the later ones winning."""
    env = {k: v for k, v in os.environb.items() if k not in RELEASE_SETTINGS}
    for setting in settings:
        name, value = as_bytes(setting).split(b"=", 1)
        env[name] = value
    return env


def release_sh(*settings, checkout=None, check=False, log):
    """release.sh of checkout (this source tree unless given), its output into log; its status."""
    command = ["bash", os.path.join(checkout or src, "scripts", "release.sh")] + (["--check"] if check else [])
    with open(log, "wb") as out:
        return subprocess.run(command, env=release_environment(*settings), stdout=out, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL).returncode


def sha256_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def snapshot(path):
    """What a folder holds, names, kinds and contents, to see that a refusal left it as it was."""
    if os.path.isfile(path):
        return ("file", sha256_of(path))
    if not os.path.exists(path):
        return "(none)"
    kinds = {stat.S_IFREG: "f", stat.S_IFDIR: "d", stat.S_IFLNK: "l", stat.S_IFIFO: "p", stat.S_IFSOCK: "s",
             stat.S_IFCHR: "c", stat.S_IFBLK: "b"}
    entries, sums = [("d", ".")], []
    for folder, folders, files in os.walk(path):
        for name in folders + files:
            full = os.path.join(folder, name)
            mode = os.lstat(full).st_mode
            entries.append((kinds.get(stat.S_IFMT(mode), "?"), os.path.relpath(full, path)))
            if stat.S_ISREG(mode):
                sums.append((os.path.relpath(full, path), sha256_of(full)))
    return sorted(entries), sorted(sums)


def listing(folder, count=5):
    found = [folder]
    for parent, folders, files in os.walk(folder):
        found += [os.path.join(parent, name) for name in folders + files]
    return " ".join(found[:count])


# ---- refusals: nothing built, nothing written, nothing removed -------------------------
# Every case runs, and each one that goes wrong is told; the builds start only when all
# of them passed.
problems = 0


def problem(message):
    global problems
    print("release check: %s" % message, file=sys.stderr)
    problems += 1


def expect_refusal(case, words, *settings, checkout=None):
    """The folders are $work/refused/dist and $work/refused/work unless a case sets them; a
    folder a case prepared must be left exactly as it was, any other must not appear."""
    folder, log = os.path.join(work, "refused"), os.path.join(work, "refused.log")
    dist, release_work = os.path.join(folder, "dist"), os.path.join(folder, "work")
    for setting in settings:
        name, value = as_bytes(setting).split(b"=", 1)
        if name == b"TRELVIX_RELEASE_DIR":
            dist = os.fsdecode(value)
        elif name == b"TRELVIX_RELEASE_WORK":
            release_work = os.fsdecode(value)
    before_dist, before_work = snapshot(dist), snapshot(release_work)
    status = release_sh("TRELVIX_RELEASE_DIR=" + dist, "TRELVIX_RELEASE_WORK=" + release_work, *settings,
                        checkout=checkout, log=log)
    with open(log, "rb") as f:
        said_bytes = f.read()
    said = said_bytes.decode("utf-8", "replace").rstrip("\n")
    if status == 0:
        problem("%s: release.sh made a release instead of refusing" % case)
    elif snapshot(dist) != before_dist:
        problem("%s: the refusal changed %s; it said: %s" % (case, dist, said))
    elif snapshot(release_work) != before_work:
        problem("%s: the refusal changed %s; it said: %s" % (case, release_work, said))
    elif os.path.exists(folder):
        problem("%s: the refusal wrote %s" % (case, listing(folder)))
    elif b"Nothing was written." not in said_bytes:
        problem("%s: the refusal does not say that nothing was written; it said: %s" % (case, said))
    else:
        missing = [word for word in words.split() if as_bytes(word) not in said_bytes]
        if missing:
            problem("%s: the refusal does not name %s; it said: %s" % (case, missing[0], said))
        else:
            print("refused (%s)" % case, flush=True)
    shutil.rmtree(folder, ignore_errors=True)


def expect_accepted(case, *settings):
    """What release.sh --check accepts, writing nothing."""
    folder, log = os.path.join(work, "accepted"), os.path.join(work, "accepted.log")
    status = release_sh("TRELVIX_RELEASE_DIR=" + os.path.join(folder, "dist"),
                        "TRELVIX_RELEASE_WORK=" + os.path.join(folder, "work"), *settings, check=True, log=log)
    if status != 0:
        with open(log, "rb") as f:
            problem("%s: release.sh --check refused it: %s" % (case, f.read().decode("utf-8", "replace").rstrip("\n")))
    elif os.path.exists(folder):
        problem("%s: release.sh --check wrote %s" % (case, listing(folder)))
    else:
        print("accepted (%s)" % case, flush=True)
    shutil.rmtree(folder, ignore_errors=True)


real_sites = ("TRELVIX_PRIMARY_BANNER_SITE=http://ads.acme.cn", "TRELVIX_SECONDARY_BANNER_SITE=http://www.acme.cn")
allowed = ("TRELVIX_RELEASE_PLACEHOLDER_SITES=1",)

# The advertising sites.
expect_refusal("the build's placeholder sites",
               "TRELVIX_PRIMARY_BANNER_SITE TRELVIX_SECONDARY_BANNER_SITE TRELVIX_RELEASE_PLACEHOLDER_SITES=1")
expect_refusal("one site left at its placeholder",
               "TRELVIX_SECONDARY_BANNER_SITE=http://www.trelvix.example TRELVIX_RELEASE_PLACEHOLDER_SITES=1",
               "TRELVIX_PRIMARY_BANNER_SITE=http://192.0.2.1", "TRELVIX_RELEASE_PLACEHOLDER_SITES=0")
# A host name is the same in capitals: a reserved name so written is a placeholder too.
expect_refusal("a placeholder site in capitals", "TRELVIX_PRIMARY_BANNER_SITE=http://ADS.EXAMPLE.COM",
               "TRELVIX_PRIMARY_BANNER_SITE=http://ADS.EXAMPLE.COM", "TRELVIX_SECONDARY_BANNER_SITE=http://www.acme.cn")
expect_refusal("a loopback site", "TRELVIX_PRIMARY_BANNER_SITE=http://127.0.0.1:8080",
               "TRELVIX_PRIMARY_BANNER_SITE=http://127.0.0.1:8080", "TRELVIX_SECONDARY_BANNER_SITE=http://192.0.2.2")
# Every form of a loopback or the any address that Windows' inet_addr reads.
for host in ("0x7f000001", "2130706433", "127.1", "0177.0.0.1", "0", "0.0.0.0", "0x7F.0.0.1", "127.255.255.254"):
    expect_refusal("the loopback site http://%s" % host, "TRELVIX_SECONDARY_BANNER_SITE=http://%s" % host,
                   "TRELVIX_PRIMARY_BANNER_SITE=http://10.0.0.1", "TRELVIX_SECONDARY_BANNER_SITE=http://%s" % host)
expect_refusal("a site with a path, placeholders allowed", "TRELVIX_PRIMARY_BANNER_SITE",
               *allowed, "TRELVIX_PRIMARY_BANNER_SITE=http://ads.trelvix.example/list")
# Each setting is one word: a second site after a space, a line break, a tab.
for site in ("http://ads.acme.cn http://127.0.0.1", "http://ads.acme.cn\n", "http://ads.acme.cn\thttp://127.0.0.1",
             "http://ads.acme.cn ", "http://ads.acme.cn\r"):
    expect_refusal("the site %s" % shown(site), "TRELVIX_PRIMARY_BANNER_SITE",
                   "TRELVIX_PRIMARY_BANNER_SITE=" + site, "TRELVIX_SECONDARY_BANNER_SITE=http://www.acme.cn")
for port in ("0", "00", "65536", "99999"):
    expect_refusal("the port %s" % port, "TRELVIX_SECONDARY_BANNER_SITE 65535",
                   "TRELVIX_PRIMARY_BANNER_SITE=http://ads.acme.cn", "TRELVIX_SECONDARY_BANNER_SITE=http://www.acme.cn:" + port)
# Intranet sites are real deployments; 128.0.0.1 and 1.0.0.127 are no loopback.
expect_accepted("private and ordinary addresses, the ports' ends",
                "TRELVIX_PRIMARY_BANNER_SITE=http://10.1.2.3:1", "TRELVIX_SECONDARY_BANNER_SITE=http://192.168.100.7:65535")
expect_accepted("sites next to the loopback range",
                "TRELVIX_PRIMARY_BANNER_SITE=http://128.0.0.1", "TRELVIX_SECONDARY_BANNER_SITE=http://172.16.0.1:8080")
expect_accepted("sites by name",
                "TRELVIX_PRIMARY_BANNER_SITE=http://ads.acme.cn:8080", "TRELVIX_SECONDARY_BANNER_SITE=http://1.0.0.127")

# The shortcuts' comment: a number and an address, never code.
for number in ("12;34", '123"); exit(42); ("', "1234", "1234567890123", "１２３４５", "12345\n", "12345 ", "+12345"):
    expect_refusal("the author's number %s" % shown(number), "TRELVIX_AUTHOR_NUMBER",
                   *real_sites, "TRELVIX_AUTHOR_NUMBER=" + number)
long_local = "a" * 65
long_domain = "d" * 250
for address in ('a"b@acme.cn', 'x";int e=puts("hi");const char*y="@acme.cn', "me\\news@acme.cn", "a@b@acme.cn",
                "me@acme.cn\n", "me @acme.cn", long_local + "@acme.cn", long_local[1:] + "@" + long_domain[63:] + ".cn",
                "me@-acme.cn", "me@acme.cn.", "@acme.cn", "me@", "mé@acme.cn", "me@acme_x.cn"):
    expect_refusal("the author's address %s" % shown(address), "TRELVIX_AUTHOR_ADDRESS",
                   *real_sites, "TRELVIX_AUTHOR_ADDRESS=" + address)
expect_accepted("an address with characters CMake and the shell treat specially",
                *real_sites, "TRELVIX_AUTHOR_NUMBER=123456789012", "TRELVIX_AUTHOR_ADDRESS=a$b{c}#d&e'f@acme.cn")
expect_accepted("the longest parts",
                *real_sites, "TRELVIX_AUTHOR_NUMBER=12345", "TRELVIX_AUTHOR_ADDRESS=%s@%s.cn" % (long_local[1:], long_domain[64:]))

# The manifests' settings: no control character and no line break, which would change a
# manifest or make it unreadable.
# (LS, NEL and PS as their UTF-8 bytes, whatever the locale.)
for setting in (b"TRELVIX_PUBLISHER=Acme\nLtd", b"TRELVIX_LICENSE=MIT\n\n- extra: x",
                b"TRELVIX_PUBLISHER=Acme\x7f", b"TRELVIX_LICENSE=MIT\x1b[31m", b"TRELVIX_PUBLISHER=Acme\tLtd",
                b"TRELVIX_LICENSE=MIT\xe2\x80\xa8x", b"TRELVIX_PUBLISHER=Acme\xc2\x85Ltd",
                b"TRELVIX_PUBLISHER=Acme\xff", b"TRELVIX_PACKAGE_ID=Acme.Trel\xe2\x80\xa9vix",
                b"TRELVIX_PACKAGE_ID=Acme.Trel\x07vix", b"TRELVIX_RELEASE_URL=https://acme.cn/a\n"):
    expect_refusal(shown(setting), setting.split(b"=", 1)[0].decode(), *real_sites, setting)

# The time every file of the release carries.
for epoch in ("99999999999999999999", "4354819200", "4102444800", "315532799", "0", "-1", "1e9", "315532800 ",
              "315532800.5"):
    expect_refusal("SOURCE_DATE_EPOCH=%s" % shown(epoch), "SOURCE_DATE_EPOCH 315532800 4102444799",
                   *real_sites, "SOURCE_DATE_EPOCH=" + epoch)
# A commit made on a machine whose clock read 1979: its time is no time for the release.
old_clock = os.path.join(work, "old-clock")
run(["git", "clone", "-q", src, old_clock], "the clone of the commit")
run(["git", "-C", old_clock, "-c", "user.name=check", "-c", "user.email=check@acme.cn",
     "commit", "-q", "--amend", "--no-edit", "--allow-empty"], "the commit of 1979",
    env=dict(os.environ, GIT_COMMITTER_DATE="@315532799 +0000"))
expect_refusal("a commit of 1979", "SOURCE_DATE_EPOCH 315532799", *real_sites, "SOURCE_DATE_EPOCH=", checkout=old_clock)
shutil.rmtree(old_clock)
expect_accepted("the first time", *real_sites, "SOURCE_DATE_EPOCH=315532800")
expect_accepted("the last time", *real_sites, "SOURCE_DATE_EPOCH=4102444799")


# The folders: a user's folder that happens to hold a SHA256SUMS, one more file in an
# earlier release, and work folders with something of the user's in them.
def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


folders = os.path.join(work, "folders")
for folder in ("user/photos", "no-marker", "unlisted/manifests", "work-user", "work-deep/src"):
    os.makedirs(os.path.join(folders, folder))
write(os.path.join(folders, "user", "document.txt"), "my notes\n")
write(os.path.join(folders, "user", "photos", "cat.jpg"), "jpeg\n")
write(os.path.join(folders, "user", "SHA256SUMS"), "0000  something\n")
# A release made before the marker, and a marker that does not list everything.
for folder in ("no-marker", "unlisted"):
    write(os.path.join(folders, folder, "SHA256SUMS"), "sums\n")
    write(os.path.join(folders, folder, "Trelvix-1.0.0-win-x64.zip"), "zip\n")
write(os.path.join(folders, "unlisted", ".trelvix-release"), "# a marker\nf SHA256SUMS\nf Trelvix-1.0.0-win-x64.zip\n")
write(os.path.join(folders, "unlisted", "manifests", "notes.txt"), "mine\n")
write(os.path.join(folders, "a-file"), "a file\n")
write(os.path.join(folders, "work-user", ".trelvix-release-work"), "")
write(os.path.join(folders, "work-user", "document.txt"), "my notes\n")
write(os.path.join(folders, "work-deep", ".trelvix-release-work"), "# a marker\nd src\n")
write(os.path.join(folders, "work-deep", "src", "notes.txt"), "my notes\n")
expect_refusal("an output folder with a SHA256SUMS and the user's files",
               "TRELVIX_RELEASE_DIR %s/user" % folders, *real_sites, "TRELVIX_RELEASE_DIR=%s/user" % folders)
expect_refusal("an output folder without the marker", "TRELVIX_RELEASE_DIR .trelvix-release",
               *real_sites, "TRELVIX_RELEASE_DIR=%s/no-marker" % folders)
expect_refusal("an output folder holding more than its marker lists", "TRELVIX_RELEASE_DIR manifests/notes.txt",
               *real_sites, "TRELVIX_RELEASE_DIR=%s/unlisted" % folders)
expect_refusal("an output folder that is a file", "TRELVIX_RELEASE_DIR",
               *real_sites, "TRELVIX_RELEASE_DIR=%s/a-file" % folders)
expect_refusal("a work folder with the marker and the user's file", "TRELVIX_RELEASE_WORK document.txt",
               *real_sites, "TRELVIX_RELEASE_WORK=%s/work-user" % folders)
expect_refusal("a work folder with the user's file inside what it wrote", "TRELVIX_RELEASE_WORK src/notes.txt",
               *real_sites, "TRELVIX_RELEASE_WORK=%s/work-deep" % folders)

if problems:
    fail("%d of the refusals and acceptances above went wrong" % problems)

# ---- two releases of this commit, the second over an earlier release ---------------------
settings = (
    "TRELVIX_RELEASE_PLACEHOLDER_SITES=1",
    "TRELVIX_PRIMARY_BANNER_SITE=http://ads.trelvix.example:8081",
    "TRELVIX_SECONDARY_BANNER_SITE=http://www.trelvix.example:8082",
    "TRELVIX_AUTHOR_NUMBER=7654321",
    "TRELVIX_AUTHOR_ADDRESS=a$b{c}#d&e'f@acme.cn",
    "TRELVIX_PACKAGE_ID=ReleaseCheck.Trelvix.Portable",
    "TRELVIX_PUBLISHER=Release Check: O'Brien #1",
    "TRELVIX_LICENSE=Freeware # see: the guide",
    "TRELVIX_RELEASE_URL=https://downloads.trelvix.example/check/Trelvix.zip?from=check#top",
)


def release(name):
    log = os.path.join(work, name + ".log")
    print("release %s (log: %s)" % (name, log), flush=True)
    if release_sh(*settings, "TRELVIX_RELEASE_DIR=" + os.path.join(work, name, "dist"),
                  "TRELVIX_RELEASE_WORK=" + os.path.join(work, name, "work"), log=log) != 0:
        tail(log, 40)
        fail("release %s failed" % name)


def found_in(top, pattern):
    """Every file and folder below top whose name matches the pattern, deepest first."""
    found = []
    for folder, folders, files in os.walk(top, topdown=False):
        found += [os.path.join(folder, name) for name in folders + files if fnmatch.fnmatchcase(name, pattern)]
    return found


release("a")
# Release b goes over what looks like an earlier release of another version: release a's
# folders, its files and marker lines renamed from this version to 0.0.1. Release b must
# replace them whole, leaving nothing of 0.0.1.
with open(os.path.join(work, "a", "work", "src", "CMakeLists.txt"), encoding="utf-8") as f:
    version_match = re.search(r"^project\(Trelvix VERSION ([0-9.]+)[ )]", f.read(), re.M)
if not version_match:
    fail("no project(Trelvix VERSION ...) in %s" % os.path.join(work, "a", "work", "src", "CMakeLists.txt"))
version = version_match.group(1)
dist_b = os.path.join(work, "b", "dist")
os.makedirs(os.path.join(work, "b"))
run(["cp", "-R", os.path.join(work, "a", "dist"), dist_b], "the copy of release a's folder")
run(["cp", "-al", os.path.join(work, "a", "work"), os.path.join(work, "b", "work")], "the copy of release a's work")
for path in found_in(dist_b, "*%s*" % version):
    os.rename(path, os.path.join(os.path.dirname(path), re.sub(version, "0.0.1", os.path.basename(path), count=1)))
marker = os.path.join(dist_b, ".trelvix-release")
with open(marker, "rb") as f:
    marker_text = f.read()
with open(marker, "wb") as f:
    f.write(re.sub(version.encode(), b"0.0.1", marker_text))
if not found_in(dist_b, "*0.0.1*"):
    fail("no earlier release of 0.0.1 was made in %s" % dist_b)
release("b")
if found_in(dist_b, "*0.0.1*"):
    fail("release b left the earlier release's files: %s" % "\n".join(sorted(found_in(dist_b, "*0.0.1*"))))

# The build itself hands its settings to the compiler as data: values the release refuses,
# given to CMake directly, reach the settings object byte for byte, none of them as code.
settings_build = os.path.join(work, "settings-build")
hostile_number = "12;34"
hostile_address = 'x";int e=puts("hi");const char*y="\\news$(id)`id`@acme.cn'
hostile_site = 'http://ads.acme.cn" "http://127.0.0.1'
exported = os.path.join(work, "a", "work", "src")
settings_log = os.path.join(work, "settings-build.log")
with open(settings_log, "wb") as log:
    built = subprocess.run(
        ["cmake", "-S", exported, "-B", settings_build,
         "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(exported, "cmake", "mingw-w64-x86_64.cmake"),
         "-DCMAKE_BUILD_TYPE=Release", "-DTRELVIX_TESTS=OFF",
         "-DTRELVIX_LIBJPEG_DIR=" + os.path.join(src, "build", "third_party", "libjpeg"),
         "-DTRELVIX_AUTHOR_NUMBER=" + hostile_number, "-DTRELVIX_AUTHOR_ADDRESS=" + hostile_address,
         "-DTRELVIX_PRIMARY_BANNER_SITE=" + hostile_site], stdout=log, stderr=subprocess.STDOUT).returncode == 0 and \
        subprocess.run(["cmake", "--build", settings_build, "--target", "shipped_sites"],
                       stdout=log, stderr=subprocess.STDOUT).returncode == 0
if not built:
    tail(settings_log, 30)
    fail("the build of hostile settings failed")
settings_objects = sorted(path for path in found_in(settings_build, "BuildSettings.cpp.obj")
                          if fnmatch.fnmatchcase(path, "*shipped_sites*"))
if not settings_objects:
    fail("no settings object of shipped_sites in %s" % settings_build)
with open(settings_objects[0], "rb") as f:
    settings_object = f.read()
missing = [value for value in (hostile_number, hostile_address, hostile_site) if value.encode() + b"\0" not in settings_object]
if missing:
    print("the settings object does not hold %s, each a whole string" % missing, file=sys.stderr)
    fail("the build pasted a setting into code")
print("the build carried the settings %s, %s and %s as data" % (hostile_number, hostile_address, hostile_site), flush=True)

# The unpacking by Info-ZIP's unzip, in a UTF-8 locale as a user's shell has one.
zips = sorted(glob.glob(os.path.join(glob.escape(os.path.join(work, "a", "dist")), "Trelvix-*-win-x64.zip")))
if not zips:
    fail("no Trelvix-<version>-win-x64.zip in %s: %s" % (os.path.join(work, "a", "dist"),
                                                         " ".join(sorted(os.listdir(os.path.join(work, "a", "dist"))))))
if subprocess.run(["unzip", "-q", zips[0], "-d", os.path.join(work, "unzipped")],
                  env=dict(os.environ, LC_ALL="C.UTF-8")).returncode != 0:
    fail("unzip could not unpack %s" % zips[0])

# sha256sum reads the sums file itself, in the download folder as a user has it.
if subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=os.path.join(work, "a", "dist")).returncode != 0:
    fail("sha256sum --check fails on SHA256SUMS in the release folder")

# The exe: stamped with the commit's time, no path of the machine that built it.
if not os.environ.get("SOURCE_DATE_EPOCH"):
    os.environ["SOURCE_DATE_EPOCH"] = subprocess.run(["git", "-C", src, "log", "-1", "--format=%ct", "HEAD"],
                                                     capture_output=True, text=True, check=True).stdout.strip()
sys.stdout.flush()
if subprocess.run([os.path.join(src, "scripts", "check-reproducible.sh"), os.path.join(work, "unzipped", "Trelvix.exe"),
                   exported, os.path.join(work, "a", "work", "build")]).returncode != 0:
    fail("the released Trelvix.exe is not reproducible")

# ---- what the release holds ----------------------------------------------------------------
schema_dir = os.path.join(src, "scripts", "testdata", "winget-1.6.0")
settings = dict(s.split("=", 1) for s in settings)
src = exported  # the commit's tree, as the release built it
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
# Every line the details key copies, by its label as inspector/details-labels.txt lists
# them for the program (one a line, LF, as the build reads it), and the words those lines
# say in place of a value, as the code that writes them has them.
labels_file = os.path.join(src, "inspector", "details-labels.txt")
try:
    labels_text = read(labels_file).decode("utf-8")
except (OSError, UnicodeDecodeError) as e:
    labels_text = ""
    check(False, "%s cannot be read as UTF-8: %s" % (labels_file, e))
labels = labels_text[:-1].split("\n") if labels_text.endswith("\n") and "\r" not in labels_text else []
check(labels and all(labels), "%s is not one label a line, each ended by LF: %r" % (labels_file, labels_text[:200]))
check(len(labels) >= 22, "found only %d labels in %s" % (len(labels), labels_file))
details_files = ("WindowDetails.cpp", "WindowLocator.cpp", "AutomationLines.cpp")
details_code = "".join(read(os.path.join(src, "inspector", name)).decode("utf-8") for name in details_files)
for label in labels + sorted(set(re.findall(r'(\([^"()]+\))"', details_code))):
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
