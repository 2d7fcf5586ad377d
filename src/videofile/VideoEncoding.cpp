// SPDX-License-Identifier: GPL-3.0-or-later
#include "videofile/VideoEncoding.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "imagefile/FileEndings.h"
#include "imagefile/OutputFormats.h"
#include "imagefile/ReplaceFile.h"
#include "videofile/LibAv.h"


namespace videofile {
namespace {

// One row a format: its muxer, encoder and the encoder's settings.
// The quality settings keep a shaded surface within a level or two of its
// picture; one thread and no row threading keep the output reproducible.
// x264 looks 10 frames ahead, not 40: at 500 px that took a 72-frame run
// from 94 to 63 MB at the same file size.
struct VideoDesign {
  VideoFormat format;
  const char* muxer;
  const char* encoder;
  const char* options[4][2];
};

// Each row fills all four option pairs, because Open hands every pair to av_opt_set; a shorter row
// would pass it null pointers.
constexpr VideoDesign kVideoDesigns[] = {
    {VideoFormat::Mp4, "mp4", "libx264",
     {{"crf", "16"}, {"preset", "medium"}, {"threads", "1"}, {"x264-params", "threads=1:rc-lookahead=10"}}},
    {VideoFormat::WebM, "webm", "libvpx-vp9",
     {{"crf", "18"}, {"b", "0"}, {"cpu-used", "4"}, {"row-mt", "0"}}},
};

const VideoDesign& DesignOf(VideoFormat format) {
  for (const VideoDesign& design : kVideoDesigns)
    if (design.format == format) return design;
  // Both enumerators have a row above, so only a format added without one would end here, and it
  // would be encoded as the first row, MP4.
  return kVideoDesigns[0];
}

}  // namespace

std::optional<VideoFormat> VideoFormatOfName(const std::string& name) {
  const std::optional<imagefile::OutputFormatRow> row = imagefile::OutputFormatOfName(name);
  if (!row || row->kind != imagefile::OutputKind::Video) return std::nullopt;
  // Every video row other than Mp4 is taken for WebM, so a third video format needs its own case
  // here.
  return row->format == imagefile::OutputFormat::Mp4 ? VideoFormat::Mp4 : VideoFormat::WebM;
}

std::string VideoEndings() {
  return imagefile::EndingsList(imagefile::EndingsOf(imagefile::OutputKind::Video));
}

std::uint64_t VideoEncoderBytes(VideoFormat format, int width, int height) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  // Each side is widened before the product is formed, as two large sides could overflow an int.
  const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
  // For 500 x 500 MP4: 41,943,040 + 96 * 250,000 = 65,943,040 bytes; the same size in WebM gives
  // 58,720,256 + 160 * 250,000 = 98,720,256.
  return format == VideoFormat::Mp4 ? 40 * kMiB + 96 * pixels : 56 * kMiB + 160 * pixels;
}

std::string VideoSizeProblem(int width, int height) {
  if (width % 2 == 0 && height % 2 == 0) return "";
  return "a video's width and height must both be even, not " + std::to_string(width) + "x" +
         std::to_string(height);
}

// The first five fields are filled by position in VideoStream's constructor, so their order
// matters. The descriptor is borrowed: nothing here closes it.
struct VideoStream::Writer {
  int fd;
  VideoFormat format;
  int width, height, fps;
  // Null until LoadLibAv succeeds; the destructor then knows that there is nothing to free.
  const LibAv* av = nullptr;
  std::string failure;     // the first failure; nothing more is written after it
  std::string written;     // the descriptor's own failure, from Write
  AVFormatContext* muxer = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* picture = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  std::int64_t next = 0;  // the next frame's number, its time in frames

  // Open may stop at any step, so some members can still be null here. The stream is not freed by
  // itself, as it belongs to the muxer.
  ~Writer() {
    if (!av) return;
    av->sws_freeContext(scaler);
    av->av_packet_free(&packet);
    av->av_frame_free(&picture);
    av->avcodec_free_context(&codec);
    // avio_context_free leaves the buffer alone. It is freed through io->buffer, not the pointer
    // Open allocated, because the library may have replaced it.
    if (io) av->av_freep(&io->buffer);
    av->avio_context_free(&io);
    av->avformat_free_context(muxer);
  }

