#!/usr/bin/env bash
# Installs the Debian packages of the lists given (tools/packages.txt when none is) that are
# missing, with one update. Quiet when none are.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$@")
((${#lists[@]})) || lists=("$here/packages.txt")
for list in "${lists[@]}"; do
    [[ -f "$list" ]] || { echo "$list: no such list" >&2; exit 2; }
done

missing=()
while read -r package; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done < <(cat "${lists[@]}")

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and I cannot install them (not root, no sudo): ${missing[*]}" >&2
    echo "Install them with apt-get as root, then run this again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
