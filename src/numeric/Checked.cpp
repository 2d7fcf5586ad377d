// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/Checked.h"

namespace numeric {

Extended DegToRad(Extended degrees) {
  static const Extended kOneOver180 = 1.0L / 180.0L;
  // Each operation rounds, so regrouping these factors could change the last bits.
  return (kPi * degrees) * kOneOver180;
}

}  // namespace numeric
