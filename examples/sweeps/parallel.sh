#!/bin/bash
# Runs a Gravitas sweep with GNU parallel, on this machine or on several, then joins the summaries
# into one table in case order.
#
#   parallel.sh [DOCUMENT.nbs [CASES.csv [STEPS [OUT [SSHLOGIN]]]]]
#
# Without SSHLOGIN the cases run here, as many at once as there are processors. With it (as for
# parallel --sshlogin: "8/alpha,8/beta,:" runs 8 at once on alpha and beta and as many as there
# are processors here) each machine runs gravitas-run in the same folder, which must be shared by
# all of them (NFS), with gravitas-run on each one's PATH.
#
# Without arguments it sweeps the restitution of "Bouncing Bodies" (examples/) over 20 cases into
# sweep-out/. GRAVITAS_RUN names the program (default: gravitas-run on the PATH).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
gravitas_run=${GRAVITAS_RUN:-gravitas-run}
document=${1:-$here/../Bouncing Bodies.nbs}
cases=${2:-$here/restitution.csv}
steps=${3:-4000}
out=${4:-sweep-out}
sshlogin=${5:-}

rows=$(($(grep -c '' "$cases") - 1))
mkdir -p "$out/summaries"

# One machine:
#   parallel --jobs 100% gravitas-run --steps 4000 --threads 1 --cases restitution.csv \
#       --case {} --log /dev/null --summary 'sweep-out/summaries/{name}-{case}.csv' \
#       'Bouncing Bodies.nbs' ::: $(seq 0 19)
# Several: the same after --sshlogin 8/alpha,8/beta,: --workdir . (parallel passes {case} and
# {name} on as they are; {} is its own, the case).
remote=()
[ -n "$sshlogin" ] && remote=(--sshlogin "$sshlogin" --workdir .)
status=0
parallel --will-cite --quote --halt never "${remote[@]}" --jobs 100% \
    "$gravitas_run" --steps "$steps" --threads 1 --cases "$cases" --case {} --log /dev/null \
    --summary "$out/summaries/{name}-{case}.csv" "$document" \
    ::: $(seq 0 $((rows - 1))) || status=$?
[ "$status" -eq 0 ] || echo "parallel.sh: $status of $rows cases failed" >&2

# Joined even when cases failed: the table holds every summary there is, and the exit status 3
# says that cases are missing.
exec "$gravitas_run" --collect "$out/summaries" --cases "$cases" --out "$out/summary.csv"
