#!/usr/bin/env bash
# A real test of the Slurm recipe of examples/sweeps: starts a single-node Slurm (munged,
# slurmctld, slurmd) configured in a temporary folder and listening on the loopback address only,
# submits the shipped job array (submit.sh) for its 20 cases, waits for the job that joins the
# summaries, and checks the joined table against the same cases run one by one. Stops the daemons
# it started and removes the folder on every exit.
#   scripts/test-cluster.sh [BUILD_DIR]      (default: build, built first), as root
# GRAVITAS_CLUSTER_KEEP=1 keeps the folder with the configuration, the logs and the results.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# slurmd starts each job as the user who submitted it.
[ "$(id -u)" -eq 0 ] || gravitas_fail "test-cluster: slurmd needs root; run this as root"
source scripts/sweep-check.sh
# The daemons and clients of a one-node cluster, on top of the test packages.
GRAVITAS_CLUSTER_PACKAGES=(munge slurmctld slurmd slurm-client)
ensure_packages "${GRAVITAS_BUILD_PACKAGES[@]}" "${GRAVITAS_CLUSTER_PACKAGES[@]}"

build=${1:-build}
if [ $# -eq 0 ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target gravitas-run
fi
run=$(cd "$build/tools" && pwd)/gravitas-run
[ -x "$run" ] || gravitas_fail "no $run"
source_dir=$PWD
started=$SECONDS

work=$(mktemp -d /tmp/gravitas-cluster-XXXXXX)
chmod 755 "$work"
pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ "${GRAVITAS_CLUSTER_KEEP:-}" ]; then
        echo "test-cluster: kept $work"
    else
        rm -rf "$work"
    fi
}
trap stop EXIT
fail() {
    local log
    for log in "$work"/*.log; do
        echo "--- $log" >&2
        tail -n 20 "$log" >&2
    done
    gravitas_fail "test-cluster: $*"
}

# A free port of the loopback address.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

user=$(id -un)
mkdir -p "$work/state" "$work/spool" "$work/munge"
chmod 700 "$work/munge"
dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$work/munge/munge.key"
socket=$work/munge/munge.socket
# --force: the key and socket lie in a folder of our own, not in /etc and /run.
munged --foreground --force --key-file="$work/munge/munge.key" --socket="$socket" \
    --pid-file="$work/munge/munged.pid" --seed-file="$work/munge/munge.seed" \
    --log-file="$work/munged.log" >"$work/munged.out.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    sleep 0.1
done
[ -S "$socket" ] || fail "munged did not start"

ctld_port=$(free_port)
slurmd_port=$(free_port)
cpus=$(nproc)
export SLURM_CONF=$work/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=gravitas-test
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=$user
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
MaxArraySize=1001
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF

slurmctld -D -i -f "$SLURM_CONF" >"$work/slurmctld.out.log" 2>&1 &
pids+=($!)
slurmd -D -N localhost -f "$SLURM_CONF" >"$work/slurmd.out.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
    state=$(sinfo -h -n localhost -o %T 2>/dev/null || true)
    [ "$state" = idle ] && break
    sleep 0.1
done
[ "$state" = idle ] || fail "the node is not idle but '${state:-unreachable}'"
echo "test-cluster: Slurm up after $((SECONDS - started)) s (ports $ctld_port, $slurmd_port)"

# The shipped recipe, as a user submits it, from a folder of its own.
cases=$source_dir/examples/sweeps/restitution.csv
document="$source_dir/examples/Bouncing Bodies.nbs"
steps=4000
mkdir "$work/sweep"
submitted=$(cd "$work/sweep" &&
    GRAVITAS_RUN=$run "$source_dir/examples/sweeps/submit.sh" \
        "$document" "$cases" "$steps" out) || fail "submit.sh failed"
echo "test-cluster: $submitted"
collect=${submitted##*collect: job }
collect=${collect%%,*}
deadline=$((SECONDS + 300))
while squeue -h -j "$collect" 2>/dev/null | grep -q .; do
    [ $SECONDS -lt $deadline ] || fail "the sweep did not end within 300 s"
    sleep 0.5
done
[ -f "$work/sweep/out/summary.csv" ] || {
    cat "$work"/sweep/out/slurm-*.out >&2 || true
    fail "no joined summary"
}
sweep_check "$run" "$document" "$cases" "$steps" "$work/sweep/out/summary.csv" "$work/reference" ||
    fail "the joined summary is wrong"
echo "test-cluster: passed in $((SECONDS - started)) s"
