#pragma once
// A rectangle of the given size around the object's origin (shifted by offset).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    Bounds2D bounds() const override;
    void LocalOutline(std::vector<Vec2>& out) const override;
    bool OutlineIs(const std::vector<Vec2>& outline) const override;

protected:
    void NoteShape() override {
        notedSize_ = size;
        notedOffset_ = offset;
    }
    bool ShapeAsNoted() const override { return size == notedSize_ && offset == notedOffset_; }

public:

    static void Describe(TypeBuilder<BoxCollider2D>& t);

private:
    Vec2 notedSize_, notedOffset_;
};

}  // namespace engine
