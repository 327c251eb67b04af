#!/bin/bash
# One case of a Gravitas sweep per task of a Slurm job array: task K runs case K of the table and
# writes its summary beside the others. submit.sh submits it with the job that joins them; on its
# own: sbatch --array=0-19 sweep.sbatch (one task per row of the table).
#SBATCH --job-name=gravitas-sweep
#SBATCH --array=0-19
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
set -euo pipefail

# Slurm runs a copy of this script in the folder it was submitted from: paths are taken from
# there, or from the environment submit.sh passes on.
gravitas_run=${GRAVITAS_RUN:-gravitas-run}
document=${DOCUMENT:-Bouncing Bodies.nbs}
cases=${CASES:-restitution.csv}
steps=${STEPS:-4000}
out=${OUT:-sweep-out}

# Each summary is a file of its own: appending to one shared file is not atomic on the network
# file systems that job arrays write to.
mkdir -p "$out/summaries"
exec "$gravitas_run" --steps "$steps" --threads "${SLURM_CPUS_PER_TASK:-1}" \
    --cases "$cases" --case "$SLURM_ARRAY_TASK_ID" --log /dev/null \
    --summary "$out/summaries/{name}-{case}.csv" "$document"
