#!/usr/bin/env bash
# search-seeds.sh on "other machines" for real: an OpenSSH server of the
# test's own on the loopback address (a free port, throw-away host and user
# keys in a scratch folder, only this user, only from 127.0.0.1), the
# installed Evolay as the remote program.
# 1. K seeds go out, one at a time; once the first is back the server is
#    killed with everything it started: the script fails and names the seeds
#    that did not finish (at least the last ones; the second may or may not
#    have been under way) and the machine they were on.
# 2. With the server up again, the same command runs only those: the folders
#    of the seeds that finished stay as they were, every seed's folder is
#    back, the ranking lists them all.
# Skipped (exit 77) without sshd, ssh, GNU parallel or rsync.
#
#   bash search_seeds_ssh_test.sh BUILD-FOLDER
set -uo pipefail
build=$(realpath "$1")
src=$(cd "$(dirname "$0")/.." && pwd)

for tool in /usr/sbin/sshd ssh ssh-keygen parallel rsync python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d /tmp/search-seeds-ssh.XXXXXX)
sshd_pid=""

# The server's processes: the listener and everything below it, frozen first
# so that none can start another, then killed.
kill_server() {
  [ -n "$sshd_pid" ] || return 0
  local pids=() new=("$sshd_pid") p
  while [ ${#new[@]} -gt 0 ]; do
    kill -STOP "${new[@]}" 2>/dev/null
    pids+=("${new[@]}")
    new=()
    for p in "${pids[@]}"; do
      for c in $(ps -o pid= --ppid "$p" 2>/dev/null); do
        [[ " ${pids[*]} " == *" $c "* ]] || new+=("$c")
      done
    done
  done
  kill -KILL "${pids[@]}" 2>/dev/null
  wait "$sshd_pid" 2>/dev/null
  sshd_pid=""
}
cleanup() {
  kill_server
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The installed program, as a machine of the cluster would have it.
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
evolay=$prefix/bin/Evolay

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
user=$(id -un)
ssh-keygen -q -t ed25519 -N '' -C search-seeds-test-host -f "$scratch/host_key"
ssh-keygen -q -t ed25519 -N '' -C search-seeds-test-user -f "$scratch/user_key"
echo "from=\"127.0.0.1\",restrict $(cat "$scratch/user_key.pub")" >"$scratch/authorized_keys"
echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$scratch/host_key.pub")" >"$scratch/known_hosts"
# A root run (CI) logs in as root: keys only. StrictModes would refuse keys in
# a folder under /tmp. The remote side keeps its state and parallel's files in
# the scratch folder too (SetEnv below).
cat >"$scratch/sshd_config" <<CONF
ListenAddress 127.0.0.1:$port
HostKey $scratch/host_key
PidFile none
AuthorizedKeysFile $scratch/authorized_keys
AllowUsers $user
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
AcceptEnv XDG_STATE_HOME PARALLEL_HOME
CONF
cat >"$scratch/ssh_config" <<CONF
Host cluster-node
  HostName 127.0.0.1
  Port $port
  User $user
  IdentityFile $scratch/user_key
  IdentitiesOnly yes
  UserKnownHostsFile $scratch/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
  SetEnv XDG_STATE_HOME=$scratch/remote-state PARALLEL_HOME=$scratch/remote-parallel
CONF
echo "1/ssh -F $scratch/ssh_config cluster-node" >"$scratch/machines.txt"

start_server() {
  # sshd run by root needs its privilege separation folder.
  [ "$(id -u)" != 0 ] || mkdir -p /run/sshd
  # At most ten minutes, also when the test itself is killed.
  timeout 600 /usr/sbin/sshd -D -f "$scratch/sshd_config" -E "$scratch/sshd.log" &
  sshd_pid=$!
  for _ in $(seq 50); do
    ssh -F "$scratch/ssh_config" cluster-node true 2>/dev/null && return 0
    sleep 0.2
  done
  cat "$scratch/sshd.log"
  echo "FAIL: the ssh server on 127.0.0.1:$port does not let the test in"
  exit 1
}
start_server

# The demo workspace as installed; each run makes and ranks one population
# (--generations 0), which with the transfers takes a second or more, while
# the test looks for the first seed's return every 0.05 s.
cp -r "$prefix/share/kana-workbench/demo" "$scratch/workspace"
k=4
export PARALLEL_HOME=$scratch/parallel-home
run_script() {
  bash "$src/scripts/search-seeds.sh" -k "$k" --no-solo --sshloginfile "$scratch/machines.txt" \
    --remote-dir "$scratch/remote" --evolay "$evolay" --out "$scratch/runs" \
    "$scratch/workspace" -- --generations 0
}

# 1. The machine drops out once the first seed is back.
run_script >"$scratch/first.out" 2>"$scratch/first.err" &
script_pid=$!
for _ in $(seq 600); do
  [ -f "$scratch/runs/seed-1/timing.txt" ] && grep -q $'^1\t' "$scratch/runs/jobs.log" && break
  kill -0 "$script_pid" 2>/dev/null || break
  sleep 0.05
done
kill_server
wait "$script_pid"
code=$?
[ "$code" = 1 ] || fail "the first call exits with $code, not 1"
# "search-seeds.sh: 3 of 4 seeds did not finish: 2 3 4"
lost=$(sed -n "s/^search-seeds.sh: [0-9]* of $k seeds did not finish: //p" "$scratch/first.err")
[[ " $lost " == *" $k "* ]] || fail "the first call does not name the unfinished seeds (\"$lost\")"
[[ " $lost " != *" 1 "* ]] || fail "the first call names seed 1, which came back"
for s in $lost; do
  grep -q "seed $s on ssh -F $scratch/ssh_config cluster-node: exit code 255" "$scratch/first.err" ||
    fail "the first call does not say where seed $s was lost"
done
kept=()
for s in $(seq "$k"); do
  [[ " $lost " == *" $s "* ]] && continue
  kept+=("$s")
  [ "$(awk '{ print $4 }' "$scratch/runs/seed-$s/timing.txt" 2>/dev/null)" = 0 ] ||
    fail "seed $s is neither finished nor named as unfinished"
  cp "$scratch/runs/seed-$s/timing.txt" "$scratch/timing-$s.txt"
done
if [ "$failures" -gt 0 ]; then
  echo "--- first call, standard output"; cat "$scratch/first.out"
  echo "--- first call, standard error"; cat "$scratch/first.err"
fi

# 2. The machine is back: the same command finishes the others.
start_server
run_script >"$scratch/second.out" 2>"$scratch/second.err"
code=$?
[ "$code" = 0 ] || fail "the second call exits with $code"
grep -q "${#kept[@]} of $k seeds finished before" "$scratch/second.out" ||
  fail "the second call does not say it goes on"
n_lost=$(wc -w <<<"$lost")
grep -q "^$n_lost runs (seeds $lost) with GNU parallel" "$scratch/second.out" ||
  fail "the second call does not run seeds $lost only"
for s in "${kept[@]}"; do
  cmp -s "$scratch/runs/seed-$s/timing.txt" "$scratch/timing-$s.txt" || fail "seed $s was run again"
done
for s in $(seq "$k"); do
  for f in timing.txt report.txt last.vy1 Evolay.log; do
    [ -s "$scratch/runs/seed-$s/$f" ] || fail "seed $s came back without $f"
  done
  [ "$(awk '{ print $4 }' "$scratch/runs/seed-$s/timing.txt" 2>/dev/null)" = 0 ] ||
    fail "seed $s did not finish"
  grep -q "seed-$s/last.vy1" "$scratch/second.out" || fail "the ranking does not list seed $s"
done
if [ "$failures" -gt 0 ]; then
  echo "--- second call, standard output"; cat "$scratch/second.out"
  echo "--- second call, standard error"; cat "$scratch/second.err"
  echo "--- sshd log"; cat "$scratch/sshd.log"
  echo "$failures checks failed"
  exit 1
fi
echo "--- what the first call said about the lost machine"
cat "$scratch/first.err"
echo "search-seeds.sh over ssh on 127.0.0.1:$port: $k seeds, one machine lost and resumed"
