// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Gallery.h"

#include <algorithm>
#include <array>

namespace scene {
namespace {

// name, description, x, y, z, r from, r to, s from, s to, segments r and s,
// horizontal and vertical angle, distance, x from, x to, y from.
constexpr std::array kPresets = {
    TPreset{"torus", "a ring: a circle swept around an axis",
            "(4+1.5*cos(r))*cos(s)", "(4+1.5*cos(r))*sin(s)", "1.5*sin(r)",
            "0", "6.2832", "0", "6.2832", "24", "48", "30", "40", "15", "-7", "7", "-7"},
    TPreset{"sphere", "the round ball, poles left open",
            "3*sin(s)*cos(r)", "3*sin(s)*sin(r)", "3*cos(s)",
            "0", "6.2832", "0.05", "3.0916", "48", "30", "30", "25", "15", "-5", "5", "-5"},
    TPreset{"ellipsoid", "a sphere stretched along its three axes",
            "4*sin(s)*cos(r)", "2.5*sin(s)*sin(r)", "1.8*cos(s)",
            "0", "6.2832", "0.05", "3.0916", "48", "30", "60", "30", "15", "-5", "5", "-5"},
    TPreset{"cone", "a circular cone standing on its tip",
            "r*cos(s)", "r*sin(s)", "r",
            "0.1", "3", "0", "6.2832", "20", "48", "30", "25", "15", "-5", "5", "-4"},
    TPreset{"cylinder", "a round pipe",
            "2*cos(s)", "2*sin(s)", "r",
            "-3", "3", "0", "6.2832", "20", "48", "30", "30", "15", "-5", "5", "-5"},
    TPreset{"helicoid", "the spiral ramp: a line turning as it climbs",
            "r*cos(s)", "r*sin(s)", "0.5*s",
            "-3", "3", "0", "12.5664", "20", "96", "30", "20", "18", "-7", "7", "-5"},
    TPreset{"catenoid", "the soap film between two rings",
            "(exp(r)+exp(-r))/2*cos(s)", "(exp(r)+exp(-r))/2*sin(s)", "r",
            "-1.5", "1.5", "0", "6.2832", "24", "48", "30", "25", "15", "-4", "4", "-4"},
    TPreset{"mobius", "the Moebius band: one side, one edge",
            "(3+r*cos(s/2))*cos(s)", "(3+r*cos(s/2))*sin(s)", "r*sin(s/2)",
            "-1", "1", "0", "6.2832", "10", "96", "40", "40", "15", "-5", "5", "-5"},
    TPreset{"klein-bottle", "the Klein bottle in its figure-eight form",
            "(2+cos(r/2)*sin(s)-sin(r/2)*sin(2*s))*cos(r)",
            "(2+cos(r/2)*sin(s)-sin(r/2)*sin(2*s))*sin(r)",
            "sin(r/2)*sin(s)+cos(r/2)*sin(2*s)",
            "0", "6.2832", "0", "6.2832", "60", "40", "30", "35", "15", "-5", "5", "-5"},
    TPreset{"enneper", "Enneper's minimal surface, crossing itself",
            "r*cos(s)-r^3*cos(3*s)/3", "-r*sin(s)-r^3*sin(3*s)/3", "sqr(r)*cos(2*s)",
            "0", "1.4", "0", "6.2832", "24", "72", "45", "20", "15", "-3.5", "3.5", "-3.5"},
    TPreset{"dini", "Dini's surface: a twisted pseudosphere",
            "cos(r)*sin(s)", "sin(r)*sin(s)", "cos(s)+ln(tan(s/2))+0.2*r",
            "0", "12.5664", "0.1", "2", "96", "20", "30", "20", "15", "-3", "3", "-3"},
    TPreset{"seashell", "a shell's spiral, widening as it turns",
            "2*(1-exp(r/(6*pi)))*cos(r)*sqr(cos(s/2))",
            "2*(-1+exp(r/(6*pi)))*sin(r)*sqr(cos(s/2))",
            "1-exp(r/(3*pi))-sin(s)+exp(r/(6*pi))*sin(s)",
            "0", "18.85", "0", "6.2832", "120", "30", "30", "20", "15", "-5", "5", "-7.5"},
    TPreset{"saddle", "the hyperbolic paraboloid z = (x^2 - y^2)/4",
            "s", "r", "(sqr(s)-sqr(r))/4",
            "-3", "3", "-3", "3", "30", "30", "30", "30", "15", "-5", "5", "-5"},
    TPreset{"monkey-saddle", "z = x^3 - 3xy^2: three valleys, room for a tail",
            "s*cos(r)", "s*sin(r)", "s^3*cos(3*r)/6",
            "0", "6.2832", "0", "2", "72", "24", "30", "35", "15", "-3.5", "3.5", "-3.5"},
    TPreset{"ripple", "rings on water: z = sin of the distance",
            "s", "r", "sin(sqrt(sqr(r)+sqr(s))*2)/2",
            "-6", "6", "-6", "6", "80", "80", "30", "35", "15", "-10.5", "10.5", "-10.5"},
    TPreset{"cross-cap", "the cross-cap: a disc glued to a Moebius band",
            "3*sin(r)*sin(2*s)/2", "3*sin(2*r)*sqr(cos(s))", "3*cos(2*r)*sqr(cos(s))",
            "0", "3.1416", "0", "3.1416", "40", "40", "60", "10", "15", "-4", "4", "-4"},
    TPreset{"kuen", "Kuen's surface, of constant negative curvature",
            "2*(cos(s)+s*sin(s))*sin(r)/(1+sqr(s)*sqr(sin(r)))",
            "2*(sin(s)-s*cos(s))*sin(r)/(1+sqr(s)*sqr(sin(r)))",
            "ln(tan(r/2))+2*cos(r)/(1+sqr(s)*sqr(sin(r)))",
            "0.15", "2.99", "-4.5", "4.5", "60", "60", "70", "25", "15", "-3", "3", "-3"},
};

}  // namespace

// The span views the constant table itself, in the order written above, so nothing is copied and
// it stays valid for the whole run.
std::span<const TPreset> Presets() { return kPresets; }

// Scans the table from the top and compares whole names, case included: "torus" finds the first
// row, while "Torus", "tor" and an empty name find none. The pointer leads into kPresets, so the
// caller must not free it and may keep it. Were two rows to share a name, the first would win.
const TPreset* FindPreset(std::string_view name) {
  const auto found = std::find_if(kPresets.begin(), kPresets.end(),
                                  [name](const TPreset& preset) { return preset.name == name; });
  // The end iterator must not be dereferenced, so it is turned into null before &* makes a pointer
  // of the iterator.
  return found == kPresets.end() ? nullptr : &*found;
}

// Lays the preset's values over the panel's default texts, so the result holds a text for every
// edit. EditY2 is the one edit not overwritten and still has its default "7": for "saddle", whose
// window runs from -5 to 5 in x and from -5 in y, that 7 does not belong to the view until the
// caller recomputes it.
TPanelTexts PresetTexts(const TPreset& p) {
  using namespace field;
  TPanelTexts texts = DefaultTexts();
  // Each value is paired with its field by name, so the order here is free, but a text added to
  // TPreset reaches the panel only if it gets a pair as well; without one the edit silently keeps
  // its default. The rows of kPresets stop at y from, so the two light angles come from TPreset's
  // own initializers, "60" and "30".
  const std::pair<Field, std::string_view> values[] = {
      {EditRovX, p.x},   {EditRovY, p.y},   {EditRovZ, p.z},         {EditR1, p.r1},
      {EditR2, p.r2},    {EditS1, p.s1},    {EditS2, p.s2},          {EditSegmR, p.segmR},
      {EditSegmS, p.segmS}, {EditAlfa, p.alfa}, {EditBeta, p.beta},  {EditD, p.dist},
      {EditX1, p.x1},    {EditX2, p.x2},    {EditY1, p.y1},          {EditAlfaLight, p.alfaLight},
      {EditBetaLight, p.betaLight}};
  // Field values count the edits from 0, so each one indexes texts directly. The texts are copied
  // into strings of their own, which the caller can then change without touching the table.
  for (const auto& [f, text] : values) texts[f] = std::string(text);
  return texts;
}

}  // namespace scene