  // The library carries only an error number back, so the descriptor's own text is kept in
  // `written`, where Fails finds it. After one failed write the later ones are refused at once.
  static int Write(void* opaque, std::uint8_t* bytes, int size) {
    Writer& w = *static_cast<Writer*>(opaque);
    if (!w.written.empty()) return AVERROR(EIO);
    w.written = imagefile::WriteAll(w.fd, bytes, std::size_t(size));
    return w.written.empty() ? size : AVERROR(EIO);
  }

  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    const int fd = static_cast<Writer*>(opaque)->fd;
    // With AVSEEK_SIZE the library asks for the file's size and the position must not move.
    if (whence & AVSEEK_SIZE) {
      struct stat status;
      return fstat(fd, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is the library's own flag, which lseek would not understand, so it is masked
    // out.
    const off_t at = lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
  }

  std::string AvText(int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av->av_strerror(code, text, sizeof text);
    return text;
  }

  // The failure's text, set once: the descriptor's own when it failed.
  bool Fails(int code, const char* step) {
    // Success is any code from zero up, not zero alone: avformat_write_header, for one, may return
    // 1.
    if (code >= 0) return false;
    if (failure.empty())
      failure = !written.empty() ? written : std::string(step) + ": " + AvText(code);
    return true;
  }
  // For allocations: a null pointer becomes ENOMEM. A bool argument selects this overload and an
  // int code the one above.
  bool Fails(bool missing, const char* step) {
    return missing && Fails(AVERROR(ENOMEM), step);
  }

  // Builds the chain from scaler to encoder to muxer to descriptor. On false, `failure` holds the
  // reason and whatever was already allocated waits for the destructor.
  bool Open() {
    // The failures come back as this writer's texts; the libraries' own
    // notes on stderr would only add noise to the command line's.
    av->av_log_set_level(AV_LOG_QUIET);
    const VideoDesign& design = DesignOf(format);
    const AVCodec* encoder = av->avcodec_find_encoder_by_name(design.encoder);
    if (!encoder) {
      failure = std::string("this FFmpeg has no ") + design.encoder + " encoder";
      return false;
    }
    if (Fails(av->avformat_alloc_output_context2(&muxer, nullptr, design.muxer, nullptr), "muxer"))
      return false;
    muxer->flags |= AVFMT_FLAG_BITEXACT;
    constexpr int kBufferSize = 1 << 16;
    auto* buffer = static_cast<std::uint8_t*>(av->av_malloc(kBufferSize));
    if (Fails(!buffer, "output buffer")) return false;
    // The context keeps `this` for the callbacks, so the Writer must stay at one address, which
    // VideoStream's unique_ptr ensures.
    io = av->avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, &Write, &Seek);
    // The buffer passes to the context only on success; without one, the destructor has no io to
    // reach it through.
    if (!io) av->av_free(buffer);
    if (Fails(!io, "output")) return false;
    // A seek by zero moves nothing but fails on a pipe, which tells whether `fd` can seek.
    io->seekable = lseek(fd, 0, SEEK_CUR) < 0 ? 0 : AVIO_SEEKABLE_NORMAL;
    if (!io->seekable && format == VideoFormat::Mp4) {
      // The MP4 muxer goes back to write the index; a WebM streams.
      failure = "an MP4 is finished by seeking back in it, which a pipe cannot do; "
                "a .webm can be written to one";
      return false;
    }
    muxer->pb = io;
    stream = av->avformat_new_stream(muxer, nullptr);
    codec = av->avcodec_alloc_context3(encoder);
    picture = av->av_frame_alloc();
    packet = av->av_packet_alloc();
    if (Fails(!stream || !codec || !picture || !packet, "encoder")) return false;
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a frame's number serves as its time: at 24 a second, frame 48 is
    // at 2 s.
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    // These tags tell a player how to turn the planes back into RGB, so they must agree with what
    // the scaler below produces.
    codec->color_range = AVCOL_RANGE_MPEG;
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_primaries = AVCOL_PRI_SMPTE170M;
    codec->color_trc = AVCOL_TRC_SMPTE170M;
    codec->thread_count = 1;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // Such a container stores the encoder's parameters once in its header. The flag has to be set
    // before avcodec_open2 to take effect.
    if (muxer->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The search in children is needed because settings such as crf belong to the encoder's
    // private options, not to the codec context itself.
    for (const auto& [key, value] : design.options)
      if (Fails(av->av_opt_set(codec, key, value, AV_OPT_SEARCH_CHILDREN), "encoder setting"))
        return false;
    if (Fails(av->avcodec_open2(codec, encoder, nullptr), "encoder")) return false;
    // Copied after the encoder is opened, since opening it produces the header data the muxer
    // needs.
    if (Fails(av->avcodec_parameters_from_context(stream->codecpar, codec), "stream")) return false;
    // Only a wish: writing the header may change the stream's time base, which is why Encode
    // rescales each packet.
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    picture->format = codec->pix_fmt;
    picture->width = width;
    picture->height = height;
    if (Fails(av->av_frame_get_buffer(picture, 0), "frame")) return false;
    scaler = av->sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, AV_PIX_FMT_YUV420P,
                            SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT,
                            nullptr, nullptr, nullptr);
    if (Fails(!scaler, "colour conversion")) return false;
    if (Fails(av->avformat_write_header(muxer, nullptr), "header")) return false;
    return true;
  }

