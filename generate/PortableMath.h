#pragma once

namespace gravitas::portable {

// Functions of the generators made of +, -, *, / and sqrt alone, in a fixed order, so that they
// give the same bits on every processor and C library (libm's results differ in the last bits
// between implementations). Their accuracy against a correctly rounded result, as
// tests/generate/PortableMathTest.cpp checks it against libm:

// e^x: within 2 units in the last place for results from 2^-1022 up; 0 below -745.2, infinity
// above 709.8. Reduction by ln 2 in two parts (Cody and Waite), Taylor series to x^13.
double exp(double x);
// ln x: within 2 units in the last place; -infinity at 0, NaN below it. x = m 2^e with m in
// [1/sqrt 2, sqrt 2], ln m = 2 atanh((m - 1) / (m + 1)) by its series to the 21st power.
double log(double x);
// The real cube root: within 4 units in the last place (exp of a third of log, then one Newton
// step).
double cbrt(double x);
// Sine and cosine for |x| <= 1.6e6 (2^20 quarter turns): within 1e-16 of the true value plus
// 2 units in its last place; NaN beyond. Reduction by pi/2 in three parts, Taylor series on
// [-pi/4, pi/4] to x^17 and x^18.
double sin(double x);
double cos(double x);

// Modified Bessel functions of the first kind, I0 and I1, for 0 <= y <= 700: relative error below
// 1e-14 up to y = 50 (their power series, whose terms are all positive).
double besselI0(double y);
double besselI1(double y);
// Modified Bessel functions of the second kind, K0 and K1, for 1e-6 <= y <= 700: relative error
// below 1e-14 up to y = 50 and below 1e-13 beyond. The trapezoidal rule on e^y K_n(y) = integral
// over t from 0 to infinity of exp(-y (cosh t - 1)) cosh(n t), whose error falls as exp(-pi^2 /
// step), with step 0.2, and 0.6 / sqrt(y) beyond y = 9, where the integrand narrows.
double besselK0(double y);
double besselK1(double y);

} // namespace gravitas::portable
