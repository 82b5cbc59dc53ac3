#pragma once
// Every FFmpeg function the video writer calls, with the library that has it and its exact
// signature: FfmpegLibrary.cpp binds each one when the libraries are loaded and checks each
// signature against FFmpeg's own headers at compile time. The program calls them as ff::NAME;
// a call to FFmpeg's own NAME would need the libraries at link time, and fails there.
//
// F(library, return type, name, (parameters), (arguments))
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#define VYN_FFMPEG_FUNCTIONS(F)                                                                                    \
    F(avutil, int, av_strerror, (int errnum, char* errbuf, size_t errbuf_size), (errnum, errbuf, errbuf_size))     \
    F(avutil, void, av_log_set_level, (int level), (level))                                                        \
    F(avutil, int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),               \
      (pm, key, value, flags))                                                                                     \
    F(avutil, void, av_dict_free, (AVDictionary * *m), (m))                                                        \
    F(avutil, AVFrame*, av_frame_alloc, (void), ())                                                                \
    F(avutil, void, av_frame_free, (AVFrame * *frame), (frame))                                                    \
    F(avutil, int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align))                              \
    F(avutil, int, av_frame_make_writable, (AVFrame * frame), (frame))                                             \
    F(avutil, void, av_channel_layout_default, (AVChannelLayout * ch_layout, int nb_channels),                     \
      (ch_layout, nb_channels))                                                                                    \
    F(avutil, void*, av_malloc, (size_t size), (size))                                                             \
    F(avutil, void, av_freep, (void* ptr), (ptr))                                                                  \
    F(avcodec, const AVCodec*, avcodec_find_encoder_by_name, (const char* name), (name))                           \
    F(avcodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))                           \
    F(avcodec, void, avcodec_free_context, (AVCodecContext * *avctx), (avctx))                                     \
    F(avcodec, int, avcodec_open2, (AVCodecContext * avctx, const AVCodec* codec, AVDictionary** options),         \
      (avctx, codec, options))                                                                                     \
    F(avcodec, int, avcodec_send_frame, (AVCodecContext * avctx, const AVFrame* frame), (avctx, frame))            \
    F(avcodec, int, avcodec_receive_packet, (AVCodecContext * avctx, AVPacket* avpkt), (avctx, avpkt))            \
    F(avcodec, int, avcodec_encode_subtitle, (AVCodecContext * avctx, uint8_t * buf, int buf_size, const AVSubtitle* sub), \
      (avctx, buf, buf_size, sub))                                                                                 \
    F(avcodec, int, avcodec_parameters_from_context, (AVCodecParameters * par, const AVCodecContext* codec),       \
      (par, codec))                                                                                                \
    F(avcodec, AVPacket*, av_packet_alloc, (void), ())                                                             \
    F(avcodec, void, av_packet_free, (AVPacket * *pkt), (pkt))                                                     \
    F(avcodec, void, av_packet_rescale_ts, (AVPacket * pkt, AVRational tb_src, AVRational tb_dst),                 \
      (pkt, tb_src, tb_dst))                                                                                       \
    F(avformat, int, avformat_alloc_output_context2,                                                               \
      (AVFormatContext * *ctx, const AVOutputFormat* oformat, const char* format_name, const char* filename),      \
      (ctx, oformat, format_name, filename))                                                                       \
    F(avformat, void, avformat_free_context, (AVFormatContext * s), (s))                                           \
    F(avformat, AVStream*, avformat_new_stream, (AVFormatContext * s, const AVCodec* c), (s, c))                   \
    F(avformat, int, avformat_write_header, (AVFormatContext * s, AVDictionary** options), (s, options))          \
    F(avformat, int, av_interleaved_write_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))                   \
    F(avformat, int, av_write_trailer, (AVFormatContext * s), (s))                                                 \
    F(avformat, AVIOContext*, avio_alloc_context,                                                                  \
      (unsigned char* buffer, int buffer_size, int write_flag, void* opaque,                                       \
       int (*read_packet)(void* opaque, uint8_t* buf, int buf_size),                                               \
       int (*write_packet)(void* opaque, uint8_t* buf, int buf_size),                                              \
       int64_t (*seek)(void* opaque, int64_t offset, int whence)),                                                 \
      (buffer, buffer_size, write_flag, opaque, read_packet, write_packet, seek))                                  \
    F(avformat, void, avio_context_free, (AVIOContext * *s), (s))                                                  \
    F(avformat, void, avio_flush, (AVIOContext * s), (s))
