/*
 * Decodes the first Theora stream of an Ogg file to RGBA, with frames asked for in any order. open
 * splits the whole file into packets, gives the first three to read_headers and keeps the rest as
 * frames. decode asks first_needed_for where to start, because frames other than key frames build
 * on earlier ones, and convert then writes out the picture.
 */
#include "engine/render/video/theora_decoder.h"

#include <algorithm>
#include <cstring>

#include <theora/theoradec.h>

namespace kelvara::engine {
namespace {

using packet_bytes = std::vector<unsigned char>;

constexpr std::size_t header_packets = 3;

bool begins_theora(const ogg_page& page) {
  constexpr char signature[] = "\x80theora";
  // Less one for the terminating zero, which leaves seven bytes to compare.
  constexpr long length = sizeof signature - 1;
  return ogg_page_bos(&page) != 0 && page.body_len >= length &&
         std::memcmp(page.body, signature, length) == 0;
}

/// The packets of the file's first Theora stream: the headers, then one a frame.
std::vector<packet_bytes> read_packets(std::span<const std::uint8_t> file) {
  std::vector<packet_bytes> packets;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  const auto size = static_cast<long>(file.size());
  std::ranges::copy(file, ogg_sync_buffer(&sync, size));
  ogg_sync_wrote(&sync, size);

  // Zeroed, so that the clear at the end has nothing to free when no Theora stream turned up.
  ogg_stream_state video{};
  bool found = false;
  ogg_page page;
  // A result of 0 means that the data is used up; a negative one means that bytes were skipped to
  // find a page, and the search goes on.
  while (const int result = ogg_sync_pageout(&sync, &page)) {
    if (result > 0 && !found && begins_theora(page)) {
      found = ogg_stream_init(&video, ogg_page_serialno(&page)) == 0;
    }
    // ogg_stream_pagein refuses pages with another serial number, which is how sound and other
    // streams drop out.
    if (result < 0 || !found || ogg_stream_pagein(&video, &page) != 0) {
      continue;
    }
    ogg_packet packet;
    while (ogg_stream_packetout(&video, &packet) > 0) {
      // Copied, because the packet points into memory that libogg reuses.
      packets.emplace_back(packet.packet, packet.packet + packet.bytes);
    }
  }
  ogg_stream_clear(&video);
  ogg_sync_clear(&sync);
  return packets;
}

ogg_packet as_packet(packet_bytes& bytes, bool first = false) {
  ogg_packet packet{};
  // Points into bytes without copying, so they must outlive the packet.
  packet.packet = bytes.data();
  packet.bytes = static_cast<long>(bytes.size());
  packet.b_o_s = first ? 1 : 0;
  packet.granulepos = -1;
  return packet;
}

std::uint8_t to_byte(int fixed_point) {
  // Adding 128 rounds to the nearest before the shift. White, at a luma of 235, makes 298 * 219 =
  // 65262, which comes out as 255.
  return static_cast<std::uint8_t>(std::clamp((fixed_point + 128) >> 8, 0, 255));
}

/// Studio-range BT.601 to RGBA, in 8-bit fixed point.
void convert(const th_info& info, const th_ycbcr_buffer& planes, std::uint8_t* rgba) {
  // Chroma is halved across except in 4:4:4, and halved down in 4:2:0, where pixel (5, 3) takes
  // chroma sample (2, 1).
  const int shift_x = info.pixel_fmt == TH_PF_444 ? 0 : 1;
  const int shift_y = info.pixel_fmt == TH_PF_420 ? 1 : 0;
  const auto left = static_cast<int>(info.pic_x);
  const auto top = static_cast<int>(info.pic_y);
  for (int y = top; y < top + static_cast<int>(info.pic_height); ++y) {
    const unsigned char* lumas = planes[0].data + y * planes[0].stride;
    const unsigned char* blues = planes[1].data + (y >> shift_y) * planes[1].stride;
    const unsigned char* reds = planes[2].data + (y >> shift_y) * planes[2].stride;
    for (int x = left; x < left + static_cast<int>(info.pic_width); ++x) {
      const int luma = 298 * (lumas[x] - 16);
      const int blue = blues[x >> shift_x] - 128;
      const int red = reds[x >> shift_x] - 128;
      *rgba++ = to_byte(luma + 409 * red);
      *rgba++ = to_byte(luma - 100 * blue - 208 * red);
      *rgba++ = to_byte(luma + 516 * blue);
      *rgba++ = 255;
    }
  }
}

}  // namespace

struct theora_decoder::stream {
  th_info info{};
  std::unique_ptr<th_dec_ctx, decltype(&th_decode_free)> context{nullptr, th_decode_free};
  std::vector<packet_bytes> frames;
  int decoded = -1;  ///< The frame that the context holds.

