/*
 * Actions that take a node's opacity or colour from whatever it is when they start to a fixed end
 * value. The two fades with a built-in end are each other's reverse; the general ones have none.
 */
#pragma once

#include "engine/Action.h"
#include "engine/Color.h"

#include <cstdint>

namespace engine {

// The opacity it starts from is known only once it runs, so it inherits the null reverse.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

    uint8_t end_;

private:
    // Replaced by the node's opacity at each start, so one action can run again from a different
    // state.
    uint8_t start_ = 255;
};

// To full opacity; reversed, a fade out.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Returns the base type because FadeOut is declared only further down.
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To transparency; reversed, a fade in.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Changes the node's colour (its tint).
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintTo* clone() const override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}

    Color3B end_;
    Color3B start_;
};

} // namespace engine
