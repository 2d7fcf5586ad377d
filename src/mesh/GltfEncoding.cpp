// SPDX-License-Identifier: GPL-3.0-or-later
// The mesh as binary glTF, through tinygltf: one buffer holding the
// indices, positions, normals, texture coordinates and colours, a view and
// an accessor for each.

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

#include <tiny_gltf.h>

#include "mesh/MeshFormats.h"

namespace mesh {
namespace {

// Appends `values` to the buffer as a view of its own and returns the
// accessor that reads it.
template <typename T>
int AddAccessor(tinygltf::Model& model, const std::vector<T>& values, std::size_t count,
                int componentType, int type, int target, bool normalized = false) {
  std::vector<unsigned char>& data = model.buffers[0].data;
  while (data.size() % 4) data.push_back(0);  // every view starts aligned
  tinygltf::BufferView view;
  view.buffer = 0;
  // Taken after the padding and before the insert, so it is the offset of the view's first byte.
  view.byteOffset = data.size();
  view.byteLength = values.size() * sizeof(T);
  view.target = target;
  const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
  data.insert(data.end(), bytes, bytes + view.byteLength);
  model.bufferViews.push_back(view);

  tinygltf::Accessor accessor;
  // Each call pushes one view and one accessor, so the view just added is the last, and accessor k
  // reads view k.
  accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
  accessor.componentType = componentType;
  accessor.type = type;
  // Counts elements, not the numbers in `values`: the positions of 4 vertices are 12 floats with a
  // count of 4.
  accessor.count = count;
  accessor.normalized = normalized;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size()) - 1;
}

}  // namespace

// Flattens the mesh into one array for each attribute, adds each to the single buffer through
// AddAccessor, then links scene, node, mesh and primitive by index and has tinygltf write the
// whole to memory. No file is touched here; a failure comes back as the error text with no bytes.
TEncodedMesh EncodeGlb(const TMesh& mesh) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Tessaline";
  // Must exist before the first AddAccessor call, which appends to buffers[0].
  model.buffers.emplace_back();

  std::vector<std::uint32_t> indices;
  for (const auto& t : mesh.triangles) indices.insert(indices.end(), t.begin(), t.end());
  std::vector<float> positions, normals, parameters;
  std::vector<std::uint8_t> colours;
  // The bounds start inside out, at the largest double and its negative, so the first vertex
  // replaces both. `high` is built from low[0], so `low` has to be declared first. Without a
  // vertex they would stay like this; WriteMesh turns away a mesh without triangles before
  // encoding.
  std::vector<double> low(3, std::numeric_limits<double>::max()), high(3, -low[0]);
  for (const TVertex& v : mesh.vertices) {
    // Rounded to float before the bounds are taken, so that these match the stored numbers
    // exactly. A coordinate 0.1 is stored as about 0.1000000015; a minimum of 0.1 taken from the
    // double would not be a value in the buffer.
    const float p[3] = {float(v.position.x), float(v.position.y), float(v.position.z)};
    for (int k = 0; k < 3; ++k) {
      positions.push_back(p[k]);
      low[k] = std::min(low[k], double(p[k]));
      high[k] = std::max(high[k], double(p[k]));
    }
    for (const double c : {v.normal.x, v.normal.y, v.normal.z}) normals.push_back(float(c));
    parameters.push_back(float(v.r));
    parameters.push_back(float(v.s));
    // Four channels: a view of three single bytes would break the
    // four-byte alignment glTF asks of every vertex attribute.
    colours.insert(colours.end(), {v.colour.red, v.colour.green, v.colour.blue, 255});
  }
  // All attributes of a primitive must have the same count; the loop above adds one entry to each
  // of them for every vertex.
  const std::size_t n = mesh.vertices.size();
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  primitive.indices = AddAccessor(model, indices, indices.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                  TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  const int position = AddAccessor(model, positions, n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                   TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
  // glTF requires the minimum and maximum on the POSITION accessor, while the other attributes may
  // go without.
  model.accessors[position].minValues = low;
  model.accessors[position].maxValues = high;
  primitive.attributes["POSITION"] = position;
  primitive.attributes["NORMAL"] = AddAccessor(model, normals, n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                               TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
  primitive.attributes["TEXCOORD_0"] =
      AddAccessor(model, parameters, n, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2,
                  TINYGLTF_TARGET_ARRAY_BUFFER);
  // Normalized: a reader takes the bytes 0 to 255 as 0 to 1, so 51 becomes 0.2 and the fourth
  // channel's 255 becomes 1, opaque.
  primitive.attributes["COLOR_0"] =
      AddAccessor(model, colours, n, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4,
                  TINYGLTF_TARGET_ARRAY_BUFFER, true);
  // Rounds the length up to a multiple of 4: 13 bytes become 16, and 12 stay 12.
  model.buffers[0].data.resize((model.buffers[0].data.size() + 3) / 4 * 4);

  // An open surface is seen from both sides: its material is double-sided.
  tinygltf::Material material;
  material.name = "surface";
  material.doubleSided = true;
  // glTF's default is 1, which would show the vertex colours as bare metal.
  material.pbrMetallicRoughness.metallicFactor = 0;
  model.materials.push_back(material);
  primitive.material = 0;

  tinygltf::Mesh surface;
  surface.name = "surface";
  surface.primitives.push_back(primitive);
  model.meshes.push_back(surface);
  tinygltf::Node node;
  // The zeros here and below are indices into the model's lists, each of which holds a single
  // entry.
  node.mesh = 0;
  model.nodes.push_back(node);
  tinygltf::Scene scene;
  scene.nodes.push_back(0);
  model.scenes.push_back(scene);
  model.defaultScene = 0;

  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  // The two flags are pretty printing, off, and binary output, on; without the second the stream
  // would get JSON text.
  if (!writer.WriteGltfSceneToStream(&model, out, false, true))
    return {"", "the glTF writer failed"};
  return {std::move(out).str(), ""};
}

}  // namespace mesh
