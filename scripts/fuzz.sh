#!/usr/bin/env bash
# Runs libFuzzer targets of fuzz/ from the clang tree build/fuzz (configured
# and built when missing). Usage:
#   scripts/fuzz.sh [--time SECONDS | --runs N] [--parallel N] [--workers N]
#                   [--timeout SECONDS] [--build DIR] [TARGET... | all]
#   scripts/fuzz.sh --list
# --build DIR takes another fuzz tree for build/fuzz (configured when missing);
# the folders below are then under DIR.
# A long run keeps what it finds in build/fuzz/corpus/<target> (the seeds of
# fuzz/corpus/<target> are read, never written), crashes in
# build/fuzz/artifacts/<target>/ and its output in build/fuzz/logs/<target>.log.
# --parallel runs that many targets at once; --workers runs that many
# processes of each target on its one corpus folder (logs <target>.<n>.log),
# and the executions printed at the end are summed over them.
# --smoke (used by ctest) starts from the seeds alone in a fresh scratch folder.
# --timeout is how long one input may run (10 s); give more on a loaded machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/fuzz"
time_limit=""
runs=""
parallel=1
workers=1
input_timeout=10
smoke=0
targets=()

while (($#)); do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --time) time_limit=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    --timeout) input_timeout=$2; shift 2 ;;
    --smoke) smoke=1; shift ;;
    --list) ls "$here/fuzz/corpus"; exit 0 ;;
    -h|--help) sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
    all) targets+=($(ls "$here/fuzz/corpus")); shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
((${#targets[@]})) || { echo "name a target or 'all' (--list shows them)" >&2; exit 2; }
[[ -n "$time_limit" || -n "$runs" ]] || time_limit=60

if ((smoke == 0)); then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here} CCACHE_NOHASHDIR=1
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    "$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRELO_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  fi
  cmake --build "$build" -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")
fi

# Ten frames of an allocation's stack are enough to find where a bad block
# came from; the default thirty make every allocation several times dearer.
asan_given=${ASAN_OPTIONS:-}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:malloc_context_size=10}
# The print module's run allocates so much that recording even ten frames of
# each allocation costs a seventh of an execution; five still show the caller
# a report needs, and rerunning the saved input with more gives the rest.
asan_options() {
  if [[ -z "$asan_given" && "$1" == print_module_run ]]; then
    echo "${ASAN_OPTIONS/malloc_context_size=10/malloc_context_size=5}"
  else
    echo "$ASAN_OPTIONS"
  fi
}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LC_ALL=C.UTF-8

run_one() {
  local target=$1 seeds="$here/fuzz/corpus/$1" work max_len=4096
  # record_formats takes the 4 KiB too: a record is 500 characters, so that
  # holds several records and an overlong line; longer only repeats records.
  case "$target" in
    damaged_database) max_len=65536 ;;
    multi_file) max_len=16384 ;;
  esac
  local args=(-timeout=$input_timeout -rss_limit_mb=2048 -max_len=$max_len -print_final_stats=1)
  # The import's inputs light tens of thousands of features each, and the
  # entropic schedule's per-feature bookkeeping then takes about half of every
  # execution: the plain schedule runs the importer 1.8 times as often.
  # The field conversions likewise run a sixth more often with it and reach
  # as much in the same time, and the print module's run 1.2 times as often;
  # the record formats, the viewer and the data-file import ran fewer inputs
  # a second with it, for the same coverage.
  case "$target" in
    official_file|base_fields|print_module_run) args+=(-entropic=0) ;;
  esac
  # Workers of one target pick up each other's finds when they reread the
  # corpus folder; libFuzzer does it every second by default, and with tens
  # of thousands of files listing it then costs a sixth of every process.
  ((workers > 1)) && args+=(-reload=60)
  [[ -n "$runs" ]] && args+=(-runs="$runs")
  [[ -n "$time_limit" ]] && args+=(-max_total_time="$time_limit")
  if ((smoke)); then
    work="$build/fuzz-smoke/$target"
    rm -rf "$work" && mkdir -p "$work/corpus"
    ASAN_OPTIONS=$(asan_options "$target") \
      "$build/fuzz/fuzz_$target" "${args[@]}" -artifact_prefix="$work/" "$work/corpus" "$seeds"
  else
    work="$build"
    mkdir -p "$work/corpus/$target" "$work/artifacts/$target" "$work/logs"
    local logs=() pids=() w failed=0 executions=0 last
    for ((w = 1; w <= workers; w++)); do
      if ((workers > 1)); then logs+=("$work/logs/$target.$w.log"); else logs+=("$work/logs/$target.log"); fi
    done
    echo "fuzzing $target (log: ${logs[*]})"
    for log in "${logs[@]}"; do
      ASAN_OPTIONS=$(asan_options "$target") "$build/fuzz/fuzz_$target" "${args[@]}" \
        -artifact_prefix="$work/artifacts/$target/" "$work/corpus/$target" "$seeds" >"$log" 2>&1 &
      pids+=($!)
    done
    for w in "${pids[@]}"; do wait "$w" || failed=1; done
    # The last status line of each log ("#N DONE" after a clean end) counts
    # that process's executions.
    for log in "${logs[@]}"; do
      last=$(grep -oE '^#[0-9]+' "$log" | tail -1 || true)
      last=${last#\#}
      executions=$((executions + ${last:-0}))
      echo "$target: $(basename "$log"): $(grep -E '^#[0-9]+' "$log" | tail -1 || true)"
    done
    if ((failed)); then echo "$target: FAILED after $executions executions, see ${logs[*]}"; return 1; fi
    echo "$target: done, $executions executions in $workers process(es)"
  fi
}

status=0
if ((smoke || parallel <= 1)); then
  for target in "${targets[@]}"; do run_one "$target" || status=1; done
else
  running=0
  for target in "${targets[@]}"; do
    if ((running >= parallel)); then wait -n || status=1; running=$((running - 1)); fi
    run_one "$target" & running=$((running + 1))
  done
  while ((running > 0)); do wait -n || status=1; running=$((running - 1)); done
fi
exit $status
