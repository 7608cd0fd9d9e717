#!/usr/bin/env bash
# Fails when a tracked C or C++ source differs from what clang-format 14 makes
# of it under the project's .clang-format, and names the files. Other
# versions lay some constructs out differently, so they are refused.
set -uo pipefail
root=${1:?usage: check_format.sh SOURCE_ROOT}
cd "$root" || exit 2
format=$(command -v clang-format-14 || command -v clang-format) || { echo "clang-format is not installed"; exit 1; }
version=$("$format" --version | sed -E 's/.*version ([0-9]+).*/\1/')
[ "$version" = 14 ] || { echo "the layout is checked with clang-format 14 ($format is $version)"; exit 1; }
if [ -d .git ] || [ -f .git ]; then
  mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h' '*.hpp')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print)
fi
# One clang-format per batch of files; its warnings name each file that differs.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" "$format" --dry-run --Werror 2>&1 |
  sed -n -E 's/^([^:]+):[0-9]+:[0-9]+: (error|warning): code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not laid out by clang-format (run clang-format -i on them):\n'; printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "${#files[@]} sources follow .clang-format"
