#!/usr/bin/env bash
# Instructions a record of each step of a return (validation, calculation,
# official file, import, listing), counted by callgrind over the benchmark
# programs of a Release tree. Instruction counts repeat whatever else the
# machine does, so they tell two builds apart on a busy host.
#
# Usage: scripts/instructions.sh [--build DIR]   (default build/bench)
#
# Each benchmark brackets the work it times between two calls of one function
# (benchsupport::cpuSeconds, or the listing's own entry and the keeping of its
# file); callgrind dumps its counts at each call (--dump-before), so the
# parts between the two hold the step alone, with all its threads. Where the
# benchmark has two sizes, the step is run at both and the difference over
# the difference of records is its cost a record, without its fixed part; the
# validation and the calculation are single calls a record, read as the
# inclusive cost of the call over the records. The print module, a child
# process, is not followed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

build="$here/build/bench"
while (($#)); do
  case "$1" in
    --build) build=$2; shift ;;
    *) echo "instructions.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/instructions.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

program() {
  local found
  found=$(find "$build/bench" -type f -name "$1" -perm -u+x | head -n 1)
  [[ -n "$found" ]] || { echo "instructions.sh: $1 is not built in $build" >&2; exit 1; }
  echo "$found"
}

# profile <name> <program> <filter> <start> <end>: callgrind over one
# benchmark, dumping its counts at each call of the two markers; prints the
# parts of the run that hold the step: those after the first dump at the
# start marker, up to and with the first dump at the end marker after it.
profile() {
  local name=$1 exe filter=$3 start=$4 end=$5
  exe=$(program "$2")
  local options=("--dump-before=$start")
  [[ "$end" == "$start" ]] || options+=("--dump-before=$end")
  echo "  callgrind: $name" >&2
  QT_QPA_PLATFORM=offscreen timeout 600 valgrind --tool=callgrind --dump-instr=no \
    --callgrind-out-file="$scratch/$name.out" "${options[@]}" \
    "$exe" --benchmark_filter="$filter" >"$scratch/$name.log" 2>&1 || {
    tail -n 20 "$scratch/$name.log" >&2
    echo "instructions.sh: the run of $name failed" >&2
    exit 1
  }
  local i=1 begun=0 trigger parts=()
  while [[ -f "$scratch/$name.out.$i" ]]; do
    trigger=$(sed -n 's/^desc: Trigger: --dump-before=//p' "$scratch/$name.out.$i")
    if ((begun)); then
      parts+=("$scratch/$name.out.$i")
      [[ "$trigger" == "${end%\*}"* ]] && break
    elif [[ "$trigger" == "${start%\*}"* ]]; then
      begun=1
    fi
    i=$((i + 1))
  done
  ((${#parts[@]})) || { echo "instructions.sh: $name's run has no part between its markers" >&2; exit 1; }
  echo "${parts[*]}"
}

# total <parts>: the instructions of the parts.
total() {
  local part sum=0
  for part in $1; do sum=$((sum + $(sed -n 's/^summary: //p' "$part"))); done
  echo "$sum"
}

# inclusive <parts> <function>: the inclusive count of the function in the parts.
inclusive() {
  local part sum=0 count
  for part in $1; do
    count=$(callgrind_annotate --inclusive=yes --threshold=100 "$part" 2>/dev/null |
      grep -F "$2" | head -n 1 | awk '{gsub(",", "", $1); print $1}')
    sum=$((sum + ${count:-0}))
  done
  echo "$sum"
}

cpuSeconds='benchsupport::cpuSeconds()'
listing='listings::clsListadoFacturas::GenerarInforme(*'
kept='benchsupport::Installation::keep(*'

rules=$(profile validation bench_rules '^BM_ValidateRecords/20000(/|$)' "$cpuSeconds" "$cpuSeconds")
returns=$(profile official_1000 bench_returns '^BM_OfficialFile/1000(/|$)' "$cpuSeconds" "$cpuSeconds")
filing_small=$(profile official_2 bench_filing '^BM_FilingOnPaper/2(/|$)' "$cpuSeconds" "$cpuSeconds")
filing_large=$(profile official_50000 bench_filing '^BM_FilingOnPaper/50000(/|$)' "$cpuSeconds" "$cpuSeconds")
import_small=$(profile import_1000 bench_transfer '^BM_ImportOfficialFile/1000(/|$)' "$cpuSeconds" "$cpuSeconds")
import_large=$(profile import_100000 bench_transfer '^BM_ImportOfficialFile/100000(/|$)' "$cpuSeconds" "$cpuSeconds")
listing_small=$(profile listing_1000 bench_listings '^BM_ListingToFile/1000(/|$)' "$listing" "$kept")
listing_large=$(profile listing_100000 bench_listings '^BM_ListingToFile/100000(/|$)' "$listing" "$kept")

validation=$(inclusive "$rules" 'rules::clsGestorValidar340::booValidarFactura(')
calc_small=$(inclusive "$import_small" 'books::clsFactura::booCalcular(')
calc_large=$(inclusive "$import_large" 'books::clsFactura::booCalcular(')

# row <step> <how> <records small> <count small> [<records large> <count large>]
row() {
  python3 - "$@" <<'PYTHON'
import sys
step, how, n1, c1 = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4] or 0)
if len(sys.argv) > 5:
    n2, c2 = int(sys.argv[5]), int(sys.argv[6] or 0)
    per = (c2 - c1) / (n2 - n1)
    counts = f"{c1:,} at {n1:,}; {c2:,} at {n2:,}"
else:
    per = c1 / n1
    counts = f"{c1:,} at {n1:,}"
print(f"| {step} | {per:,.0f} | {how} | {counts} |")
PYTHON
}

echo "| Step | Instructions a record | How | Counts (records) |"
echo "|---|---:|---|---|"
row "Validation" "bench_rules: the engine's call, inclusive, over the records" 20000 "$validation"
row "Calculation" "bench_transfer: clsFactura::booCalcular in the import, inclusive, two sizes" \
  1000 "$calc_small" 100000 "$calc_large"
row "Official file" "bench_filing: the generation, two sizes (invoice records)" \
  1 "$(total "$filing_small")" 49999 "$(total "$filing_large")"
row "Official file" "bench_returns: the generation over its records, fixed part included" \
  1000 "$(total "$returns")"
row "Import" "bench_transfer: the import, two sizes" \
  1000 "$(total "$import_small")" 100000 "$(total "$import_large")"
row "Listing" "bench_listings: the listing to its file, two sizes" \
  1000 "$(total "$listing_small")" 100000 "$(total "$listing_large")"
