/*
 * Decodes the video stream of a movie file into RGB pictures with FFmpeg's libraries. Packets are
 * read from the file and sent to the decoder, and after each one the frames that are ready are
 * converted and collected. The FFmpeg objects live in one struct whose destructor releases them,
 * so each early return with an error cleans up as well.
 */
#include "DecodedMovie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// Owns its pointers. They start as null, which the freeing functions accept, so a decoder that was
// only partly set up can be destroyed.
struct Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    ~Decoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// Takes every frame the decoder has ready.
void receive(Decoder& d, DecodedMovie& movie) {
    // Ends on any non-zero result, which includes the normal cases that the decoder needs another
    // packet or has reached the end.
    while (avcodec_receive_frame(d.codec, d.frame) == 0) {
        QImage rgb(d.frame->width, d.frame->height, QImage::Format_RGB888);
        d.scaler = sws_getCachedContext(d.scaler, d.frame->width, d.frame->height,
                                        AVPixelFormat(d.frame->format), rgb.width(), rgb.height(),
                                        AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
        std::uint8_t* rows[1] = {rgb.bits()};
        // QImage pads its rows to a multiple of 4 bytes: a width of 161 takes 483 bytes but has a
        // stride of 484. The scaler has to be told the padded length, or the rows would slant.
        const int stride[1] = {int(rgb.bytesPerLine())};
        sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.frame->height, rows, stride);
        movie.frames.push_back(rgb);
    }
}

} // namespace

DecodedMovie decodeMovie(const std::string& path) {
    DecodedMovie movie;
    Decoder d;
    if (avformat_open_input(&d.format, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(d.format, nullptr) < 0) {
        movie.error = "cannot open " + path;
        return movie;
    }
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        movie.error = "no video stream";
        return movie;
    }
    movie.codec = decoder->name;
    d.codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(d.codec, d.format->streams[stream]->codecpar);
    d.frame = av_frame_alloc();
    d.packet = av_packet_alloc();
    if (avcodec_open2(d.codec, decoder, nullptr) < 0) {
        movie.error = "cannot open the decoder";
        return movie;
    }
    while (av_read_frame(d.format, d.packet) >= 0) {
        if (d.packet->stream_index == stream && avcodec_send_packet(d.codec, d.packet) == 0)
            receive(d, movie);
        // The packet is reused, so its data is released after each read, also when it belonged to
        // another stream.
        av_packet_unref(d.packet);
    }
    // A null packet tells the decoder that the input is over. It then gives out the frames it held
    // back for reordering, which would otherwise be missing from the end.
    avcodec_send_packet(d.codec, nullptr);
    receive(d, movie);
    return movie;
}
