// SPDX-License-Identifier: GPL-3.0-or-later
// A library that is not there, or lacks a function, is named in the error
// the run shows; the first missing one is the one named.

#include <gtest/gtest.h>

#include <string>

#include "sharedlibs/SharedLibrary.h"

namespace {

TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamed) {
  std::string error;
  sharedlibs::TLibrary libm{"libm.so.6"}, none{"libtessaline-none.so.9"},
      after{"libc.so.6"};
  EXPECT_FALSE(sharedlibs::OpenAll({&libm, &none, &after}, error, "the "));
  EXPECT_EQ(error.rfind("cannot load the libtessaline-none.so.9: ", 0), 0u) << error;
  EXPECT_NE(libm.handle, nullptr);
  EXPECT_EQ(after.handle, nullptr);  // not tried after the one that failed

  error.clear();
  ASSERT_TRUE(sharedlibs::OpenAll({&libm}, error)) << error;
  double (*cosine)(double) = nullptr;
  sharedlibs::FindFunction(libm, "cos", cosine, error);
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(error, "");

  EXPECT_EQ(sharedlibs::Find(libm, "tessaline_none", error), nullptr);
  sharedlibs::Find(libm, "tessaline_other", error);
  EXPECT_EQ(error, "libm.so.6 has no tessaline_none");
}

}  // namespace
