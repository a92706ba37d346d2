#!/usr/bin/env bash
# Writes the manifests of the release for the Windows package manager (winget), schema
# 1.6.0, in the layout of its community repository:
#   OUT_DIR/manifests/<first letter of ID, lower case>/<ID's parts as folders>/<VERSION>/
#     <ID>.yaml                  the version file
#     <ID>.locale.zh-CN.yaml     the default locale, Simplified Chinese as the program
#     <ID>.installer.yaml        the zip, holding the portable Trelvix.exe
# The settings are checked by scripts/release.sh before anything is built; text values
# are written single-quoted, so that a publisher's or a licence's ": " or "#" stays text.
# usage: winget-manifests.sh OUT_DIR ID VERSION PUBLISHER LICENSE ZIP_URL ZIP_SHA256 RELEASE_DATE
set -euo pipefail
if [ $# -ne 8 ]; then
  sed -n 's/^# usage: //p' "$0" >&2
  exit 2
fi
out=$1 id=$2 version=$3 publisher=$4 license=$5 url=$6 sha256=$7 release_date=$8
manifest_version=1.6.0

quoted() {  # a YAML single-quoted scalar: the only escape is '' for '
  printf "'%s'" "${1//\'/\'\'}"
}

first=${id:0:1}
dir="$out/manifests/${first,,}/${id//.//}/$version"
mkdir -p "$dir"

cat > "$dir/$id.yaml" <<EOF
# yaml-language-server: \$schema=https://aka.ms/winget-manifest.version.$manifest_version.schema.json

PackageIdentifier: $(quoted "$id")
PackageVersion: $(quoted "$version")
DefaultLocale: zh-CN
ManifestType: version
ManifestVersion: $manifest_version
EOF

cat > "$dir/$id.locale.zh-CN.yaml" <<EOF
# yaml-language-server: \$schema=https://aka.ms/winget-manifest.defaultLocale.$manifest_version.schema.json

PackageIdentifier: $(quoted "$id")
PackageVersion: $(quoted "$version")
PackageLocale: zh-CN
Publisher: $(quoted "$publisher")
PackageName: Trelvix
License: $(quoted "$license")
ShortDescription: '查看其他程序窗口的句柄、类名和文字，并可复制详细信息的小工具'
Description: '打开句柄追踪后，鼠标停在任意窗口上，旁边的叠加窗口就列出该窗口的句柄、类名、各级父窗口的类名和文字；Ctrl+Alt+Insert 复制这些内容，Ctrl+Alt+Shift+Insert 复制进程、位置、样式、颜色和可访问元素等详细信息。每次启动会在桌面和“开始”菜单写入快捷方式。'
Moniker: trelvix
ManifestType: defaultLocale
ManifestVersion: $manifest_version
EOF

# The hash in upper case, as winget's own tools write it.
cat > "$dir/$id.installer.yaml" <<EOF
# yaml-language-server: \$schema=https://aka.ms/winget-manifest.installer.$manifest_version.schema.json

PackageIdentifier: $(quoted "$id")
PackageVersion: $(quoted "$version")
ReleaseDate: $(quoted "$release_date")
Installers:
- Architecture: x64
  InstallerType: zip
  NestedInstallerType: portable
  NestedInstallerFiles:
  - RelativeFilePath: Trelvix.exe
    PortableCommandAlias: trelvix
  InstallerUrl: $(quoted "$url")
  InstallerSha256: $(quoted "${sha256^^}")
ManifestType: installer
ManifestVersion: $manifest_version
EOF
