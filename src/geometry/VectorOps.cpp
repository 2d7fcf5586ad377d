// Vector operations on model-space points. Each works in extended precision
// and rounds only the components or the value it delivers.

#include "geometry/Vector.h"
#include "numeric/Checked.h"

namespace graph3d {

using numeric::Extended;
using numeric::StoreDouble;

namespace {
// Below this length a vector has no usable direction.
constexpr Extended kShortest = 1e-25L;
}  // namespace

TPoint3D VecSub(TPoint3D A, TPoint3D B) {
  return {StoreDouble(static_cast<Extended>(B.x) - A.x),
          StoreDouble(static_cast<Extended>(B.y) - A.y),
          StoreDouble(static_cast<Extended>(B.z) - A.z)};
}

double Dot(TPoint3D A, TPoint3D B) {
  return StoreDouble(static_cast<Extended>(A.x) * B.x + static_cast<Extended>(A.y) * B.y +
                     static_cast<Extended>(A.z) * B.z);
}

TPoint3D Cross(TPoint3D A, TPoint3D B) {
  return {StoreDouble(static_cast<Extended>(A.y) * B.z - static_cast<Extended>(A.z) * B.y),
          StoreDouble(static_cast<Extended>(A.z) * B.x - static_cast<Extended>(A.x) * B.z),
          StoreDouble(static_cast<Extended>(A.x) * B.y - static_cast<Extended>(A.y) * B.x)};
}

double VecLength(TPoint3D A) {
  return StoreDouble(numeric::SquareRoot(static_cast<Extended>(A.x) * A.x +
                                         static_cast<Extended>(A.y) * A.y +
                                         static_cast<Extended>(A.z) * A.z));
}

namespace {
// The quotient stays extended between the two divisions.
double Quotient(double dot, double lengthA, double lengthB) {
  return StoreDouble(numeric::Divide(numeric::Divide(dot, lengthA), lengthB));
}
}  // namespace

double UnboundedCosine(TPoint3D A, TPoint3D B) {
  const double dot = Dot(A, B);
  const double lengthA = VecLength(A);
  const double lengthB = VecLength(B);
  return Quotient(dot, lengthA, lengthB);
}

double CosAngle(TPoint3D A, TPoint3D B) {
  // Each length is formed once: the bound's check and the quotient use the
  // same values, and the faults come in the same order, A's length, B's
  // (only when A's passed the bound), then the dot product's.
  const double lengthA = VecLength(A);
  if (lengthA < kShortest) return 0;
  const double lengthB = VecLength(B);
  if (lengthB < kShortest) return 0;
  return Quotient(Dot(A, B), lengthA, lengthB);
}

}  // namespace graph3d
