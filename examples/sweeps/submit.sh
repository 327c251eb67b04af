#!/bin/bash
# Submits a Gravitas sweep to Slurm: a job array with one task per row of the case table
# (sweep.sbatch), then the job that joins their summaries once all of them have ended
# (collect.sbatch). Prints the two job ids. The table, the document and the output folder must
# lie on a file system that every node sees.
#
#   submit.sh [DOCUMENT.nbs [CASES.csv [STEPS [OUT]]]]
#
# Without arguments it sweeps the restitution of "Bouncing Bodies" (examples/) over 20 cases
# into sweep-out/. GRAVITAS_RUN names the program (default: gravitas-run on the PATH); other
# options of sbatch (a partition, an account) can be given in SBATCH_* variables.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
export GRAVITAS_RUN=${GRAVITAS_RUN:-gravitas-run}
export DOCUMENT=$(absolute "${1:-$here/../Bouncing Bodies.nbs}")
export CASES=$(absolute "${2:-$here/restitution.csv}")
export STEPS=${3:-4000}
export OUT=$(absolute "${4:-sweep-out}")

# The cases are the table's rows after the header; this counts lines, so a quoted field must not
# hold a line break.
rows=$(($(grep -c '' "$CASES") - 1))
[ "$rows" -ge 1 ] || { echo "submit.sh: $CASES has no cases" >&2; exit 2; }

mkdir -p "$OUT/summaries"
array=$(sbatch --parsable --array="0-$((rows - 1))" --output="$OUT/slurm-%A_%a.out" \
    "$here/sweep.sbatch")
array=${array%%;*}
# afterany: the summaries are joined, and the missing cases named, even when some tasks failed.
collect=$(sbatch --parsable --dependency="afterany:$array" --output="$OUT/slurm-%j-collect.out" \
    "$here/collect.sbatch")
collect=${collect%%;*}
echo "sweep: job array $array ($rows cases), collect: job $collect, summary: $OUT/summary.csv"
