#pragma once
// 4 x 4 matrices in the row-vector convention the game's placement rules are
// written in: a point p becomes p * M, and A * B applies A first.

#include "platform/GraphicsDevice.h"

namespace zubo {

struct Matrix4 {
    float m[4][4];

    static Matrix4 Identity();
    static Matrix4 Scaling(float sx, float sy, float sz);
    static Matrix4 RotationZ(float angle);
    static Matrix4 Translation(float x, float y, float z);
    // Orthographic projection, left-handed, depth mapped to 0..1.
    static Matrix4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zn,
                                    float zf);

    Matrix4 operator*(const Matrix4& other) const;

    // p * M for the point (x, y, z, 1); w is dropped (affine matrices).
    void TransformPoint(float x, float y, float z, float& ox, float& oy, float& oz) const;

    bool operator==(const Matrix4& other) const;
    bool operator!=(const Matrix4& other) const { return !(*this == other); }

    platform::DeviceMatrix ToDevice() const;
    const float* Data() const { return &m[0][0]; }
};

}  // namespace zubo
