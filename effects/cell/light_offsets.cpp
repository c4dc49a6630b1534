/*
 * Builds the offset lists for the light diffusion: every cell of a disc, or the cells along one or
 * more rays. Both builders limit dx and dy to the given maxima and keep only offsets strictly
 * inside the radius. Finish then attaches each offset's distance, R − d and fade, and sorts the
 * list by distance. For rays, cells first go through a sort and unique pass so that a cell shared
 * by rays appears once.
 */
#include "effects/cell/light_offsets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "effects/core/constants.h"

namespace zv::fx {

namespace {

bool InsideDisc(int dx, int dy, int radius) {
  // 64-bit products avoid overflow. The test is strict, so with radius 3 the offset (3, 0) is left
  // out, and radius 0 gives no offsets.
  return std::int64_t(dx) * dx + std::int64_t(dy) * dy < std::int64_t(radius) * radius;
}

// Distances and weights, then the nearest offsets first.
std::vector<LightOffset> Finish(const std::vector<std::pair<int, int>>& cells, int radius) {
  std::vector<LightOffset> offsets;
  offsets.reserve(cells.size());
  for (const auto& [dx, dy] : cells) {
    LightOffset o;
    o.dx = dx;
    o.dy = dy;
    o.d = std::sqrt(double(std::int64_t(dx) * dx + std::int64_t(dy) * dy));
    o.rest = radius - o.d;
    // For example, with R = 4 and offset (0, 3): d = 3, rest = 1, fade = 0.25.
    o.fade = o.rest / radius;
    offsets.push_back(o);
  }
  // The stable sort keeps offsets at equal distance in the order they were collected.
  std::stable_sort(offsets.begin(), offsets.end(),
                   [](const LightOffset& a, const LightOffset& b) { return a.d < b.d; });
  return offsets;
}

// The ray's partner coordinate for one step along it, or false when the
// product is not a number or lies beyond reach.
bool Partner(int step, double slope, int reach, int& partner) {
  const double p = step * slope;
  // The negated test also rejects a product that is not a number. The bound keeps the truncated
  // partner within ±reach.
  if (!(std::fabs(p) < reach + 1.0)) return false;
  // The conversion truncates toward zero. For example, step −3 with slope 0.5 gives −1.5, which
  // becomes −1.
  partner = int(p);
  return true;
}

}  // namespace

std::vector<LightOffset> LightDiscOffsets(int radius, int maxDx, int maxDy) {
  std::vector<std::pair<int, int>> cells;
  const int rx = std::min(radius, maxDx);
  const int ry = std::min(radius, maxDy);
  for (int dy = -ry; dy <= ry; ++dy)
    for (int dx = -rx; dx <= rx; ++dx)
      if (InsideDisc(dx, dy, radius)) cells.emplace_back(dx, dy);
  return Finish(cells, radius);
}

std::vector<LightOffset> LightRayOffsets(int radius, std::initializer_list<double> angles, int maxDx, int maxDy) {
  std::vector<std::pair<int, int>> cells;
  const int rx = std::min(radius, maxDx);
  const int ry = std::min(radius, maxDy);
  for (const double a : angles) {
    if (-(kPi * 0.25) <= a && a <= kPi * 0.25) {
      const double slope = std::tan(a);
      for (int dx = -rx; dx <= rx; ++dx) {
        int dy;
        if (Partner(dx, slope, ry, dy) && dy >= -ry && dy <= ry && InsideDisc(dx, dy, radius))
          cells.emplace_back(dx, dy);
      }
    } else {
      // For steep rays the roles are swapped. For example, a = π/2 gives slope 0, so dx = 0 and
      // the ray runs straight down the column.
      const double slope = std::tan(kPi * 0.5 - a);
      for (int dy = -ry; dy <= ry; ++dy) {
        int dx;
        if (Partner(dy, slope, rx, dx) && dx >= -rx && dx <= rx && InsideDisc(dx, dy, radius))
          cells.emplace_back(dx, dy);
      }
    }
  }
  // Sorting before unique makes duplicates adjacent. For example, (0, 0) lies on every ray and is
  // kept once.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return Finish(cells, radius);
}

}  // namespace zv::fx
