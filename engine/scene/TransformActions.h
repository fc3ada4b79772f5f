/*
 * Declares timed actions that change a node's scale or rotation, either to an absolute value or by
 * a relative amount. Each takes its goal at construction and its target in startWithTarget, then
 * is driven through update with a progress value. The start fields belong to one run on one node,
 * while the goal fields describe the action itself. ScaleBy declares no update of its own, so it
 * runs on the one it inherits from ScaleTo.
 */
#pragma once

#include "engine/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    // The end scale depends on the node's scale at the start, which isn't known yet, so ScaleTo
    // gets 1 and 1 as fillers. The factors are kept in their own fields.
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1, 1), factorX_(factorX), factorY_(factorY) {}

    float factorX_, factorY_;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

    float end_;
    float start_ = 0;
    float turn_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), turn_(degrees) {}

    float turn_;
    float start_ = 0;
};

} // namespace engine
