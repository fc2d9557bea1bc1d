#pragma once

namespace velmora::rt {

// An easing maps linear progress t in [0, 1] to eased progress; every easing gives 0 at 0 and
// exactly 1 at 1 (elastic overshoots on the way).
using Ease = double (*)(double t);

namespace ease {
double linear(double t);
double quadOut(double t);
double cubicOut(double t);
double cubicInOut(double t);
double elasticOut(double t);
}  // namespace ease

// The easing of tweens that do not name one.
inline constexpr Ease kDefaultEase = &ease::quadOut;

}  // namespace velmora::rt
