#!/usr/bin/env bash
# Runs every benchmark that has a goal against its baseline and prints the
# README's table of speed figures: our time divided by the baseline's, the
# median and range of several rounds, on all CPUs and on two (taskset).
#
#   scripts/bench.sh               the Release tree build/bench (configured and built when needed), 5 rounds
#   scripts/bench.sh --rounds 9    more rounds
#   scripts/bench.sh --quick       small sizes and one round, on the benchmarks of build/test
#   scripts/bench.sh --build DIR   the benchmarks of another tree, as they are (not rebuilt)
#   scripts/bench.sh --two 2,3     the two CPUs to pin to (default: the first two this process may use)
#
# Each benchmark program runs the rounds of one path and of its baseline in
# one process, interleaved in random order, so that both meet the same machine.
# Exits 1 when a path's median on all CPUs or on two is above its goal (each
# such path named on standard error) or a path has no figures; a quick run's
# sizes are too small to judge a goal by, so it only checks that every path runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

rounds=5
quick=0
build=""
# The first two CPUs this process may run on: 0,1 on most machines.
two=$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:2])))')
while (($#)); do
  case "$1" in
    --quick) quick=1; rounds=1 ;;
    --rounds) rounds=$2; shift ;;
    --build) build=$2; shift ;;
    --two) two=$2; shift ;;
    -h|--help) sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

# The paths with a goal. Fields: path shown | program | ours | baseline |
# the baseline in words | full size | quick size | goal (our time divided by
# the baseline's, at most). Sized benchmarks take the size as their argument,
# the import wizard's from the environment. A baseline of "ratio" takes the
# program's own ratio counter: a filing is divided by the official file's
# generation of the same return, made in the same run.
paths=(
  "Validation engine|bench_rules|BM_ValidateRecords|BM_ReadRawSqlite|a raw read of the rows|1000000|20000|1.67"
  "Official file|bench_returns|BM_OfficialFile|BM_RawRead|a raw read of the rows, each column by its stored type|1000000|1000|2.0"
  "Import of an official file|bench_transfer|BM_ImportOfficialFile|BM_RawSqliteInsert|a raw insert of the rows held in memory|1000000|1000|2.0"
  "Import of an official file|bench_transfer|BM_ImportOfficialFile|BM_RawSqliteInsert|a raw insert of the rows held in memory|4000000||2.0"
  "Listing to a file|bench_listings|BM_ListingToFile|BM_RawReadAndFormatToFile|a raw read formatted with std::to_chars into a buffer|1000000|1000|2.0"
  "Filing on paper|bench_filing|BM_FilingOnPaper|ratio|the official file's generation|50000|2|3.0"
  "Filing online|bench_filing|BM_FilingOnline|ratio|the official file's generation|50000|2|3.0"
  "Filing on paper|bench_filing|BM_FilingOnPaper|ratio|the official file's generation|1000000||4.0"
  "Books window's generation|bench_books_window|BM_GenerationThroughWindow|BM_Generation|the generation alone|1000000|1000|1.2"
  "Import wizard, reading|bench_importer|ReadThroughWizard|ReadAndCheck/-1|its reader alone|1000000|1000|1.5"
  "Import wizard, storing|bench_importer|StoreThroughWizard|Store|the storing alone|1000000|1000|1.5"
)

if [[ -z "$build" ]]; then
  if ((quick)); then
    build="$here/build/test"
  else
    build="$here/build/bench"
    [[ -f "$build/CMakeCache.txt" ]] || "$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release
  fi
  mapfile -t targets < <(printf '%s\n' "${paths[@]}" | cut -d'|' -f2 | sort -u)
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >&2
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

program_path() {
  find "$build/bench" -type f -name "$1" -perm -u+x | head -n 1
}

