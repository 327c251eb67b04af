/*
 * Multiplies and adds in one expression, which a compiler may fuse.
 */
#include "FmaProbe.h"

double multiplyAdd(double a, double b, double c) {
    return a * b + c;
}
