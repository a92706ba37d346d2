# What the machine's package sources name. Functions only.
#   debian_mirror   prints the address of the Debian archive the machine installs its own
#                   release from (deb822 files in /etc/apt/sources.list.d/*.sources, or
#                   one-line entries in /etc/apt/sources.list and sources.list.d/*.list);
#                   returns 1, printing nothing, when none is named

debian_mirror() {
  local codename etc=${APT_ETC:-/etc/apt} f
  codename=$(. /etc/os-release 2>/dev/null; echo "${VERSION_CODENAME:-bookworm}")
  # deb822: the URIs of a stanza whose Suites holds the release itself.
  for f in "$etc"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v release="$codename" '
      /^[[:space:]]*$/ { if (uri != "" && found) { print uri; exit } uri = ""; found = 0; next }
      /^URIs:/ { for (i = 2; i <= NF; i++) if ($i ~ /^(https?|ftp|file):/) { uri = $i; break } }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == release) found = 1 }
      END { if (uri != "" && found) print uri }' "$f" | head -n 1
  done | head -n 1 | grep . && return 0
  # One-line: deb [options] URI release components...
  for f in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE "s/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?((https?|ftp|file):[^[:space:]]+)[[:space:]]+$codename[[:space:]].*/\2/p" "$f"
  done | head -n 1 | grep .
}
