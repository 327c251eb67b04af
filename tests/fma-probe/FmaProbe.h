#pragma once

// a * b + c, compiled with the model's flags and -mfma. Call only where the CPU has FMA.
double multiplyAdd(double a, double b, double c);
