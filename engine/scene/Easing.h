#pragma once

namespace engine::easing {

// The standard easing equations. Each maps progress t in [0, 1] to eased progress,
// 0 at 0 and 1 at 1; elastic ones overshoot in between.

// t^rate.
float powerIn(float t, float rate);
// t^(1/rate).
float powerOut(float t, float rate);
// Half t^rate speeding up, then the mirror image slowing down.
float powerInOut(float t, float rate);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceOut(float t);

} // namespace engine::easing
