// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG writer's files decode, by the PNG library, to exactly the
// picture's pixels, whatever the size and whether a text rides along; the
// library also checks the deflate stream's checksum, which a large picture
// has combined from its parts.

#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "imagefile/PictureEncoding.h"
#include "imagefile/PictureFile.h"
#include "support/BlankPicture.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"
#include "threads/WorkShare.h"

namespace {

// Random bytes, then runs of one colour: what the Sub filter meets on a
// surface's picture, its noise and its flat background.
image::TBitmap Picture(int width, int height, unsigned seed) {
  image::TBitmap picture = testing_support::BlankPicture(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 3 * width; ++x)
      picture.ScanLine(y)[x] = x < 3 * width / 2 ? static_cast<std::uint8_t>(random())
                                                 : static_cast<std::uint8_t>(x % 3 * 100 + y);
  return picture;
}

TEST(PngEncoding, DecodesToThePicturesPixels) {
  const testing_support::TempFolder folder;
  const struct {
    int width, height;
    bool text;
  } cases[] = {{1, 1, false},   {3, 2, true},     {300, 7, false}, {17, 400, true},
               {1000, 60, false}, {600, 300, true}, {301, 299, false},
               // Large ones are deflated in two parts; here each part is one
               // pixel wide, with rows of four bytes.
               {1, 70001, false},
               // Beyond 1000 pixels a side, in a part for every 4 MiB: three.
               {1001, 4200, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const image::TBitmap picture = Picture(c.width, c.height, c.width * 31 + c.height);
    const std::string path = (folder / "p.png").string();
    const auto text = c.text ? std::optional(imagefile::PictureText{"Key", "a text"}) : std::nullopt;
    ASSERT_TRUE(imagefile::WritePicture(picture, path, text).written);
    testing_support::RgbPicture read;
    ASSERT_TRUE(testing_support::ReadPng(path, read));
    const testing_support::RgbPicture expected = testing_support::FromBitmap(picture);
    EXPECT_EQ(read.width, c.width);
    EXPECT_EQ(read.height, c.height);
    EXPECT_TRUE(read.rgb == expected.rgb);
  }
}

// A large picture is cut into its parts by its size alone: the bytes are
// the same whether the encoder starts its own thread or is given a
// render's workers, however many threads those have.
TEST(PngEncoding, TheBytesDoNotDependOnTheThreads) {
  for (const auto [width, height] : {std::pair{600, 300},  // 527 KiB of rows: two parts
                                     std::pair{1001, 4200}}) {  // 12 MiB: three
    const image::TBitmap picture = Picture(width, height, 7);
    const imagefile::EncodedPicture alone = imagefile::EncodePicture(picture, imagefile::PictureFormat::Png);
    ASSERT_TRUE(alone.error.empty()) << alone.error;
    for (const int threads : {1, 2, 3, 8, 64}) {
      threads::TWorkers workers(threads);
      const imagefile::EncodedPicture shared =
          imagefile::EncodePicture(picture, imagefile::PictureFormat::Png, std::nullopt, &workers);
      EXPECT_TRUE(shared.bytes == alone.bytes) << width << " x " << height << ", " << threads
                                               << " threads";
    }
  }
}

}  // namespace
