/*
 * Builds and combines the 4 x 4 row-vector matrices that place sprites and project them, with
 * translation in the fourth row.
 */
#include "graphics/Matrix.h"

#include <cmath>
#include <cstring>

namespace zubo {

Matrix4 Matrix4::Identity() {
    Matrix4 r{};
    r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
    return r;
}

Matrix4 Matrix4::Scaling(float sx, float sy, float sz) {
    Matrix4 r = Identity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

// With row vectors, the point (1, 0) becomes (cos a, sin a).
Matrix4 Matrix4::RotationZ(float angle) {
    Matrix4 r = Identity();
    const float c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix4 Matrix4::Translation(float x, float y, float z) {
    Matrix4 r = Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

// For left 0, right 800, bottom 600 and top 0: x 0 maps to -1 and x 800 to 1, y 600 to -1 and y 0
// to 1; depth zn maps to 0 and zf to 1.
Matrix4 Matrix4::OrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf) {
    Matrix4 o = Identity();
    o.m[0][0] = 2.0f / (r - l);
    o.m[1][1] = 2.0f / (t - b);
    o.m[2][2] = 1.0f / (zf - zn);
    o.m[3][0] = (l + r) / (l - r);
    o.m[3][1] = (t + b) / (b - t);
    o.m[3][2] = zn / (zn - zf);
    return o;
}

// Row i of this times column j of other, so this acts on a point before other does.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

void Matrix4::TransformPoint(float x, float y, float z, float& ox, float& oy, float& oz) const {
    ox = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    oy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    oz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
}

bool Matrix4::operator==(const Matrix4& other) const {
    // Compares the bits, so 0.0 and -0.0 differ.
    return std::memcmp(m, other.m, sizeof m) == 0;
}

platform::DeviceMatrix Matrix4::ToDevice() const {
    platform::DeviceMatrix d;
    std::memcpy(d.m, m, sizeof d.m);
    return d;
}

}  // namespace zubo
