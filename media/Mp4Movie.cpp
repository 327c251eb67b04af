// H.264 in MP4 through FFmpeg's libraries, into a descriptor from the safe file writer.
#include "MovieWriters.h"

#include "AtomicFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace gravitas;

namespace {

constexpr int kIoBufferSize = 1 << 16;
constexpr const char* kNotSeekable = "not a regular file (an MP4 movie is written out of order)";

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

FileOutcome avFailure(int code) {
    return FileOutcome::failure(avError(code));
}

int writeToDescriptor(void* opaque, std::uint8_t* bytes, int size) {
    const int fd = *static_cast<const int*>(opaque);
    const int total = size;
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, static_cast<std::size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return AVERROR(errno);
        }
        bytes += n;
        size -= static_cast<int>(n);
    }
    return total;
}

std::int64_t seekDescriptor(void* opaque, std::int64_t offset, int whence) {
    const int fd = *static_cast<const int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat info {};
        return ::fstat(fd, &info) == 0 ? std::int64_t(info.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : std::int64_t(at);
}

// The muxer seeks back to complete the file, so it needs a regular file of its own, at its
// start (not one opened for appending, as a shell's ">>" gives).
bool seekableFromStart(int fd) {
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flags >= 0 && !(flags & O_APPEND) &&
           ::lseek(fd, 0, SEEK_CUR) == 0;
}

// One movie being encoded: the muxer on the descriptor, the encoder and the scaler from RGB.
class Mp4Encoder {
public:
    explicit Mp4Encoder(int fd) : fd_(fd) {}
    ~Mp4Encoder() {
        sws_freeContext(scaler_);
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        av_frame_free(&input_);
        avcodec_free_context(&codec_);
        if (io_)
            av_freep(&io_->buffer);
        avio_context_free(&io_);
        avformat_free_context(format_);
    }
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;

    FileOutcome open(QSize size, int framesPerSecond) {
        // The encoder's statistics are not for the user's terminal; failures come back as text.
        av_log_set_level(AV_LOG_ERROR);
        const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
        if (!h264)
            h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!h264)
            return FileOutcome::failure("this FFmpeg has no H.264 encoder");
        if (const int e = avformat_alloc_output_context2(&format_, nullptr, "mp4", nullptr); e < 0)
            return avFailure(e);
        stream_ = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(h264);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!stream_ || !codec_ || !frame_ || !packet_)
            return avFailure(AVERROR(ENOMEM));

        codec_->width = size.width();
        codec_->height = size.height();
        codec_->time_base = AVRational{1, framesPerSecond};
        codec_->framerate = AVRational{framesPerSecond, 1};
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->gop_size = framesPerSecond;
        // libswscale converts with the BT.601 matrix into the limited range: say so.
        codec_->colorspace = AVCOL_SPC_SMPTE170M;
        codec_->color_range = AVCOL_RANGE_MPEG;
        codec_->thread_count = 0;
        if (format_->oformat->flags & AVFMT_GLOBALHEADER)
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // Fast enough for 30 frames a second of 1920 x 1080 on a busy machine (bench/media);
        // at CRF 18 the flat scenes of a simulation keep their look.
        av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
        av_opt_set(codec_->priv_data, "crf", "18", 0);
        if (const int e = avcodec_open2(codec_, h264, nullptr); e < 0)
            return FileOutcome::failure("cannot open the H.264 encoder: " + avError(e));
        if (const int e = avcodec_parameters_from_context(stream_->codecpar, codec_); e < 0)
            return avFailure(e);
        stream_->time_base = codec_->time_base;

        frame_->format = codec_->pix_fmt;
        frame_->width = codec_->width;
        frame_->height = codec_->height;
        if (const int e = av_frame_get_buffer(frame_, 0); e < 0)
            return avFailure(e);

        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        io_ = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, &fd_, nullptr,
                                          writeToDescriptor, seekDescriptor)
                     : nullptr;
        if (!io_) {
            av_free(buffer);
            return avFailure(AVERROR(ENOMEM));
        }
        format_->pb = io_;
        if (const int e = avformat_write_header(format_, nullptr); e < 0)
            return avFailure(e);
        return {};
    }

    FileOutcome add(const QImage& image) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        scaler_ = sws_getCachedContext(scaler_, rgb.width(), rgb.height(), AV_PIX_FMT_RGB24,
                                       codec_->width, codec_->height, codec_->pix_fmt, SWS_BICUBIC,
                                       nullptr, nullptr, nullptr);
        if (!scaler_)
            return FileOutcome::failure("cannot scale a frame of " + std::to_string(rgb.width()) +
                                        "x" + std::to_string(rgb.height()));
        if (FileOutcome copied = copyToPaddedInput(rgb); !copied.ok())
            return copied;
        if (const int e = av_frame_make_writable(frame_); e < 0)
            return avFailure(e);
        sws_scale(scaler_, input_->data, input_->linesize, 0, rgb.height(), frame_->data,
                  frame_->linesize);
        frame_->pts = nextPts_++;
        return send(frame_);
    }

    // Drains the encoder and writes the index.
    FileOutcome finish() {
        if (FileOutcome sent = send(nullptr); !sent.ok())
            return sent;
        if (const int e = av_write_trailer(format_); e < 0)
            return avFailure(e);
        avio_flush(io_);
        return io_->error < 0 ? avFailure(io_->error) : FileOutcome();
    }

