/*
 * Packs save files into a zip archive in memory with libzip and unpacks one under strict checks.
 * Both directions wrap a byte buffer in a libzip source, open an archive on it and let the smart
 * pointers release both on early returns. Sources are reference counted and an opened archive
 * takes over one reference, which decides where `zip_source_keep` and `release` are needed.
 * Reading is all or nothing: one bad entry refuses the whole archive.
 */
#include "online/backend/zip_archive.h"

#include <memory>
#include <set>

#include <zip.h>

#include "engine/core/log.h"

namespace kelvara::zip_archive {
namespace {

namespace log = engine::log;

struct source_closer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using source_ptr = std::unique_ptr<zip_source_t, source_closer>;

struct archive_discarder {
  // Discarding frees the archive without writing its changes, which suits each path that leaves
  // before a successful close.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using archive_ptr = std::unique_ptr<zip_t, archive_discarder>;

std::optional<engine::bytes> read_source(zip_source_t* source) {
  if (zip_source_open(source) < 0) {
    return std::nullopt;
  }
  engine::bytes data;
  std::uint8_t chunk[16384];
  zip_int64_t got = 0;
  while ((got = zip_source_read(source, chunk, sizeof chunk)) > 0) {
    data.insert(data.end(), chunk, chunk + got);
  }
  zip_source_close(source);
  // The loop ends on 0 at the end of the data and on a negative value for an error, so a partly
  // read buffer is not returned.
  if (got < 0) {
    return std::nullopt;
  }
  return data;
}

}  // namespace

bool flat_save_name(const std::string& name) {
  constexpr std::string_view suffix = ".pb";
  constexpr std::size_t longest = 128;
  // ".pb" alone is refused because its 3 characters equal the suffix length, while "a.pb" passes.
  // Directory separators fail the character test below.
  if (name.size() <= suffix.size() || name.size() > longest || name.front() == '.' ||
      !name.ends_with(suffix)) {
    return false;
  }
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (!plain) {
      return false;
    }
  }
  // Dots are allowed singly, so "boat.1.pb" passes and "a..pb" does not.
  return name.find("..") == std::string::npos;
}

std::optional<engine::bytes> write(const std::vector<entry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  source_ptr target{zip_source_buffer_create(nullptr, 0, 0, &error)};
  if (!target) {
    zip_error_fini(&error);
    return std::nullopt;
  }
  archive_ptr archive{zip_open_from_source(target.get(), ZIP_TRUNCATE, &error)};
  zip_error_fini(&error);
  if (!archive) {
    return std::nullopt;
  }
  // The archive takes a reference when it opens; keep ours to read the result back.
  zip_source_keep(target.get());
  for (const entry& item : entries) {
    // The last argument, 0, leaves the bytes owned by the caller. libzip reads them only at
    // `zip_close`, so `entries` must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive.get(), item.data.data(), item.data.size(), 0);
    if (data == nullptr ||
        zip_file_add(archive.get(), item.name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
      // The archive owns the source only once adding succeeds, so on failure it is released here.
      // A null source is accepted by this call.
      zip_source_free(data);
      log::error("zip_archive: cannot add {}: {}", item.name, zip_strerror(archive.get()));
      return std::nullopt;
    }
  }
  // Compression and output happen here, so errors in the data can appear now even though each add
  // succeeded. A failed close leaves the archive to the discarder.
  if (zip_close(archive.get()) < 0) {
    log::error("zip_archive: cannot write the archive: {}", zip_strerror(archive.get()));
    return std::nullopt;
  }
  // A successful close has already freed the archive, so the pointer must be given up or the
  // discarder would free it again.
  archive.release();  // closed
  return read_source(target.get());
}

std::optional<std::vector<entry>> read(const engine::bytes& archive_bytes, const limits& caps) {
  zip_error_t error;
  zip_error_init(&error);
  source_ptr source{
      zip_source_buffer_create(archive_bytes.data(), archive_bytes.size(), 0, &error)};
  if (!source) {
    zip_error_fini(&error);
    return std::nullopt;
  }
  archive_ptr archive{zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error)};
  zip_error_fini(&error);
  if (!archive) {
    return std::nullopt;
  }
  zip_source_keep(source.get());  // the archive's reference goes with it
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  // A negative count is tested first, because the cast would turn it into a huge number.
  if (count < 0 || static_cast<std::size_t>(count) > caps.max_entries) {
    return std::nullopt;
  }
  std::vector<entry> entries;
  std::size_t total = 0;
  std::set<std::string> names;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The flags tell whether libzip filled in the name and size; without both, the checks below
    // would have nothing valid to test.
    if (zip_stat_index(archive.get(), i, 0, &stat) < 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
      return std::nullopt;
    }
    const std::string name = stat.name;
    // The limits are checked on the declared size before the buffer is allocated. With the default
    // caps, four entries of 4 MiB reach exactly 16 MiB and pass, and a fifth holding even one byte
    // is refused. Duplicate names are refused too, since a later file would replace an earlier
    // one.
    if (!flat_save_name(name) || !names.insert(name).second || stat.size > caps.max_entry_bytes ||
        total + stat.size > caps.max_total_bytes) {
      return std::nullopt;
    }
    total += stat.size;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file{zip_fopen_index(archive.get(), i, 0),
                                                            &zip_fclose};
    if (!file) {
      return std::nullopt;
    }
    engine::bytes data(stat.size);
    // One byte more than declared shows a lying header.
    std::uint8_t extra = 0;
    if (zip_fread(file.get(), data.data(), data.size()) != static_cast<zip_int64_t>(data.size()) ||
        zip_fread(file.get(), &extra, 1) != 0) {
      return std::nullopt;
    }
    entries.push_back({name, std::move(data)});
  }
  return entries;
}

}  // namespace kelvara::zip_archive