  // Sends `frame` (null: the end) and writes every packet the encoder has.
  bool Encode(const AVFrame* frame) {
    if (Fails(av->avcodec_send_frame(codec, frame), "encoding")) return false;
    for (;;) {
      const int got = av->avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants another frame, EOF that its flush is complete; neither is a
      // failure.
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (Fails(got, "encoding")) return false;
      // WebM counts in milliseconds, so at 24 frames a second time 3 becomes 125.
      av->av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The call takes over the packet's data and leaves it blank, so the next round can reuse it.
      if (Fails(av->av_interleaved_write_frame(muxer, packet), "writing")) return false;
    }
  }

  bool Put(const image::TBitmap& frame) {
    // The encoder may still hold the last picture for its look-ahead; this gives `picture` a fresh
    // buffer then, so that the conversion does not overwrite it.
    if (Fails(av->av_frame_make_writable(picture), "frame")) return false;
    const std::uint8_t* rows[1] = {frame.ScanLine(0)};
    // Measured between two rows, so padding, or a negative step for rows stored bottom up, is
    // carried over.
    const int stride[1] = {height > 1 ? int(frame.ScanLine(1) - frame.ScanLine(0)) : 3 * width};
    av->sws_scale(scaler, rows, stride, 0, height, picture->data, picture->linesize);
    picture->pts = next++;
    return Encode(picture);
  }

  // The order is fixed: the encoder's held frames must be written before the trailer. avio_flush
  // returns nothing, so a late write error is read from io->error.
  bool Close() {
    if (!Encode(nullptr)) return false;
    if (Fails(av->av_write_trailer(muxer), "trailer")) return false;
    av->avio_flush(io);
    return !Fails(io->error, "writing");
  }
};

// A constructor cannot return a text, so a failure is stored and comes back from the first Put or
// Close.
VideoStream::VideoStream(int fd, VideoFormat format, int width, int height, int framesPerSecond)
    : writer_(new Writer{fd, format, width, height, framesPerSecond}) {
  if (const std::string problem = VideoSizeProblem(width, height); !problem.empty())
    writer_->failure = problem;
  else if ((writer_->av = LoadLibAv(writer_->failure)))
    writer_->Open();
}

// Defined here, where Writer is a complete type, as the unique_ptr needs to delete it.
VideoStream::~VideoStream() = default;

std::string VideoStream::Put(const image::TBitmap& frame) {
  Writer& w = *writer_;
  if (!w.failure.empty()) return w.failure;
  // The scaler reads by the first size, so a smaller frame would be read past its end. The
  // mismatch is stored and stops the stream for good.
  if (frame.Width() != w.width || frame.Height() != w.height)
    return w.failure = "the frames differ in size";
  w.Put(frame);
  return w.failure;
}

std::string VideoStream::Close() {
  Writer& w = *writer_;
  if (w.failure.empty()) w.Close();
  return w.failure;
}

}  // namespace videofile
