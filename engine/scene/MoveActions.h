#pragma once

#include "engine/Action.h"
#include "engine/Vec2.h"

namespace engine {

// Moves relative to where the node stands. Relative moves stack: two running at once
// add up, and a node moved by other code keeps that offset.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    // Offset from the start position at `progress`.
    virtual Vec2 offsetAt(float progress) const { return delta_ * progress; }

    Vec2 delta_;

private:
    Vec2 start_;
    Vec2 previous_;
};

// Moves to a position in the parent's space.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 destination);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveBy* reverse() const override { return nullptr; }

private:
    MoveTo(float duration, Vec2 destination) : MoveBy(duration, Vec2::ZERO), end_(destination) {}

    Vec2 end_;
};

// Hops `jumps` times along a parabola of `height` while moving by `delta`.
class JumpBy : public MoveBy {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : MoveBy(duration, delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 offsetAt(float progress) const override;

    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 destination, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpBy* reverse() const override { return nullptr; }

private:
    JumpTo(float duration, Vec2 destination, float height, int jumps)
        : JumpBy(duration, Vec2::ZERO, height, jumps), end_(destination) {}

    Vec2 end_;
};

// A cubic Bezier path: from the start through two control points to the end.
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// Path points relative to the start position.
class BezierBy : public MoveBy {
public:
    static BezierBy* create(float duration, const BezierPath& path);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy(float duration, const BezierPath& path) : MoveBy(duration, path.end), path_(path) {}
    Vec2 offsetAt(float progress) const override;

    BezierPath path_;
};

// Path points in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierPath& path);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierBy* reverse() const override { return nullptr; }

private:
    BezierTo(float duration, const BezierPath& path) : BezierBy(duration, path), absolute_(path) {}

    BezierPath absolute_;
};

} // namespace engine
