#!/bin/sh
# Installs what Reelboard needs to build, run and test on Debian 12.
# Run as root (or through sudo).
set -eu

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config git ca-certificates \
  libvips-dev libvips-tools libglib2.0-dev libcurl4-openssl-dev \
  libcpp-httplib-dev \
  libgtest-dev googletest libbenchmark-dev \
  fonts-noto-cjk chromium nodejs npm \
  >/dev/null
