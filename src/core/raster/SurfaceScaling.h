#pragma once

class TFastDIB;

// Scales `source` up by numerator / denominator (at least 1) into `target`, which is set to
// targetWidth x targetHeight (24 bits): how the window shows a zoomed bench, and the picture the
// renderer writes for it. Target pixel (X, Y) counted from the top-left corner samples the source
// where its centre falls, (X + 1/2) * denominator / numerator - 1/2; samples beyond the source's
// edge take the edge's pixels.
//
// A whole-number factor repeats each source pixel as a numerator x numerator block (nearest
// pixel). Any other factor blends the four nearest source pixels (bilinear), all in integers: the
// weights are multiples of 1 / (2 * numerator) on each axis and each channel's sum is rounded
// once, halves to the even neighbour, so the result is the same on every machine. An empty source
// gives a white target.
void ScaleSurfaceUp(const TFastDIB& source, TFastDIB& target, int targetWidth, int targetHeight, int numerator,
                    int denominator);
