#!/usr/bin/env bash
# Fails when a tracked or new C++ file is not formatted as .clang-format says.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is missing; the format check is skipped." >&2
    exit 0
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' 2>/dev/null)
[[ ${#files[@]} -eq 0 ]] && exit 0
present=()
for file in "${files[@]}"; do
    [[ -f "$file" ]] && present+=("$file")
done
[[ ${#present[@]} -eq 0 ]] && exit 0
# One clang-format for all the files (a start of its own each took most of a minute); it names
# each file that it would change on its first such line.
report=$(clang-format --dry-run -Werror --ferror-limit=1 "${present[@]}" 2>&1) && status=0 || status=$?
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if [[ $status -ne 0 && ${#bad[@]} -eq 0 ]]; then
    # clang-format failed otherwise (a file it cannot read, a broken .clang-format).
    echo "$report" >&2
    exit 1
fi
if [[ ${#bad[@]} -gt 0 ]]; then
    echo "Not formatted (run clang-format -i on them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
