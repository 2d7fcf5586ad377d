#pragma once
// Vector operations on model-space points. Each works in extended precision
// and rounds only the components or the value it delivers to Double.

#include "geometry/Point3D.h"

namespace graph3d {

// B - A.
TPoint3D VecSub(TPoint3D A, TPoint3D B);
double Dot(TPoint3D A, TPoint3D B);
TPoint3D Cross(TPoint3D A, TPoint3D B);
double VecLength(TPoint3D A);
// The cosine of the angle between A and B; 0 when either is shorter than
// 1e-25 and so has no usable direction.
double CosAngle(TPoint3D A, TPoint3D B);
// CosAngle without its lower bound on the lengths: Dot / |A| / |B|.
double UnboundedCosine(TPoint3D A, TPoint3D B);

}  // namespace graph3d
