#!/usr/bin/env bash
# The GNU parallel recipe of examples/sweeps, on this machine and on "several" (--sshlogin, the
# hosts reached through a stand-in for ssh that runs the command here), each checked against the
# same cases run one by one.
#   sweep-parallel.sh GRAVITAS_RUN SOURCE_DIR
set -euo pipefail
run=$1
source_dir=$2
source "$source_dir/scripts/sweep-check.sh"
recipe=$source_dir/examples/sweeps/parallel.sh
document="$source_dir/examples/Bouncing Bodies.nbs"
cases=$source_dir/examples/sweeps/restitution.csv
steps=400

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# parallel runs its jobs with $SHELL and finds --workdir from $HOME: both are set here, as a login
# has them, whatever the environment the tests run in.
export SHELL=/bin/sh HOME=$scratch/home
mkdir "$HOME"

echo "== one machine"
GRAVITAS_RUN=$run "$recipe" "$document" "$cases" "$steps" here
sweep_check "$run" "$document" "$cases" "$steps" here/summary.csv reference

echo "== several machines (--sshlogin)"
cat >ssh <<'SSH'
#!/bin/sh
# Stands in for ssh: skips its options and the host, then has a shell run the command in the home
# folder, as ssh has the host's shell run it.
while [ $# -gt 0 ]; do case $1 in -*) shift ;; *) break ;; esac; done
shift
[ "${1:-}" = "--" ] && shift
cd "$HOME" && exec sh -c "$*"
SSH
chmod +x ssh
PARALLEL_SSH=$scratch/ssh GRAVITAS_RUN=$run "$recipe" "$document" "$cases" "$steps" there \
    "2/alpha,2/beta"
diff <(sed 's/,[^,]*$//' reference/one-by-one.csv) <(sed 's/,[^,]*$//' there/summary.csv)
echo "several machines: the same rows"
