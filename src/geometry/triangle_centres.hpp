#pragma once
// Centres of the triangle A, B, C, shared by the point, line and circle
// constructions. Each requires the three points to be defined.
#include "geometry/primitives.hpp"

namespace zylen {

// Undefined when A-B or A-C is shorter than kShortestVector or the points are collinear.
void circumcentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out);
// Always defined for defined inputs; three coincident points give A.
void incentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out);
// Undefined under the same conditions as the circumcentre.
void orthocentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out);
void centroid(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out);
// Centre of the escribed circle touching side BC (opposite A).
void excentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out);
void ninePointCentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out);

}  // namespace zylen
