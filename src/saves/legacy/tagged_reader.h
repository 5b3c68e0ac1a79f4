#pragma once

#include <map>

#include "saves/records/record_stream.h"

namespace kelvara {

/// Reads the old save format, in which every value is a record with a name of its own.
class tagged_reader {
 public:
  /// `data` must outlive the reader.
  explicit tagged_reader(byte_view data);

  /// The number of records, which no list in the file can exceed.
  int size() const { return static_cast<int>(records_.size()); }

  /// Both throw `record_error` if the search runs into damage; `read` also for a missing tag.
  bool has(const std::string& tag) const;
  template <typename Value>
  void read(const std::string& tag, Value& value) const {
    open(tag)(value);
  }

  template <typename Value>
  Value get(const std::string& tag) const {
    return open(tag).next<Value>();
  }

 private:
  /// A reader that stands at the tag's value.
  record_reader open(const std::string& tag) const;

  std::map<std::string, byte_view> records_;
  bool damaged_ = false;
};

}  // namespace kelvara
