#pragma once

namespace mf {

// The arrow a stick's horizontal axis holds. The axis wanders around its middle and a thumb
// never holds it still, so it takes an arrow only well out of the middle and lets go only
// nearer the middle again: between the two it keeps what it held, and does not chatter.
enum class StickArrow { None, Left, Right };

// Of the axis' full deflection (32767), how far out an arrow is taken and how far back in it is
// let go.
inline constexpr int kStickTakes = 16384;
inline constexpr int kStickLetsGo = 8192;

// The arrow the stick holds at `x` (SDL's -32768..32767) when it held `held`.
constexpr StickArrow FollowStick(StickArrow held, int x) {
  if (x <= -kStickTakes) return StickArrow::Left;
  if (x >= kStickTakes) return StickArrow::Right;
  if (held == StickArrow::Left && x < -kStickLetsGo) return StickArrow::Left;
  if (held == StickArrow::Right && x > kStickLetsGo) return StickArrow::Right;
  return StickArrow::None;
}

}  // namespace mf
