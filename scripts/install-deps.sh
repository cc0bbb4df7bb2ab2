#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing
# and generates the locales the tests need. Quiet and quick when everything
# is present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The locales whose separators the tests run under as well.
for name in de_DE fr_FR; do
    locale -a 2>/dev/null | grep -qx "$name.utf8" && continue
    echo "Generating $name.UTF-8"
    $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
done
