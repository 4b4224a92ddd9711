#pragma once

#include <string>

// The words of the field probe's read-out, made without the C library's number formatting (whose
// decimal point follows the user's locale) so that every platform shows the same characters.

// A strength with three significant digits in plain decimals ("0.100", "0.418", "20.4", "1000"),
// "0" for no field; strengths of a million or more read ">999999". Halves round to even.
std::string FormatFieldStrength(double strength);

// The field's direction in whole degrees from 0 to 359: 0 points to the right, 90 up, 180 to the
// left, 270 down, counted anticlockwise as seen on the screen (bench y grows downwards, so the
// angle is that of (Bx, -By)). Halves round to even; -1 for the zero field, which has none.
int FieldDirectionDegrees(double bx, double by);

// The two lines of the read-out: "B = 0.418" and "37°" ("-" without a direction).
struct TProbeReadout {
    std::string Strength;
    std::string Direction;
};
TProbeReadout MakeProbeReadout(double bx, double by, double strength);
