// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Vector operations on model-space points. Each works in extended precision
// and rounds only the components or the value it delivers to Double. They
// are inline: a point returned or passed through memory by a call was
// written a Double at a time and read back in wider words, which stalled
// the sampling at every cell.

#include "geometry/Point3D.h"
#include "numeric/Checked.h"

namespace geometry {

namespace detail {
// Below this length a vector has no usable direction.
inline constexpr numeric::Extended kShortest = 1e-25L;

// The quotient stays extended between the two divisions.
inline double Quotient(double dot, double lengthA, double lengthB) {
  return numeric::StoreDouble(numeric::Divide(numeric::Divide(dot, lengthA), lengthB));
}
}  // namespace detail

// B - A.
inline TPoint3D VecSub(TPoint3D A, TPoint3D B) {
  using numeric::Extended;
  using numeric::StoreDouble;
  return {StoreDouble(static_cast<Extended>(B.x) - A.x),
          StoreDouble(static_cast<Extended>(B.y) - A.y),
          StoreDouble(static_cast<Extended>(B.z) - A.z)};
}

inline double Dot(TPoint3D A, TPoint3D B) {
  using numeric::Extended;
  return numeric::StoreDouble(static_cast<Extended>(A.x) * B.x +
                              static_cast<Extended>(A.y) * B.y +
                              static_cast<Extended>(A.z) * B.z);
}

inline TPoint3D Cross(TPoint3D A, TPoint3D B) {
  using numeric::Extended;
  using numeric::StoreDouble;
  return {StoreDouble(static_cast<Extended>(A.y) * B.z - static_cast<Extended>(A.z) * B.y),
          StoreDouble(static_cast<Extended>(A.z) * B.x - static_cast<Extended>(A.x) * B.z),
          StoreDouble(static_cast<Extended>(A.x) * B.y - static_cast<Extended>(A.y) * B.x)};
}

inline double VecLength(TPoint3D A) {
  using numeric::Extended;
  return numeric::StoreDouble(numeric::SquareRoot(static_cast<Extended>(A.x) * A.x +
                                                  static_cast<Extended>(A.y) * A.y +
                                                  static_cast<Extended>(A.z) * A.z));
}

// The cosine of the angle between A and B; 0 when either is shorter than
// 1e-25 and so has no usable direction. Each length is formed once: the
// bound's check and the quotient use the same values, and the faults come
// in the same order, A's length, B's (only when A's passed the bound), then
// the dot product's.
// CosAngleOf takes the lengths from lengthA() and lengthB(), called where
// CosAngle forms them, so that a length a caller already has costs nothing
// again and faults where it would.
template <class LengthA, class LengthB>
inline double CosAngleOf(TPoint3D A, TPoint3D B, LengthA lengthOfA, LengthB lengthOfB) {
  const double lengthA = lengthOfA();
  if (lengthA < detail::kShortest) return 0;
  const double lengthB = lengthOfB();
  if (lengthB < detail::kShortest) return 0;
  return detail::Quotient(Dot(A, B), lengthA, lengthB);
}

inline double CosAngle(TPoint3D A, TPoint3D B) {
  return CosAngleOf(A, B, [&] { return VecLength(A); }, [&] { return VecLength(B); });
}

// CosAngle without its lower bound on the lengths: Dot / |A| / |B|.
inline double UnboundedCosine(TPoint3D A, TPoint3D B) {
  const double dot = Dot(A, B);
  const double lengthA = VecLength(A);
  const double lengthB = VecLength(B);
  return detail::Quotient(dot, lengthA, lengthB);
}

}  // namespace geometry
