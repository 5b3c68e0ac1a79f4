/*
 * Reads a glTF accessor of several stored types into one flat list of floats, element after
 * element. read_numbers describes the dense data as a stored_run, read picks the C++ number type,
 * and read_as checks the range and converts. Sparse entries, read by the same path, are then
 * written over the result.
 */
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/render/gltf/gltf.h"

namespace kelvara::engine::gltf {
namespace {

// Where a run of elements lies in the file, and how each is stored.
struct stored_run {
  int view = 0;
  std::size_t offset = 0;
  std::size_t count = 0;
  std::size_t width = 1;  // numbers in an element
  int number_type = 0;
  bool normalized = false;
};

template <typename Number>
std::vector<float> read_as(const tinygltf::Model& file, const stored_run& run) {
  const tinygltf::BufferView& view = file.bufferViews.at(run.view);
  const std::vector<unsigned char>& data = file.buffers.at(view.buffer).data;
  const std::size_t element_size = run.width * sizeof(Number);
  // A byteStride of zero means that the elements are packed without gaps.
  const std::size_t stride = view.byteStride != 0 ? view.byteStride : element_size;
  const std::size_t start = view.byteOffset + run.offset;
  // The last element needs its own size, not a whole stride: three elements of 12 bytes at stride
  // 16 need 2 * 16 + 12 = 44 bytes. With no elements, count - 1 would wrap, so that case is let
  // through first.
  if (run.count > 0 && start + (run.count - 1) * stride + element_size > data.size()) {
    throw std::runtime_error{"an accessor runs past the end of its buffer"};
  }

  // Normalized integers are fractions of their type's maximum: an unsigned byte of 51 becomes 51 /
  // 255 = 0.2.
  const float full = run.normalized ? static_cast<float>(std::numeric_limits<Number>::max()) : 1;
  std::vector<float> numbers(run.count * run.width);
  float* next = numbers.data();
  for (std::size_t element = 0; element < run.count; ++element) {
    const unsigned char* first = data.data() + start + element * stride;
    for (std::size_t part = 0; part < run.width; ++part) {
      Number stored;
      // Copied, not read through a cast pointer, because the bytes may not be aligned for the
      // type.
      std::memcpy(&stored, first + part * sizeof stored, sizeof stored);
      *next++ = static_cast<float>(stored) / full;
    }
  }
  return numbers;
}

std::vector<float> read(const tinygltf::Model& file, const stored_run& run) {
  switch (run.number_type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return read_as<float>(file, run);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return read_as<std::uint8_t>(file, run);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return read_as<std::uint16_t>(file, run);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return read_as<std::uint32_t>(file, run);
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      return read_as<std::int8_t>(file, run);
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return read_as<std::int16_t>(file, run);
    default:
      throw std::runtime_error{"an accessor has an unknown number type"};
  }
}

void apply_sparse(const tinygltf::Model& file, const tinygltf::Accessor& accessor,
                  std::size_t width, std::vector<float>& numbers) {
  const auto& sparse = accessor.sparse;
  const auto count = static_cast<std::size_t>(sparse.count);
  const auto places =
      read(file, {sparse.indices.bufferView, static_cast<std::size_t>(sparse.indices.byteOffset),
                  count, 1, sparse.indices.componentType});
  const auto values =
      read(file, {sparse.values.bufferView, static_cast<std::size_t>(sparse.values.byteOffset),
                  count, width, accessor.componentType, accessor.normalized});
  for (std::size_t index = 0; index < values.size(); ++index) {
    // With a width of 3, value 7 is part 1 of entry 2; if that entry's place is 10, it lands at 10
    // * 3 + 1 = 31. A place beyond the list makes `at` throw.
    const auto place = static_cast<std::size_t>(places[index / width]);
    numbers.at(place * width + index % width) = values[index];
  }
}

}  // namespace

std::vector<float> read_numbers(const tinygltf::Model& file, int accessor) {
  const tinygltf::Accessor& source = file.accessors.at(accessor);
  const auto width = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(source.type));
  // Without a view the base is all zeros, for the sparse entries, if there are any, to write over.
  std::vector<float> numbers = source.bufferView < 0
                                   ? std::vector<float>(source.count * width)
                                   : read(file, {source.bufferView, source.byteOffset, source.count,
                                                 width, source.componentType, source.normalized});
  if (source.sparse.isSparse) {
    apply_sparse(file, source, width, numbers);
  }
  return numbers;
}

}  // namespace kelvara::engine::gltf
