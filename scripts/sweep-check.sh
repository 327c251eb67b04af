# Checks a sweep's collected summary against the same cases run one by one. Sourced by the tests
# of the sweep recipes (scripts/test-cluster.sh, tests/tools/sweep-parallel.sh).

# sweep_check GRAVITAS_RUN DOCUMENT CASES STEPS COLLECTED SCRATCH: runs every case of CASES on its
# own into SCRATCH, joins them, and compares that with COLLECTED row by row, matched by case,
# leaving out the wall time (the last column). Says what differs and fails then.
sweep_check() {
    local run=$1 document=$2 cases=$3 steps=$4 collected=$5 scratch=$6
    local rows
    rows=$(($(grep -c '' "$cases") - 1))
    mkdir -p "$scratch/summaries"
    local k
    for ((k = 0; k < rows; k++)); do
        "$run" --steps "$steps" --threads 1 --cases "$cases" --case "$k" --log /dev/null \
            --summary "$scratch/summaries/one-{case}.csv" "$document" || return 1
    done
    "$run" --collect "$scratch/summaries" --cases "$cases" --out "$scratch/one-by-one.csv" ||
        return 1
    local lines
    lines=$(grep -c '' "$collected")
    if [ "$lines" -ne $((rows + 1)) ]; then
        echo "sweep_check: $collected has $((lines - 1)) rows, not $rows" >&2
        return 1
    fi
    # Every field is a number here but the header's, so the wall time is after the last comma.
    if ! diff <(sed 's/,[^,]*$//' "$scratch/one-by-one.csv") <(sed 's/,[^,]*$//' "$collected") \
        >&2; then
        echo "sweep_check: $collected differs from the cases run one by one (above)" >&2
        return 1
    fi
    echo "sweep_check: $rows cases equal to those run one by one, but for the wall time"
}