private:
    // The scaler's vector code reads each row in blocks that run past its end, the last row's
    // too, so FFmpeg wants its input padded: a picture's pixels may end where readable memory
    // ends. The frame is copied into a buffer of FFmpeg's, which has the padding.
    FileOutcome copyToPaddedInput(const QImage& rgb) {
        if (!input_ || input_->width != rgb.width() || input_->height != rgb.height()) {
            av_frame_free(&input_);
            input_ = av_frame_alloc();
            if (!input_)
                return avFailure(AVERROR(ENOMEM));
            input_->format = AV_PIX_FMT_RGB24;
            input_->width = rgb.width();
            input_->height = rgb.height();
            if (const int e = av_frame_get_buffer(input_, 0); e < 0)
                return avFailure(e);
        }
        av_image_copy_plane(input_->data[0], input_->linesize[0], rgb.constBits(),
                            static_cast<int>(rgb.bytesPerLine()), rgb.width() * 3, rgb.height());
        return {};
    }

    // Sends a frame (none: the end) and writes every packet the encoder has ready.
    FileOutcome send(const AVFrame* frame) {
        if (const int e = avcodec_send_frame(codec_, frame); e < 0)
            return avFailure(e);
        for (;;) {
            const int e = avcodec_receive_packet(codec_, packet_);
            if (e == AVERROR(EAGAIN) || e == AVERROR_EOF)
                return {};
            if (e < 0)
                return avFailure(e);
            // Every frame lasts one tick; without a duration the muxer's edit list would end
            // before the last frame shown, and players would drop it.
            packet_->duration = 1;
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            if (const int w = av_interleaved_write_frame(format_, packet_); w < 0)
                return avFailure(w);
        }
    }

    int fd_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFrame* frame_ = nullptr;
    // The picture being encoded, as the scaler reads it.
    AVFrame* input_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::int64_t nextPts_ = 0;
};

} // namespace

FileOutcome writeMp4Movie(const MovieSettings& settings, FrameQueue& frames,
                          const std::function<void()>& opened) {
    // Refused before the safe writer would open a FIFO or a device in place.
    struct stat info {};
    if (::stat(settings.path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return FileOutcome::failure(settings.path + ": " + kNotSeekable);
    return writeFileAtomically(settings.path, [&](int fd) {
        if (!seekableFromStart(fd))
            return FileOutcome::failure(kNotSeekable);
        Mp4Encoder encoder(fd);
        if (FileOutcome started = encoder.open(settings.size, settings.framesPerSecond);
            !started.ok())
            return started;
        opened();
        std::uint64_t count = 0;
        while (const std::optional<QImage> frame = frames.pop()) {
            if (FileOutcome added = encoder.add(*frame); !added.ok())
                return added;
            ++count;
        }
        if (frames.stopped())
            return FileOutcome::failure("recording cancelled");
        if (count == 0)
            return FileOutcome::failure(kNoFramesRecorded);
        return encoder.finish();
    });
}