# run <label> [prefix...]: the rounds of every path, one JSON file each, and
# a line of the manifest the table is made from.
run() {
  local label=$1; shift
  local i=0 entry name program ours base words full small goal size key_ours key_base exe filter
  for entry in "${paths[@]}"; do
    IFS='|' read -r name program ours base words full small goal <<<"$entry"
    i=$((i + 1))
    size=$full
    if ((quick)); then size=$small; fi
    [[ -n "$size" ]] || continue
    key_ours=$ours
    key_base=$base
    if [[ "$program" != bench_importer ]]; then
      key_ours="$ours/$size"
      [[ "$base" == ratio ]] || key_base="$base/$size"
    fi
    exe=$(program_path "$program")
    [[ -n "$exe" ]] || { echo "bench.sh: $program is not built in $build" >&2; exit 1; }
    echo "  $label CPUs: $name, $size records" >&2
    if [[ "$base" == ratio ]]; then filter="^($key_ours)(/|\$)"; else filter="^($key_ours|$key_base)(/|\$)"; fi
    OSTRELO_BENCH_RECORDS=$size "$@" "$exe" \
      --benchmark_filter="$filter" \
      --benchmark_repetitions="$rounds" \
      --benchmark_enable_random_interleaving=true \
      --benchmark_out_format=json --benchmark_out="$results/$label.$i.json" >/dev/null
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' \
      "$label" "$i" "$name" "$size" "$goal" "$words" "$key_ours" "$key_base" >>"$results/manifest"
  done
}

echo "Running the benchmarks of $build, $rounds round(s)..." >&2
run all
run two taskset -c "$two"

python3 - "$results" "$rounds" "$quick" "$two" <<'PYTHON'
import collections, datetime, json, os, statistics, sys
folder, rounds, quick, two = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", sys.argv[4]

def key(run_name):
    # "BM_OfficialFile/1000000/iterations:1" is "BM_OfficialFile/1000000".
    return "/".join(p for p in run_name.split("/") if ":" not in p and p != "manual_time")

def ratios(label, i, ours, base):
    with open(os.path.join(folder, f"{label}.{i}.json")) as f:
        rows = [b for b in json.load(f)["benchmarks"] if b.get("run_type") == "iteration"]
    if any(b.get("error_occurred") for b in rows):
        sys.exit(f"bench.sh: a run of {ours} failed: " + "; ".join(b.get("error_message", "") for b in rows))
    if base == "ratio":
        return [b["ratio"] for b in rows if key(b["run_name"]) == ours]
    mine = {b.get("repetition_index", 0): b["real_time"] for b in rows if key(b["run_name"]) == ours}
    theirs = {b.get("repetition_index", 0): b["real_time"] for b in rows if key(b["run_name"]) == base}
    return [mine[k] / theirs[k] for k in sorted(mine) if theirs.get(k)]

def cell(values):
    if not values:
        return "—"
    med = statistics.median(values)
    return f"{med:.2f}" if len(values) == 1 else f"{med:.2f} ({min(values):.2f}–{max(values):.2f})"

table = collections.OrderedDict()
with open(os.path.join(folder, "manifest")) as f:
    for line in f:
        label, i, name, size, goal, words, ours, base = line.rstrip("\n").split("\t")
        row = table.setdefault(i, {"name": name, "size": size, "goal": goal, "words": words})
        row[label] = ratios(label, i, ours, base)

cpu = "unknown CPU"
try:
    with open("/proc/cpuinfo") as f:
        cpu = next(l.split(":", 1)[1].strip() for l in f if l.startswith("model name"))
except (OSError, StopIteration):
    pass
print(f"{datetime.date.today().isoformat()}, {os.cpu_count()} CPUs ({cpu}); median (range) of "
      f"{rounds} interleaved round{'' if rounds == 1 else 's'}{', small sizes' if quick else ''}; "
      f"two CPUs: taskset -c {two}.")
print()
print("| Path | Records | Goal: our time ÷ the baseline's | All CPUs | Two CPUs | Met |")
print("|---|--:|---|--:|--:|---|")
missing, missed = [], []
for row in table.values():
    every, pair = row.get("all", []), row.get("two", [])
    where = f"{row['name']}, {int(row['size']):,} records"
    if not every or not pair:
        missing.append(where)
    limit = float(row["goal"])
    over = [f"{label} {statistics.median(v):.2f}" for label, v in (("all CPUs", every), ("two CPUs", pair))
            if v and statistics.median(v) > limit]
    if quick:
        met = "not judged"
    elif not every or not pair:
        met = "no figures"
    elif over:
        met = "no"
        missed.append(f"{where}: {', '.join(over)} against at most {row['goal']}")
    else:
        met = "yes"
    print(f"| {row['name']} | {int(row['size']):,} | at most {row['goal']} × {row['words']} "
          f"| {cell(every)} | {cell(pair)} | {met} |")
sys.stdout.flush()
for where in missing:
    print(f"bench.sh: no figures for {where}", file=sys.stderr)
for where in missed:
    print(f"bench.sh: goal not met: {where}", file=sys.stderr)
sys.exit(1 if missing or missed else 0)
PYTHON
