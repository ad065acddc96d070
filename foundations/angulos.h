#pragma once
// The almanac's value of pi and the degree-radian factor, for every
// computation that turns degrees into radians and back.
inline constexpr double PI = 3.14159265358979;
inline constexpr double RAD = PI / 180.0;
