#pragma once

// The program version the banner shows, from the CMake project version.
namespace voxen {
inline constexpr int kVersionMajor = VOXEN_VERSION_MAJOR;
inline constexpr int kVersionMinor = VOXEN_VERSION_MINOR;
}  // namespace voxen
