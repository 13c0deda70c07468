#pragma once
// The named colours the drawings use, as the old platform's colour numbers:
// red + 256 green + 65536 blue.
namespace zemlo::platform::palette {

inline constexpr int kBlack = 0x000000;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kGrey = 0x808080;
inline constexpr int kLightGrey = 0xC0C0C0;
inline constexpr int kDarkGrey = 0x404040;
inline constexpr int kRed = 0x0000FF;
inline constexpr int kBlue = 0xFF0000;
inline constexpr int kDarkBlue = 0xC00000;
inline constexpr int kPurple = 0x800080;
inline constexpr int kDarkGreen = 0x008000;

} // namespace zemlo::platform::palette
