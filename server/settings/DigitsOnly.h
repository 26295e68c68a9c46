#pragma once

namespace voxen {

inline constexpr int kBackspaceKeyCode = 8;

// The key code of a typed character when it is a digit or Backspace, else 0 (discarded).
constexpr int digitsOnly(int keyCode) {
    const bool digit = keyCode >= '0' && keyCode <= '9';
    return digit || keyCode == kBackspaceKeyCode ? keyCode : 0;
}

}  // namespace voxen
