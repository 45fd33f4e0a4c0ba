// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/ogg_write.h"
#include "util/regular_file.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace {

// Turns samples into Ogg Vorbis bytes in memory, and a file back into samples. Encoding passes
// through three layers: the analysis cuts samples into blocks, blocks become packets, and the
// stream gathers packets into pages, which append_page adds to the result. Each layer may hold
// data back, so it is emptied after every chunk and once more at the end.
void append_page(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> ogg_encode(const std::vector<double>& samples, int rate, const std::string& title) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, OGG_QUALITY) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, (int)OGG_SERIAL);

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    // Flushing here closes the page after the three header packets, since Vorbis in Ogg requires
    // the audio to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

    // Takes out whatever blocks the samples written so far allow. Pageout gives only pages that
    // are full enough, so a remainder can stay in the stream until the final flush.
    auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append_page(out, page);
            }
        }
    };
    const size_t chunk = 4096;
    // Samples go in by pieces of at most 4096: 10000 of them make 4096, 4096 and 1808.
    for (size_t done = 0; done < samples.size(); done += chunk) {
        const size_t n = std::min(chunk, samples.size() - done);
        float** buffer = vorbis_analysis_buffer(&dsp, (int)n);
        for (size_t i = 0; i < n; i++) buffer[0][i] = (float)samples[done + i];
        vorbis_analysis_wrote(&dsp, (int)n);
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    // The end mark lets the encoder release the blocks it was still holding, so this drain must
    // come after it and before the last flush.
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);
    // The parts are cleared in the reverse order of their setup, because the block and the
    // analysis state refer to what was set up before them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool ogg_decode(const std::string& path, std::vector<double>& samples, int& rate, std::string& error) {
    OggVorbis_File file;
    FILE* in = open_regular_file(path.c_str());
    if (in == nullptr) {
        error = std::string("cannot be read: ") + file_error_text(errno);
        return false;
    }
    // ov_open owns the stream once it takes it.
    if (ov_open(in, &file, nullptr, 0) != 0) {
        std::fclose(in);
        error = "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    rate = (int)info->rate;
    const int channels = info->channels;
    samples.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // The return value counts samples per channel: 0 is the end of the file and a negative
        // value an error. The buffers behind pcm belong to the library, so they are used up before
        // the next call.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&file);
            error = "damaged Ogg Vorbis data";
            return false;
        }
        for (long i = 0; i < n; i++) {
            double sum = 0.0;
            for (int c = 0; c < channels; c++) sum += pcm[c][i];
            // Averaging keeps the range: 0.5 and 0.1 in two channels become 0.3.
            samples.push_back(sum / channels);
        }
    }
    ov_clear(&file);
    return true;
}
