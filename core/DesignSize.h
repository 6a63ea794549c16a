// The design size every screen is laid out in: 640 x 960 points in portrait, origin bottom left,
// stretched to the device. Screens write their positions as fractions of W and H.
#pragma once

namespace design {

inline constexpr float W = 640;
inline constexpr float H = 960;

}  // namespace design
