// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from outside the program that a message echoes — formulas with
// their caret lines, field texts, file names — as the terminal receives
// them, byte for byte: a control character or a byte that is not UTF-8
// arrives as an escape, and --info stays JSON an independent reader takes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/EvalCommand.h"
#include "image/Bitmap.h"
#include "imagefile/PictureFile.h"
#include "scene/SceneText.h"
#include "scenefile/SceneFiles.h"
#include "support/CommandRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RenderWith;

// The scene the defaults make, with `key = value` lines put in place of
// the same keys' (the value as the scene format writes it).
std::string SceneWith(const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string scene = scene::WriteScene(scene::DefaultTexts(), {});
  for (const auto& [key, value] : lines) {
    const std::size_t at = scene.find("\n" + key + " = ") + 1;
    scene.replace(at, scene.find('\n', at) - at, key + " = " + value);
  }
  return scene;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The report's "where" as python's json module reads it from the bytes
// (strict UTF-8, JSON text), or nothing when it refuses them.
std::optional<std::string> JsonWhere(const testing_support::TempFolder& folder,
                                     const std::string& report) {
  WriteFile(folder / "info.json", report);
  const std::string command =
      "python3 -c 'import json,sys; sys.stdout.buffer.write(json.load(open(sys.argv[1], "
      "encoding=\"utf-8\"))[\"where\"].encode())' '" + (folder / "info.json").string() +
      "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string where;
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) where.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return where;
}

struct Echo {
  const char* what;
  std::vector<std::string> args;  // "@" stands for the folder
  std::string err;                // the whole of stderr
  std::string where;              // the report's, decoded
};

TEST(HostileEcho, RenderEchoesEscapesAndInfoStaysJson) {
  testing_support::TempFolder folder;
  const std::string at = folder.Path().string();
  // The same formula typed, in a scene file and in a picture's scene.
  const std::string formula = "r+\x1b[31m)\xff";
  const std::string shownFormula = "r+\\x1b[31m)\\xff";
  WriteFile(folder / "formula.tess", SceneWith({{"z", "\"r+\\x1b[31m)\\xff\""}}));
  WriteFile(folder / "dist.tess", SceneWith({{"dist", "\"1\\x1b]0;owned\\x07\\xc2\\x9b\""}}));
  image::TBitmap picture;
  picture.SetWidth(16);
  picture.SetHeight(16);
  ASSERT_EQ(imagefile::WritePicture(picture, (folder / "scene.png").string(),
                              imagefile::PictureText{scenefile::kScenePictureKey,
                                               SceneWith({{"z", "\"r+\\x1b[31m)\\xff\""}})})
                .error,
            "");
  const std::string caret =
      "tessaline: z(r,s) at character 3: Chybny vyraz (the formula breaks the rules of the "
      "formula language)\n  " + shownFormula + "\n    ^\n" +
      "  this sign is not part of a formula: use numbers, r and s, functions such as sin(r), "
      "and + - * / ^ ( )\n";
  const Echo cases[] = {
      {"a formula typed", {"--z", formula}, caret, "z(r,s) at character 3"},
      {"a formula of a scene file", {"--scene", "@/formula.tess"}, caret, "z(r,s) at character 3"},
      {"a formula of a picture's scene", {"--scene", "@/scene.png"}, caret,
       "z(r,s) at character 3"},
      {"a field of a scene file",
       {"--scene", "@/dist.tess"},
       "tessaline: Center Dist: \"1\\x1b]0;owned\\x07\\xc2\\x9b\": Chybne cislo (a number that "
       "cannot be read)\n  type a plain number such as 2.5, -0,5 or 1e3\n",
       "Center Dist: \"1\\x1b]0;owned\\x07\\xc2\\x9b\""},
      {"a formula after the place it stops", {"--x", "sin(\x9b\n"},
       "tessaline: x(r,s) at character 5: Chybny vyraz (the formula breaks the rules of the "
       "formula language)\n  sin(\\x9b\\n\n      ^\n"
       "  `\\x9b` is not part of the formula language: type the formula in plain letters, digits "
       "and + - * / ^ ( )\n",
       "x(r,s) at character 5"},
  };
  for (const Echo& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
      if (arg.starts_with("@")) arg.replace(0, 1, at);
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"-o", at + "/out.png"});
    const testing_support::Rendered plain = RenderWith(toFile);
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.err, c.err);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
    args.push_back("--info");
    const testing_support::Rendered info = RenderWith(args);
    EXPECT_EQ(info.err, c.err);
    EXPECT_EQ(JsonWhere(folder, info.out), c.where) << info.out;
  }
}

// A file name that cannot be opened is named escaped too.
TEST(HostileEcho, AFileNameIsEchoedEscaped) {
  const testing_support::Rendered run = RenderWith({"--scene", "/no/such\x1b[2J\xe9.tess", "--info"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tessaline: cannot open scene /no/such\\x1b[2J\\xe9.tess: No such file or directory\n");
}

// eval's caret lines: the escape widens the line, and the caret stays under
// the character the compiler stopped at.
TEST(HostileEcho, EvalCaretStaysUnderTheCharacter) {
  const struct {
    std::string formula, err;
  } cases[] = {
      {"(r+\xc2\x9b)*\x1b",
       "Chybny vyraz\nat character 4: the formula breaks the rules of the formula language\n"
       "  (r+\\xc2\\x9b)*\\x1b\n     ^\n"
       "  `\\xc2\\x9b` is not part of the formula language: type the formula in plain letters, "
       "digits and + - * / ^ ( )\n"},
      {"r+\xc3\xa9\t",  // printable UTF-8 passes as it is
       "Chybny vyraz\nat character 3: the formula breaks the rules of the formula language\n"
       "  r+\xc3\xa9\\t\n    ^\n"
       "  `\xc3\xa9` is not part of the formula language: type the formula in plain letters, "
       "digits and + - * / ^ ( )\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunEvalCommand({c.formula}, out, err), 1);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
