/*
 * Hands the command line to runGravitas() and exits with its result.
 */
#include "RunGravitas.h"

int main(int argc, char** argv) {
    return runGravitas(argc, argv);
}
