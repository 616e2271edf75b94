#!/usr/bin/env bash
# Installs what the build and the tests need: Debian packages, then the
# interface's npm packages. Safe to run again; it only installs what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake pkg-config git python3
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  rapidjson-dev libsodium-dev zlib1g-dev libarchive-dev libbrotli-dev
  libcurl4-openssl-dev libasio-dev libboost-dev libssl-dev libnotify-dev
  libicu-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth dbus dbus-user-session minisign openssl x11-utils imagemagick xdotool
  python3-dbus python3-gi
  fonts-noto-core fonts-noto-cjk chromium
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-rus tesseract-ocr-ara tesseract-ocr-heb
  qpdf poppler-utils rsync postgresql libpq-dev
  nodejs npm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# A machine that already has node from elsewhere keeps it.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ -f /.flatpak-info ]]; then
  echo "a stray /.flatpak-info makes WebKitGTK believe it runs in a sandbox; remove it first" >&2
  exit 1
fi

# npm ci is slow; skip it while the lock file is unchanged since the last install.
install_npm() {
  local dir=$1
  [[ -f $dir/package-lock.json ]] || return 0
  local stamp=$dir/node_modules/.tallora-lock
  if [[ -f $stamp ]] && cmp -s "$dir/package-lock.json" "$stamp"; then return 0; fi
  (cd "$dir" && npm ci --no-audit --no-fund)
  cp "$dir/package-lock.json" "$stamp"
}
install_npm "$here/web"
