#!/usr/bin/env bash
# The house style and a few fault-finding checks, run on what changed:
#   scripts/lint.sh [--all] [BASE]
# clang-format (.clang-format) checks the lines changed since BASE (default: where this branch left main; on main,
# the uncommitted changes), so old code is never reformatted for its own sake. clang-tidy (.clang-tidy) checks the
# C++ files changed since BASE, or every file of engine/, game/ and app/ with --all. Exit status 1 on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

all=0
base=""
for arg in "$@"; do
  case "$arg" in
    --all) all=1 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) base="$arg" ;;
  esac
done

need=()
command -v clang-format >/dev/null || need+=(clang-format)
command -v clang-tidy >/dev/null || need+=(clang-tidy)
command -v git >/dev/null || need+=(git)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

if [ -z "$base" ]; then
  base="$(git merge-base HEAD origin/main 2>/dev/null || git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)"
fi
status=0

echo "== clang-format: lines changed since $(git rev-parse --short "$base")"
format_diff="$(git clang-format --quiet --diff --extensions cpp,h "$base" -- engine game app tests bench tools || true)"
if [ -n "$format_diff" ] && [ "$format_diff" != "no modified files to format" ]; then
  echo "$format_diff"
  echo "clang-format: the lines above are not in the house style (git clang-format $base fixes them)"
  status=1
fi

if [ $all -eq 1 ]; then
  mapfile -t files < <(git ls-files 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp')
else
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp')
fi
echo "== clang-tidy: ${#files[@]} files"
if [ ${#files[@]} -gt 0 ]; then
  if [ ! -f build/release/compile_commands.json ]; then cmake --preset release >/dev/null; fi
  tidy_log="$(mktemp)"
  printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build/release --quiet >"$tidy_log" 2>/dev/null || true
  if grep -qE ': (warning|error):' "$tidy_log"; then
    grep -E -A 3 ': (warning|error):' "$tidy_log"
    echo "clang-tidy: $(grep -cE ': (warning|error):' "$tidy_log") findings"
    status=1
  fi
  rm -f "$tidy_log"
fi

[ $status -eq 0 ] && echo "lint: clean"
exit $status
