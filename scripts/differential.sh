#!/usr/bin/env bash
# Builds an earlier commit beside this tree, runs the driver of
# tools/differential on both with the same seed, and compares every output
# file byte for byte: the official files, the imported books (sqlite3 .dump),
# the findings with all their data, and the print module's support files and
# logs. Prints the count of returns and files compared and every difference
# (file, first differing line); exits 1 on any difference.
#
# Usage: scripts/differential.sh [--before COMMIT] [--returns N] [--seed S]
#                                [--file-every N] [--build DIR] [--keep DIR]
#   --before      the build before (default: the merge-base with main)
#   --returns     returns generated (default 1000)
#   --file-every  every n-th return is filed through the print module (default 10)
#   --build       this tree's Release build (default build/differential)
#   --keep        keep both sides' outputs there (before/ and after/)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

before="" returns=1000 seed=1 file_every=10 build="$here/build/differential" keep=""
while (($#)); do
  case "$1" in
    --before) before=$2; shift ;;
    --returns) returns=$2; shift ;;
    --seed) seed=$2; shift ;;
    --file-every) file_every=$2; shift ;;
    --build) build=$2; shift ;;
    --keep) keep=$2; shift ;;
    *) echo "differential.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
[[ -n "$before" ]] || before=$(git -C "$here" merge-base HEAD main)
before=$(git -C "$here" rev-parse --verify "$before^{commit}")
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

scratch=$(mktemp -d "${TMPDIR:-/tmp}/differential.XXXXXX")
worktree="$scratch/before"
cleanup() {
  if [[ -d "$worktree" ]]; then git -C "$here" worktree remove --force "$worktree" >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
  git -C "$here" worktree prune
}
trap cleanup EXIT

started=$SECONDS
echo "differential: the build before is $(git -C "$here" log -1 --format='%h %s' "$before")" >&2
git -C "$here" worktree add --detach "$worktree" "$before" >/dev/null 2>&1
# The driver is this tree's: an earlier commit may not have it.
if [[ ! -f "$worktree/tools/differential/return_outputs.cpp" ]]; then
  cp -r "$here/tools/differential" "$worktree/tools/"
fi

# build <source> <tree>: the driver and what it needs, in Release.
build_tree() {
  local source=$1 tree=$2
  [[ -f "$tree/CMakeCache.txt" ]] || "$source/scripts/setup.sh" "$tree" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake "$tree" >/dev/null  # sees a driver folder copied in after configuring
  cmake --build "$tree" -j"$jobs" --target return_outputs >"$scratch/build.$(basename "$tree").log" 2>&1 || {
    tail -n 40 "$scratch/build.$(basename "$tree").log" >&2
    echo "differential.sh: the build of $source failed" >&2
    exit 1
  }
}
echo "differential: building this tree in $build and the build before..." >&2
build_tree "$here" "$build"
build_tree "$worktree" "$worktree/build"
built=$SECONDS

# Both sides at once, each with its own scratch installation.
run_side() {
  local tree=$1 out=$2
  QT_QPA_PLATFORM=offscreen "$tree/tools/differential/return_outputs" --seed "$seed" --returns "$returns" \
    --file-every "$file_every" --out "$out" >"$out.summary" 2>"$out.stderr"
}
echo "differential: generating $returns returns (seed $seed) on both sides..." >&2
status=0
run_side "$worktree/build" "$scratch/before.out" & first=$!
run_side "$build" "$scratch/after.out" & second=$!
wait "$first" || status=1
wait "$second" || status=1
if ((status)); then
  tail -n 20 "$scratch"/*.stderr >&2
  echo "differential.sh: a driver failed" >&2
  exit 1
fi
ran=$SECONDS

# Every file of either side, compared; the first differing line of each.
differences=0 files=0
while IFS= read -r file; do
  files=$((files + 1))
  old="$scratch/before.out/$file" new="$scratch/after.out/$file"
  if [[ ! -f "$old" || ! -f "$new" ]]; then
    differences=$((differences + 1))
    echo "DIFFERENT $file: only $([[ -f "$old" ]] && echo before || echo after)"
    continue
  fi
  cmp -s "$old" "$new" && continue
  differences=$((differences + 1))
  line=$(cmp "$old" "$new" 2>/dev/null | sed -n 's/.*line \([0-9]*\).*/\1/p' || true)
  if [[ -z "$line" ]]; then line=$(($(wc -l <"$old") + 1)); fi
  echo "DIFFERENT $file, line $line:"
  echo "  before: $(sed -n "${line}p" "$old" | cut -c1-300 | cat -v)"
  echo "  after:  $(sed -n "${line}p" "$new" | cut -c1-300 | cat -v)"
done < <( (cd "$scratch/before.out" && find . -type f; cd "$scratch/after.out" && find . -type f) |
  sed 's|^\./||' | sort -u)

compared=$(find "$scratch/after.out" -maxdepth 1 -type d -name 'r*' | wc -l)
if [[ -n "$keep" ]]; then
  mkdir -p "$keep"
  rm -rf "$keep/before" "$keep/after"
  mv "$scratch/before.out" "$keep/before"
  mv "$scratch/after.out" "$keep/after"
fi
echo "before:  $(cat "$scratch/before.out.summary")"
echo "after:   $(cat "$scratch/after.out.summary")"
echo "compared $compared returns, $files files: $differences difference(s)" \
  "(build $((built - started)) s, run $((ran - built)) s, in all $((SECONDS - started)) s)"
((differences == 0))
