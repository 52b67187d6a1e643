#!/usr/bin/env bash
# Rebuilds every content file of res/ (settings, pictures and maps, fonts, language packs, sounds
# and music) from the sources in res-src/, checks the result and draws the contact sheet.
# Installs the Debian packages of tools/content/packages.txt that are missing (needs root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
python=/usr/bin/python3

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done < "$here/packages.txt"
if ((${#missing[@]})); then
    echo "make-all: installing ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cd "$root"
cp res-src/settings.ini res/settings.ini
"$python" "$here/art.py"
"$python" "$here/fonts.py"
for code in en de; do
    "$python" tools/lng pack "res-src/texts/$code.txt" "res/$code.lng"
done
"$python" "$here/sounds.py"
"$python" "$here/check.py" res
"$python" -B "$here/test_check.py"
"$python" "$here/sheet" res "$here/contact-sheet.png"
echo "make-all: done"
