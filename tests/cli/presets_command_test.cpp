// SPDX-License-Identifier: GPL-3.0-or-later
// `tessaline presets` and `render --preset`: the gallery's one table on the
// command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "scene/Gallery.h"
#include "cli/PresetsCommand.h"
#include "cli/RenderCommand.h"
#include "support/ProgressLines.h"
#include "support/TempFolder.h"

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// render without a progress line.
int Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return cli::RunRenderCommand(args, out, err, false);
}

Outcome Call(Command command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(PresetsCommand, ListsEveryEntryAsNameAndDescription) {
  const Outcome o = Call(cli::RunPresetsCommand, {});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  std::istringstream lines(o.out);
  std::string line;
  std::size_t count = 0, descriptionColumn = 0;
  for (const scene::TPreset& preset : scene::Presets()) {
    ASSERT_TRUE(std::getline(lines, line));
    SCOPED_TRACE(line);
    EXPECT_EQ(line.rfind(std::string(preset.name) + "  ", 0), 0u);
    const std::size_t column = line.find(preset.description);
    ASSERT_NE(column, std::string::npos);
    EXPECT_EQ(column + preset.description.size(), line.size());
    if (count++ == 0) descriptionColumn = column;
    EXPECT_EQ(column, descriptionColumn);  // the descriptions line up
  }
  EXPECT_FALSE(std::getline(lines, line));
  EXPECT_EQ(Call(cli::RunPresetsCommand, {"extra"}).status, 2);
}

TEST(PresetsCommand, EveryPresetRendersAndOtherOptionsOverrideIt) {
  testing_support::TempFolder folder;
  for (const scene::TPreset& preset : scene::Presets()) {
    SCOPED_TRACE(std::string(preset.name));
    const std::string name(preset.name);
    const Outcome o = Call(Render, {"--preset", name, "--info"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("\"status\": \"ok\""), std::string::npos);
  }
  // The preset with one field given again differs from the preset alone
  // exactly as much as giving that field to the run it names.
  const auto picture = [&](std::vector<std::string> args, const char* file) {
    args.insert(args.end(), {"-o", (folder / file).string()});
    EXPECT_EQ(Call(Render, args).status, 0);
    std::ifstream written(folder / file, std::ios::binary);
    return std::vector<char>{std::istreambuf_iterator<char>(written), {}};
  };
  const scene::TPreset& torus = *scene::FindPreset("torus");
  const std::vector<std::string> spelledOut = {
      "--x", std::string(torus.x), "--y", std::string(torus.y), "--z", std::string(torus.z),
      "--r1", std::string(torus.r1), "--r2", std::string(torus.r2), "--s1", std::string(torus.s1),
      "--s2", std::string(torus.s2), "--segm-r", std::string(torus.segmR), "--segm-s",
      std::string(torus.segmS), "--alfa", "10", "--beta", std::string(torus.beta), "--dist",
      std::string(torus.dist), "--x1=" + std::string(torus.x1), "--x2", std::string(torus.x2),
      "--y1=" + std::string(torus.y1)};
  EXPECT_EQ(picture({"--preset", "torus", "--alfa", "10"}, "a.png"), picture(spelledOut, "b.png"));
  EXPECT_NE(picture({"--preset", "torus"}, "c.png"), picture(spelledOut, "d.png"));
}

// A full turn in 36 frames meets the horizontal angles at which the view's
// basis is written down from the angles (0, 90, 180 and 270 for an entry
// whose angle is a multiple of ten); every frame paints. Small frames: the
// view's set-up does not depend on the picture's size.
TEST(PresetsCommand, EveryPresetTurnsAFullTurntable) {
  testing_support::TempFolder folder;
  for (const scene::TPreset& preset : scene::Presets()) {
    const std::string name(preset.name);
    const auto gif = (folder / (name + ".gif")).string();
    const Outcome o =
        Call(Render, {"--preset", name, "--turntable", "36", "--size", "32", "-o", gif});
    EXPECT_EQ(o.status, 0) << name << ": " << o.err;
    EXPECT_EQ(testing_support::WithoutProgress(o.err), "") << name;
    EXPECT_TRUE(std::filesystem::exists(gif)) << name;
  }
}

TEST(PresetsCommand, AnUnknownPresetIsAUsageError) {
  const Outcome o = Call(Render, {"--preset", "teapot", "--info"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err.rfind("tessaline render: unknown preset \"teapot\"", 0), 0u) << o.err;
}

}  // namespace
