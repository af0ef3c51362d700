#pragma once
// Position, Euler rotation (degrees, three axes) and scale relative to a parent.
// Rotation order is z, then x, then y, so a half turn about y mirrors the local x axis.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Row-major 3x3 rotation.
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 operator*(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 operator*(const Mat3& o) const;
    Mat3 Transposed() const;
    static Mat3 FromEuler(Vec3 degrees);
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    // Relative to the parent (or the world when there is none).
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Reparents; with worldPositionStays the world position is kept (rotation and scale stay local).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;  // sum of the chain's Euler angles; exact for the 2D cases the game uses
    void SetEulerAngles(Vec3 world);
    Mat3 rotation() const;     // world rotation
    Vec3 lossyScale() const;

    // Moves along the object's own axes: rotation applies, scale does not.
    void Translate(Vec3 delta);
    void TranslateWorld(Vec3 delta) { SetPosition(position() + delta); }

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    Transform* Find(const std::string& childName) const;

private:
    friend class GameObject;
    void DetachChild(Transform* child);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
