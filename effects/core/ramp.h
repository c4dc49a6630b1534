// The geometry of the two-colour gradients and the fade-outs. Every ramp is a
// mix of two values, (a × w1 + b × w2) / divisor, where a is the value at the
// start (the left edge, the top row, the point) and b the one at the far end.
//
// Linear ramps divide by the weight sum truncated to an integer. Where that
// truncation gives 0 the mix takes the exact sum when it is positive; when
// it is not, the value whose weight is non-zero, else a. Distance ramps
// divide by D, the largest distance; where D is 0 (a picture of one pixel,
// column or row) they give a. No mix divides by zero.
#pragma once

namespace zv::fx {

struct RampMix {
  double w1 = 1;
  double w2 = 0;
  double divisor = 1;
  double Of(double a, double b) const { return (a * w1 + b * w2) / divisor; }
};

// The divisor is trunc(w1 + w2), with the rules above where it is 0.
RampMix LinearMix(double w1, double w2);
// Along a row: a at column 0, b at column width − 1.
RampMix LeftToRightMix(double bias, int width, int x);
// Down the picture: a at the top row (buffer row height − 1), b at buffer row 0.
RampMix TopToBottomMix(double bias, int height, int row);
// d′ = d / bias: (a × (D − d′) + b × d′) / D.
RampMix DistanceMix(double distance, long long farthest, double bias);

// The largest distances D from (cx, cy) over the picture's four corners:
// Euclidean (each the square root of the integer sum of squares), then truncated.
long long CircleReach(int width, int height, int cx, int cy);
// max(|cx − xc|, |cy − yc|).
long long SquareReach(int width, int height, int cx, int cy);
// max(|c|, |c − (size − 1)|), for the centre-line bands.
long long BandReach(int size, int c);

}  // namespace zv::fx
