#!/usr/bin/env bash
# The Python recipe of examples/sweeps (sweep.py, with the module gravitas on PYTHONPATH), checked
# against the same cases run one by one with gravitas-run; then a sweep with a case that fails,
# which the recipe names, leaves out of the joined table and reports with exit status 3.
#   sweep-python.sh PYTHON GRAVITAS_RUN SOURCE_DIR
set -euo pipefail
python=$1
run=$2
source_dir=$3
source "$source_dir/scripts/sweep-check.sh"
recipe=$source_dir/examples/sweeps/sweep.py
document="$source_dir/examples/Bouncing Bodies.nbs"
cases=$source_dir/examples/sweeps/restitution.csv
steps=400

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

echo "== the restitution sweep, 4 at once"
"$python" "$recipe" "$document" "$cases" "$steps" here 4
sweep_check "$run" "$document" "$cases" "$steps" here/summary.csv reference

echo "== a case that fails"
printf 'Coefficient of restitution\r\n0.5\r\nhigh\r\n0.7\r\n' >failing.csv
status=0
"$python" "$recipe" "$document" failing.csv 10 failing 2>failing.err || status=$?
cat failing.err >&2
[ "$status" -eq 3 ] || { echo "exit status $status, not 3" >&2; exit 1; }
grep -q '^sweep.py: case 1: failing.csv: line 3, column 1: Coefficient of restitution: "high" is not a number$' failing.err
grep -q '^sweep.py: failing/summary.csv: 1 of 3 cases missing: 1$' failing.err
[ "$(cut -d, -f1 failing/summary.csv | tr -d '\r' | tr '\n' ' ')" = "case 0 2 " ]
echo "the failing case named and left out"