  bool read_headers(std::span<packet_bytes> headers) {
    th_info_init(&info);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    // The headers must go in by their order in the file, and all_of stops at the first that is
    // refused. The context then stays null, which is what reports the failure.
    const bool sound = std::ranges::all_of(headers, [&](packet_bytes& header) {
      ogg_packet packet = as_packet(header, &header == headers.data());
      return th_decode_headerin(&info, &comment, &setup, &packet) > 0;
    });
    if (sound) {
      context.reset(th_decode_alloc(&info, setup));
    }
    // The setup is needed just until th_decode_alloc returns, so it is freed whether or not that
    // worked.
    th_setup_free(setup);
    th_comment_clear(&comment);
    return context != nullptr;
  }

  /// Where decoding must begin to reach `index`: after the frame held, or at a key frame.
  int first_needed_for(int index) {
    int first = index;
    // With frame 10 held, a request for 12 goes back to 11 unless 12 is a key frame, while a
    // request for 5 goes back to the nearest key frame or to 0. Before any decoding the held index
    // is -1, so frame 0 counts as the next.
    for (; first > 0 && first != decoded + 1; --first) {
      ogg_packet packet = as_packet(frames[static_cast<std::size_t>(first)]);
      if (th_packet_iskeyframe(&packet) == 1) {
        break;
      }
    }
    return first;
  }
};

theora_decoder::theora_decoder() : stream_(std::make_unique<stream>()) {}

theora_decoder::~theora_decoder() = default;

std::unique_ptr<theora_decoder> theora_decoder::open(std::span<const std::uint8_t> file) {
  std::vector<packet_bytes> packets = read_packets(file);
  auto decoder = std::make_unique<theora_decoder>();
  // At least one packet must follow the headers, which also gives the clamp in decode a valid
  // range.
  if (packets.size() <= header_packets ||
      !decoder->stream_->read_headers(std::span(packets).first(header_packets))) {
    return nullptr;
  }
  packets.erase(packets.begin(), packets.begin() + header_packets);
  decoder->stream_->frames = std::move(packets);
  return decoder;
}

int theora_decoder::width() const {
  return static_cast<int>(stream_->info.pic_width);
}

int theora_decoder::height() const {
  return static_cast<int>(stream_->info.pic_height);
}

int theora_decoder::frame_count() const {
  return static_cast<int>(stream_->frames.size());
}

float theora_decoder::frame_rate() const {
  return static_cast<float>(stream_->info.fps_numerator) /
         static_cast<float>(stream_->info.fps_denominator);
}

void theora_decoder::decode(int index, std::span<std::uint8_t> rgba) {
  index = std::clamp(index, 0, frame_count() - 1);
  // The frame already held is not decoded again, but its picture is still converted below.
  if (index != stream_->decoded) {
    for (int frame = stream_->first_needed_for(index); frame <= index; ++frame) {
      // A damaged packet leaves the previous picture in place, which is the best there is.
      const ogg_packet packet = as_packet(stream_->frames[static_cast<std::size_t>(frame)]);
      th_decode_packetin(stream_->context.get(), &packet, nullptr);
    }
    stream_->decoded = index;
  }
  th_ycbcr_buffer planes;
  // A buffer that is too small is left untouched, though the decoder has moved to the frame by
  // then.
  const bool fits = rgba.size() >= static_cast<std::size_t>(width()) * height() * 4;
  if (fits && th_decode_ycbcr_out(stream_->context.get(), planes) == 0) {
    convert(stream_->info, planes, rgba.data());
  }
}

}  // namespace kelvara::engine
