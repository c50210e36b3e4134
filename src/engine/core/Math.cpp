/*
 * Builds and combines affine matrices for column vectors, with the translation in column 3. In a
 * product the right-hand matrix acts first, which fixes the order of factors in TRS and
 * RotationEuler. A new Mat4 is the identity, so the builders set just the elements that differ.
 */
#include "engine/core/Math.h"

namespace engine {

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Positive Z turns +x towards +y, positive X turns +y towards +z, and positive Y turns +z towards
// +x.
Mat4 Mat4::RotationEuler(Vec3 d) {
    const float cx = std::cos(d.x * kDegToRad), sx = std::sin(d.x * kDegToRad);
    const float cy = std::cos(d.y * kDegToRad), sy = std::sin(d.y * kDegToRad);
    const float cz = std::cos(d.z * kDegToRad), sz = std::sin(d.z * kDegToRad);
    Mat4 rx, ry, rz;
    rx.m[1][1] = cx;
    rx.m[1][2] = sx;
    rx.m[2][1] = -sx;
    rx.m[2][2] = cx;
    ry.m[0][0] = cy;
    ry.m[0][2] = -sy;
    ry.m[2][0] = sy;
    ry.m[2][2] = cy;
    rz.m[0][0] = cz;
    rz.m[0][1] = sz;
    rz.m[1][0] = -sz;
    rz.m[1][1] = cz;
    return ry * rx * rz;
}

// Scale acts first and translation last: with scale 2 and t.x = 5, x = 1 becomes 1 * 2 + 5 = 7.
Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    if (e == Vec3{}) {
        // The common case (no rotation) without the trigonometry.
        Mat4 r = Scaling(s);
        r.m[3][0] = t.x;
        r.m[3][1] = t.y;
        r.m[3][2] = t.z;
        return r;
    }
    return Translation(t) * RotationEuler(e) * Scaling(s);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves the translation out, as suits directions and offsets; Inverse relies on this.
Vec3 Mat4::TransformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
    // General affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Mat4 r;
    // A matrix that flattens space, such as one with a zero scale on an axis, gives the identity.
    if (std::fabs(det) < 1e-12f)
        return r;
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vec3 t{m[3][0], m[3][1], m[3][2]};
    // Undoing p * M + t needs -(inverse M * t): for scale 2 and t.x = 6 this is -3, and x = 8 goes
    // back to 8 * 0.5 - 3 = 1.
    const Vec3 it = r.TransformVector(t);
    r.m[3][0] = -it.x;
    r.m[3][1] = -it.y;
    r.m[3][2] = -it.z;
    return r;
}

}  // namespace engine
