#!/bin/bash
# Joins the summaries of a sweep's job array into one table in case order (submit.sh runs it after
# every task of the array has ended, failed ones too). It names the cases that left no summary
# and then ends with exit status 3, so that the job shows as failed; the table holds every row
# there is all the same.
#SBATCH --job-name=gravitas-collect
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
set -euo pipefail

gravitas_run=${GRAVITAS_RUN:-gravitas-run}
cases=${CASES:-restitution.csv}
out=${OUT:-sweep-out}

exec "$gravitas_run" --collect "$out/summaries" --cases "$cases" --out "$out/summary.csv"
