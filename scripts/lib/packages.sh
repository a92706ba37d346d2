# Debian packages the scripts need. Functions only; a failure is said on stderr and
# returned. Needs root when anything is missing.
#   packages_install PACKAGE...   installs those of the packages that are not installed

packages_install() {  # package...
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get update -q || ! apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    echo "setup: could not install ${missing[*]}" >&2
    return 1
  fi
}
