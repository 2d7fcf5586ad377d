// SPDX-License-Identifier: GPL-3.0-or-later
// PDF and SVG pictures as `render -o` writes them, drawn back to pixels by
// readers nobody here wrote (poppler's pdftoppm, librsvg's rsvg-convert;
// scripts/setup.sh installs them) and held against the PNG of the same run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

using testing_support::FileBytes;
using testing_support::RenderWith;
using testing_support::RgbPicture;
using testing_support::RunTool;
using testing_support::TempFolder;

// The vector file at `path` drawn back at the picture's size into a PNG.
std::string DrawnBack(const std::string& path, int width, int height) {
  const std::string png = path + ".png";
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string command =
      path.ends_with(".pdf")
          // A point a pixel: 72 dots an inch.
          ? "pdftoppm -png -r 72 -singlefile '" + path + "' '" + path + "'"
          : "rsvg-convert -w " + std::to_string(width) + " -h " + std::to_string(height) +
                " -o '" + png + "' '" + path + "'";
  const testing_support::ToolOutput run = RunTool(command);
  EXPECT_EQ(run.status, 0) << command << "\n" << run.text;
  return png;
}

struct Difference {
  double mean = 0;     // per channel, in levels
  double beyond8 = 0;  // share of pixels with a channel more than 8 levels off
};

Difference Compare(const RgbPicture& a, const RgbPicture& b) {
  Difference d;
  std::size_t far = 0;
  for (std::size_t p = 0; p < a.rgb.size(); p += 3) {
    int most = 0;
    for (int c = 0; c < 3; ++c) {
      const int off = std::abs(int(a.rgb[p + c]) - int(b.rgb[p + c]));
      d.mean += off;
      most = std::max(most, off);
    }
    far += most > 8;
  }
  d.mean /= double(a.rgb.size());
  d.beyond8 = double(far) / double(a.rgb.size() / 3);
  return d;
}

// The saddle z = r s with its box and the colour bar by height, in a
// window with room for their numbers.
std::vector<std::string> BoxedSaddle() {
  return {"--x", "r", "--y", "s", "--z", "r*s", "--r1", "-1", "--r2", "1", "--s1", "-1",
          "--s2", "1", "--segm-r", "30", "--segm-s", "30", "--axes", "box", "--colour",
          "height", "--alfa", "35", "--x1", "-2.3", "--x2", "2.9", "--y1", "-2.3"};
}

// The bounds: a mean of 2 levels and 1 % of the pixels more than 8 levels
// off, which only edges reach. Where the pictures hold many edges the PDF
// reader's rule for the pixels along a triangle's edge (it fills fewer
// than the painting, whose outline takes in every pixel an edge passes
// through) and its grid lines (a band two pixels wide where the painting's
// line walk takes one) differ from the painting's on up to 4 % of them;
// the SVG outlines are widened to the painting's rule (VectorPicture.h).
// An anti-aliased PNG's edges are block means, which neither reader's are.
TEST(VectorFiles, DrawnBackTheyDifferFromThePngOnlyAtEdges) {
  struct Bounds {
    double mean, beyond8;
  };
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int width, height;
    Bounds pdf, svg;
  };
  constexpr Bounds kEdges{2.0, 0.01};
  const std::vector<Case> cases = {
      {"default", {}, 500, 500, kEdges, kEdges},
      {"wide", {"--size", "600x300", "--alfa", "30"}, 600, 300, kEdges, kEdges},
      {"grid lines", {"--grid"}, 500, 500, {3.5, 0.045}, kEdges},
      {"a gallery sphere", {"--preset", "sphere", "--size", "300"}, 300, 300, {2.0, 0.03}, kEdges},
      {"fine grid", {"--segm-r", "200", "--segm-s", "60"}, 500, 500, {2.0, 0.025}, kEdges},
      {"anti-aliased", {"--size", "400", "--antialias", "2"}, 400, 400, {5.0, 0.05}, {4.0, 0.03}},
      // Each reader sets the numbers itself, the PDF's in Helvetica.
      {"box and colour bar", BoxedSaddle(), 500, 500, {2.5, 0.03}, {2.0, 0.015}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    for (const char* ending : {".pdf", ".svg"}) {
      SCOPED_TRACE(std::string(c.name) + ending);
      const Bounds bounds = std::string(ending) == ".pdf" ? c.pdf : c.svg;
      const std::string png = folder / "picture.png", vector = folder / (std::string("v") + ending);
      std::vector<std::string> args = c.options;
      args.insert(args.end(), {"-o", png});
      ASSERT_EQ(RenderWith(args).status, 0);
      args.back() = vector;
      const auto rendered = RenderWith(args);
      ASSERT_EQ(rendered.status, 0) << rendered.err;
      RgbPicture expected, drawn;
      ASSERT_TRUE(testing_support::ReadPng(png, expected));
      ASSERT_TRUE(testing_support::ReadPng(DrawnBack(vector, c.width, c.height), drawn));
      ASSERT_EQ(drawn.width, c.width);
      ASSERT_EQ(drawn.height, c.height);
      const Difference d = Compare(expected, drawn);
      EXPECT_LE(d.mean, bounds.mean);
      EXPECT_LE(d.beyond8, bounds.beyond8);
      // The numbers of every sitting, for the figures of docs/exports.md.
      std::printf("%s%s: mean %.2f levels, %.2f %% of the pixels more than 8 off\n", c.name,
                  ending, d.mean, 100 * d.beyond8);
    }
  }
}

