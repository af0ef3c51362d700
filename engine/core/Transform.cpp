/*
 * Works out world position, rotation and scale by walking up the parent chain on every call. Only
 * the local values and the parent and child links are stored, so a change to a parent shows in its
 * children at once and there is no cache to refresh. Reading a position goes through
 * TransformPoint, and writing one goes through InverseTransformPoint, its inverse.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Mat3 Mat3::Transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
}

namespace {
// Snap sines and cosines of whole quarter turns to exact values so mirrored objects stay exact.
void SinCos(float degrees, float& s, float& c) {
    const float rad = degrees * math::Deg2Rad;
    s = std::sin(rad);
    c = std::cos(rad);
    const float quarters = degrees / 90.0f;
    // For 180 degrees the float sine is a tiny non-zero number; rounding gives exactly 0 and -1,
    // so a mirrored x of 1 becomes exactly -1.
    if (std::fabs(quarters - std::round(quarters)) < 1e-6f) {
        s = std::round(s);
        c = std::round(c);
    }
}
}  // namespace

Mat3 Mat3::FromEuler(Vec3 d) {
    // Most objects are not turned at all: the identity is what the sines and cosines of +0 give, bit for bit.
    if (std::bit_cast<uint32_t>(d.x) == 0 && std::bit_cast<uint32_t>(d.y) == 0 && std::bit_cast<uint32_t>(d.z) == 0)
        return Mat3{};
    float sx, cx, sy, cy, sz, cz;
    SinCos(d.x, sx, cx);
    SinCos(d.y, sy, cy);
    SinCos(d.z, sz, cz);
    Mat3 rx, ry, rz;
    rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
    rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
    return ry * rx * rz;  // z first, then x, then y
}

// The new parent must not be a descendant of this transform, or the walks up the chain would not
// end.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, because position() depends on the old parent.
    const Vec3 world = position();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::HierarchyChanged();
    if (worldPositionStays) SetPosition(world);
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Mat3 Transform::rotation() const {
    const Mat3 local = Mat3::FromEuler(localEulerAngles);
    return parent_ ? parent_->rotation() * local : local;
}

Vec3 Transform::eulerAngles() const {
    // Angles are added without wrapping: a parent and child both at y 180 give 360. SetEulerAngles
    // subtracts the same parent sum, so the two agree.
    return parent_ ? parent_->eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::SetEulerAngles(Vec3 world) {
    localEulerAngles = parent_ ? world - parent_->eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations in the chain: 2 above 3 on x gives 6.
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Own scale, then own rotation, then own position, then up the chain.
    const Vec3 inParent = Mat3::FromEuler(localEulerAngles) * Vec3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, from the root down. With position x 10, y turned 180 and
    // scale 2, world x 6 becomes -4, then 4, then 2. The transpose of a rotation is its inverse.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 rotated = Mat3::FromEuler(localEulerAngles).Transposed() * (inParent - localPosition);
    // An axis scaled to 0 has no inverse, so it yields 0 instead of infinity.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(rotated.x, localScale.x), safeDiv(rotated.y, localScale.y), safeDiv(rotated.z, localScale.z)};
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::Translate(Vec3 delta) { SetPosition(position() + rotation() * delta); }

// Looks at direct children only and returns the first match in child order, or null.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_)
        if (child->gameObject()->name == childName) return child;
    return nullptr;
}

}  // namespace engine
