// SPDX-License-Identifier: GPL-3.0-or-later
// Animated pictures built frame by frame in memory: lossless WebP (libwebp's
// animation encoder) or GIF (giflib), for sharing a flight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class AnimationFormat { WEBP, GIF };

// The format an output name asks for by its ending (".webp", ".gif", any
// case); false for any other ending.
bool animation_format_of(const std::string& path, AnimationFormat& format);

class AnimationEncoder {
public:
    virtual ~AnimationEncoder() = default;
    // One frame of width x height pixels, 0xRRGGBB each, shown for
    // duration_ms. False (and error() says why) when the encoder fails.
    virtual bool add_frame(const uint32_t* pixels, int duration_ms) = 0;
    // The whole file; empty and error() set when it cannot be made.
    virtual std::vector<uint8_t> finish() = 0;
    const std::string& error() const { return error_text; }
    int frames() const { return frame_count; }

protected:
    std::string error_text;
    int frame_count = 0;
};

// Null only when the library cannot start an encoder of that size.
std::unique_ptr<AnimationEncoder> animation_encoder(AnimationFormat format, int width, int height);

// GIF delays are hundredths of a second: the delay of frame `index` when
// every frame lasts frame_ms, rounded so that the sum of the first n
// delays is the nearest hundredth to n * frame_ms (36 ms frames give
// 4, 3, 4, 3, 4, ... and keep the pace of the play).
int gif_delay_hundredths(int index, int frame_ms);