// With exact hiding, surfaces that pass through each other: the vector
// picture hides as the PNG with exact hiding does. The Whitney umbrella
// (x = uv, y = u, z = v^2, from Wikipedia's "Whitney umbrella") crosses
// itself along u = 0, which the odd grid puts inside its cells; the Klein
// bottle's "bottle shape" (Wikipedia's "Klein bottle", Parametrization)
// passes its neck through its side. Drawn far to near instead, the
// umbrella's crossing is wrong on more pixels than the bound allows. The
// bottle has long outlines where the back of the surface folds behind the
// front, on whose pixels the PNG's depth test chooses between two
// neighbours' outlines where the vector picture paints the nearer last:
// there it takes 1.5 % in SVG, and in PDF, with the reader's rule for
// edges, the bound used above for the fine grid.
TEST(VectorFiles, WithExactHidingCrossingSurfacesHideAsThePngDoes) {
  const std::vector<std::string> umbrella = {
      "--x", "r*s", "--y", "r", "--z", "s*s", "--r1=-1", "--r2", "1", "--s1=-1", "--s2", "1",
      "--segm-r", "7", "--segm-s", "6", "--alfa", "0", "--beta", "20", "--fit", "--size", "400"};
  const std::vector<std::string> bottle = {
      "--x",
      "-2/15*cos(r)*(3*cos(s)-30*sin(r)+90*cos(r)^4*sin(r)-60*cos(r)^6*sin(r)"
      "+5*cos(r)*cos(s)*sin(r))",
      "--y",
      "-1/15*sin(r)*(3*cos(s)-3*cos(r)^2*cos(s)-48*cos(r)^4*cos(s)+48*cos(r)^6*cos(s)"
      "-60*sin(r)+5*cos(r)*cos(s)*sin(r)-5*cos(r)^3*cos(s)*sin(r)-80*cos(r)^5*cos(s)*sin(r)"
      "+80*cos(r)^7*cos(s)*sin(r))",
      "--z", "2/15*(3+5*cos(r)*sin(r))*sin(s)", "--notation", "common", "--r1", "0", "--r2",
      "3.1415927", "--s1", "0", "--s2", "6.2831853", "--segm-r", "60", "--segm-s", "30",
      "--shading", "smooth", "--fit", "--size", "400"};
  struct Case {
    const char* name;
    std::vector<std::string> options;
    double pdfBeyond8, svgBeyond8;
  };
  const std::vector<Case> cases = {
      {"umbrella", umbrella, 0.01, 0.01},
      {"umbrella with grid lines", [&] {
         auto o = umbrella;
         o.push_back("--grid");
         return o;
       }(), 0.01, 0.01},
      {"bottle", bottle, 0.025, 0.015},
  };
  TempFolder folder;
  const auto drawn = [&](std::vector<std::string> args, const std::string& path) {
    args.insert(args.end(), {"--hiding", "exact", "-o", path});
    const auto rendered = RenderWith(args);
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "");
    RgbPicture picture;
    EXPECT_TRUE(testing_support::ReadPng(
        path.ends_with(".png") ? path : DrawnBack(path, 400, 400), picture));
    return picture;
  };
  for (const Case& c : cases) {
    const RgbPicture expected = drawn(c.options, folder / "exact.png");
    for (const char* ending : {".pdf", ".svg"}) {
      SCOPED_TRACE(std::string(c.name) + ending);
      const Difference d = Compare(expected, drawn(c.options, folder / (std::string("v") + ending)));
      EXPECT_LE(d.mean, 2.0);
      EXPECT_LE(d.beyond8, std::string(ending) == ".pdf" ? c.pdfBeyond8 : c.svgBeyond8);
      std::printf("exact hiding, %s%s: mean %.2f levels, %.2f %% of the pixels more than 8 off\n",
                  c.name, ending, d.mean, 100 * d.beyond8);
    }
  }
  // The umbrella drawn far to near, as a PNG without exact hiding is.
  std::vector<std::string> args = umbrella;
  args.insert(args.end(), {"-o", folder / "painter.svg"});
  ASSERT_EQ(RenderWith(args).status, 0);
  RgbPicture painter;
  ASSERT_TRUE(testing_support::ReadPng(DrawnBack(folder / "painter.svg", 400, 400), painter));
  EXPECT_GT(Compare(drawn(umbrella, folder / "exact.png"), painter).beyond8, 0.01);
}

