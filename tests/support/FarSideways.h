// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A y formula that moves the default surface a billion units along y, for
// a run that faults at some view angles only. From a horizontal angle of
// exactly 0 or 180 degrees the surface lies in front of the eye, off to the
// side, and projects far beyond any pixel: the invalid-operation fault ends
// the painting at its first entry. From any other whole degree it lies
// behind the eye (and is not painted) or far enough ahead to project
// near the picture's centre.

namespace testing_support {

inline constexpr const char* kFarSidewaysY = "s+1000000000";

}  // namespace testing_support
