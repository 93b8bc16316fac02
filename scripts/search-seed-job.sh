#!/usr/bin/env bash
# One search of scripts/search-seeds.sh, run by GNU parallel on this or another
# machine, in the job's working folder, which holds workspace.tar (the
# workspace's files). Unpacks the workspace into DIR (so that the end files,
# the snapshots and the log of this run never meet another run's), runs
# Evolay's batch mode there quietly, and writes DIR/timing.txt: start and end
# (seconds since the epoch), the generations completed (improve phases
# started after the first, counted in Evolay.log) and Evolay's exit code.
#
#   bash search-seed-job.sh DIR EVOLAY SEED [EVOLAY-ARGUMENTS...]
set -euo pipefail
dir=$1
evolay=$2
seed=$3
shift 3

rm -rf "$dir"
mkdir -p "$dir"
tar -C "$dir" -xf workspace.tar
cd "$dir"
start=$(date +%s.%N)
code=0
"$evolay" --batch --quiet --seed "$seed" --snapshot-dir snapshots --save last.vy1 "$@" \
  >report.txt 2>errors.txt || code=$?
end=$(date +%s.%N)
generations=$(grep -c -E ' Year [1-9][0-9]* --------' Evolay.log || true)
echo "$start $end $generations $code" >timing.txt
exit "$code"
