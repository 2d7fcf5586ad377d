// SPDX-License-Identifier: GPL-3.0-or-later
// A library that is not there, or lacks a function, is named in the error
// the run shows; the first missing function is the one named.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sharedlibs/SharedLibrary.h"

namespace {

TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamed) {
  std::string error;
  EXPECT_EQ(sharedlibs::Open("libtessaline-none.so.9", error, "the "), nullptr);
  EXPECT_EQ(error.rfind("cannot load the libtessaline-none.so.9: ", 0), 0u) << error;

  error.clear();
  void* libm = sharedlibs::Open("libm.so.6", error);
  ASSERT_NE(libm, nullptr) << error;
  double (*cosine)(double) = nullptr;
  sharedlibs::FindFunction(libm, "libm.so.6", "cos", cosine, error);
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(error, "");

  void* none = sharedlibs::Find(libm, "libm.so.6", "tessaline_none", error);
  sharedlibs::Find(libm, "libm.so.6", "tessaline_other", error);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(error, "libm.so.6 has no tessaline_none");
}

}  // namespace
