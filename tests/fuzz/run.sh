#!/usr/bin/env bash
# Runs every fuzz target built under BUILD/fuzz for SECONDS each (libFuzzer, ASan, UBSan), with what the
# earlier runs found as their starting corpus and the inputs in tests/fuzz/seeds/NAME as seeds. Fails when
# any target finds a crash, a leak, undefined behaviour or a hang; the input is kept under BUILD/findings.
#   bash tests/fuzz/run.sh build-fuzz 60
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)

shopt -s nullglob
targets=("$build"/fuzz/*_fuzz)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build/fuzz" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp}

found=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  dirs=("$corpus")
  if [ -d "$here/seeds/$name" ]; then dirs+=("$here/seeds/$name"); fi
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$findings/" "${dirs[@]}" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 | tr -dc '0-9')
    echo "fuzz: $name: no finding in ${seconds}s (${runs:-?} runs)"
  else
    found=1
    echo "fuzz: $name: FINDING, input kept in $findings (log: $log)"
    grep -A30 'ERROR:\|runtime error\|SUMMARY' "$log" | head -60 || tail -40 "$log"
  fi
done
if [ "$found" -ne 0 ]; then
  echo "fuzz: findings above"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no finding"
