#pragma once

#include <cstdint>

namespace quor::native::look {

/// The game's popup look, for the device panels drawn on the overlay: a gold frame, a purple
/// header with a gold title, a cream body with dark purple text, green and red buttons.
constexpr std::uint32_t Frame = 0xF2B630;
constexpr std::uint32_t Header = 0x3A2C7C;
constexpr std::uint32_t Title = 0xF6C744;
constexpr std::uint32_t Body = 0xFFF6E2;
constexpr std::uint32_t Ink = 0x2E2060;
constexpr std::uint32_t Muted = 0x8A82A8;
constexpr std::uint32_t Accept = 0x3DAF4C;
constexpr std::uint32_t Refuse = 0xE0474F;
constexpr std::uint32_t ButtonInk = 0xFFFFFF;
constexpr std::uint32_t Field = 0xFFFFFF;
constexpr std::uint32_t FieldEdge = 0xB9AFD6;
constexpr std::uint32_t FocusEdge = 0x3A2C7C;
constexpr std::uint32_t Error = 0xC8232C;
constexpr std::uint32_t Dim = 0x333333;
constexpr double DimAlpha = 0.35;

constexpr double FrameWidth = 3;
constexpr double CornerRadius = 12;
constexpr double HeaderHeight = 40;
constexpr double TitleSize = 17;
constexpr double TextSize = 13;
constexpr double SmallSize = 11;
constexpr double ButtonHeight = 36;
constexpr double ButtonRadius = 8;
constexpr double FieldHeight = 32;
constexpr double FieldRadius = 6;
constexpr double Padding = 14;
constexpr double Gap = 10;

} // namespace quor::native::look