// A plane of one colour cut into 40 x 40 facets, seen from straight above
// with the light behind the eye: drawn back, no seam between two facets
// lets the background through.
TEST(VectorFiles, ManyFacetsOfOneColourShowNoSeam) {
  TempFolder folder;
  const std::vector<std::string> plane = {
      "--x", "r", "--y", "s", "--z", "0", "--r1=-3", "--r2", "3", "--segm-r", "40",
      "--s1=-3", "--s2", "3", "--segm-s", "40", "--beta", "89.9", "--beta-light", "89.9",
      "--size", "400"};
  const std::string png = folder / "plane.png";
  std::vector<std::string> args = plane;
  args.insert(args.end(), {"-o", png});
  ASSERT_EQ(RenderWith(args).status, 0);
  RgbPicture expected;
  ASSERT_TRUE(testing_support::ReadPng(png, expected));
  const std::size_t centre = 3 * (200 * 400 + 200);
  for (const char* ending : {".pdf", ".svg"}) {
    SCOPED_TRACE(ending);
    const std::string vector = folder / (std::string("plane") + ending);
    args.back() = vector;
    ASSERT_EQ(RenderWith(args).status, 0);
    RgbPicture drawn;
    ASSERT_TRUE(testing_support::ReadPng(DrawnBack(vector, 400, 400), drawn));
    // Wherever the PNG shows the plane's colour two pixels all round, the
    // drawn-back picture shows it too: no seam lets the background through.
    // (At the plane's rim the readers' edges lie up to a pixel inside the
    // painting's, which takes in every pixel its outline passes through.)
    const auto plain = [&](int x, int y) {
      for (int c = 0; c < 3; ++c)
        if (expected.rgb[3 * (y * 400 + x) + c] != expected.rgb[centre + c]) return false;
      return true;
    };
    int inside = 0, seams = 0;
    const auto plainAround = [&](int x, int y) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (!plain(x + dx, y + dy)) return false;
      return true;
    };
    for (int y = 2; y < 398; ++y)
      for (int x = 2; x < 398; ++x) {
        if (!plainAround(x, y)) continue;
        ++inside;
        for (int c = 0; c < 3; ++c)
          seams += std::abs(int(drawn.rgb[3 * (y * 400 + x) + c]) - int(expected.rgb[centre + c])) > 2;
      }
    EXPECT_GT(inside, 20000);
    EXPECT_EQ(seams, 0);
  }
}

// The box's and the bar's numbers are text a reader finds: poppler reads
// from the PDF every tick's number and every name, as the picture shows
// them.
TEST(VectorFiles, TheFramesNumbersAreText) {
  TempFolder folder;
  const std::string pdf = folder / "boxed.pdf";
  std::vector<std::string> args = BoxedSaddle();
  args.insert(args.end(), {"-o", pdf});
  ASSERT_EQ(RenderWith(args).status, 0);
  const testing_support::ToolOutput text = RunTool("pdftotext -raw '" + pdf + "' -");
  ASSERT_EQ(text.status, 0) << text.text;
  std::istringstream read(text.text);
  std::vector<std::string> words{std::istream_iterator<std::string>(read), {}};
  std::vector<std::string> expected;
  for (const char* name : {"x", "y", "z", "z"}) {
    expected.insert(expected.end(), {"-1.0", "-0.5", "0.0", "0.5", "1.0"});
    expected.push_back(name);
  }
  std::sort(words.begin(), words.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(words, expected) << text.text;
  // Without the box or a map, no text and no font.
  const std::string plain = folder / "plain.pdf";
  ASSERT_EQ(RenderWith({"-o", plain}).status, 0);
  EXPECT_EQ(FileBytes(plain).find("/Font"), std::string::npos);
}

TEST(VectorFiles, CarryTheSceneTheyWerePaintedFrom) {
  TempFolder folder;
  const std::string pdf = folder / "a.pdf", svg = folder / "a.svg";
  ASSERT_EQ(RenderWith({"--z", "2*sin(s)", "-o", pdf}).status, 0);
  ASSERT_EQ(RenderWith({"--z", "2*sin(s)", "-o", svg}).status, 0);
  const testing_support::ToolOutput info = RunTool("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.text.find("tessaline-scene"), std::string::npos) << info.text;
  EXPECT_NE(info.text.find("z = 2*sin(s)"), std::string::npos) << info.text;
  EXPECT_NE(FileBytes(svg).find("z = 2*sin(s)\n"), std::string::npos);
  // librsvg reads it as SVG at the picture's size.
  const testing_support::ToolOutput size = RunTool("rsvg-convert --format=png '" + svg + "' | identify -");
  EXPECT_NE(size.text.find("500x500"), std::string::npos) << size.text;
}

}  // namespace
