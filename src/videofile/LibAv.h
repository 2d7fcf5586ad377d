// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FFmpeg's libraries, loaded when a video is first written: linked in, they
// and what they link would be mapped into every run of the program, and the
// commands that draw nothing must start in a small address space.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace videofile {

// Every function the writer calls, each with the library it is in.
#define TESSALINE_LIBAV_FUNCTIONS(X)                                                           \
  X(util, av_strerror) X(util, av_malloc) X(util, av_free) X(util, av_freep)                   \
  X(util, av_opt_set) X(util, av_frame_alloc) X(util, av_frame_free)                           \
  X(util, av_frame_get_buffer) X(util, av_frame_make_writable) X(util, av_log_set_level)       \
  X(codec, avcodec_find_encoder_by_name) X(codec, avcodec_alloc_context3)                      \
  X(codec, avcodec_free_context) X(codec, avcodec_open2)                                       \
  X(codec, avcodec_parameters_from_context) X(codec, avcodec_send_frame)                       \
  X(codec, avcodec_receive_packet) X(codec, av_packet_alloc) X(codec, av_packet_free)          \
  X(codec, av_packet_rescale_ts)                                                               \
  X(format, avformat_alloc_output_context2) X(format, avformat_free_context)                   \
  X(format, avformat_new_stream) X(format, avformat_write_header)                              \
  X(format, av_interleaved_write_frame) X(format, av_write_trailer)                            \
  X(format, avio_alloc_context) X(format, avio_context_free) X(format, avio_flush)             \
  X(scale, sws_getContext) X(scale, sws_scale) X(scale, sws_freeContext)

struct LibAv {
#define TESSALINE_LIBAV_POINTER(library, name) decltype(&::name) name = nullptr;
  TESSALINE_LIBAV_FUNCTIONS(TESSALINE_LIBAV_POINTER)
#undef TESSALINE_LIBAV_POINTER
};

// The libraries, loaded once and kept; null with `error` set to why they
// cannot be loaded.
const LibAv* LoadLibAv(std::string& error);

}  // namespace videofile
