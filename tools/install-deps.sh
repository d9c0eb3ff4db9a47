#!/bin/sh
# Installs what Reelboard needs to build, run and test on Debian 12.
# Run it as root, or as a user who may use sudo: it asks sudo for itself
# then. (The browser test's driver comes with the build; see tests/.)
set -eu

if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: run this as root (sudo is not installed)" >&2
    exit 1
  fi
  exec sudo "$0" "$@"
fi

packages="build-essential cmake ninja-build pkg-config git ca-certificates
  libvips-dev libvips-tools libglib2.0-dev libcurl4-openssl-dev
  libcpp-httplib-dev libgtest-dev googletest libbenchmark-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver xvfb
  fonts-noto-cjk chromium"
# The browser tests need Node.js with npm; a machine that has them from
# elsewhere keeps its own, which Debian's npm package would conflict with.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages="$packages nodejs npm"
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $packages >/dev/null
