// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the golden scene table: one scene a line, NAME, a tab, then the
// arguments of `tessaline render` separated by spaces. Blank lines and lines
// starting with '#' are skipped. scripts/regenerate-golden.sh reads the same
// file the same way, so a change to the format must be made in both.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace golden {

struct Scene {
  int line = 0;  // in the table, from 1; 0 when the table could not be read
  std::string name;
  std::vector<std::string> arguments;
  std::string problem;  // why the line is no usable scene; empty when it is
};

// Names become file names and test names, so they are kept to [A-Za-z0-9_].
inline bool IsSceneName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_';
  });
}

// A malformed line is returned as a scene with a problem, so that the test
// for that line fails instead of the line silently dropping out.
inline std::vector<Scene> ParseScenes(std::istream& in) {
  std::vector<Scene> scenes;
  std::set<std::string> names;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    Scene scene{line, text.substr(0, text.find('\t')), {}, ""};
    if (scene.name.size() < text.size()) {
      std::istringstream words(text.substr(scene.name.size() + 1));
      for (std::string word; words >> word;) scene.arguments.push_back(word);
    }
    if (!IsSceneName(scene.name))
      scene.problem = "a scene name is letters, digits and underscores: '" + scene.name + "'";
    else if (!names.insert(scene.name).second)
      scene.problem = "scene name used twice: " + scene.name;
    scenes.push_back(scene);
  }
  return scenes;
}

inline std::vector<Scene> ReadSceneFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {Scene{0, "", {}, "cannot read " + path}};
  return ParseScenes(file);
}

// Shown by GoogleTest as the parameter of a failing test.
inline void PrintTo(const Scene& scene, std::ostream* out) {
  *out << scene.name;
  for (const std::string& argument : scene.arguments) *out << ' ' << argument;
}

}  // namespace golden
