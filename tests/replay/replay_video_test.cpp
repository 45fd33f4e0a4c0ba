// SPDX-License-Identifier: GPL-3.0-or-later
// Flights as animated pictures: what the WebP and GIF files hold when read
// back with the formats' own libraries, that a frame is the picture the
// frames command draws for that step, and the tool's refusals.
#include <SDL/SDL_image.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <webp/demux.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/animation.h"
#include "gfx/colour_reduce.h"
#include "replay/replay_export.h"
#include "support/replay_fixture.h"
#include "support/temp_dir.h"
#include "util/units.h"

namespace {

const std::string game_dir = VEXORB_GAME_DIR;
const std::string demo1 = game_dir + "/demos/demo1.rpl";

// The arguments go to the shell as they stand, so callers must put single quotes round paths
// themselves. Stdout is dropped; stderr lands in tool-err.txt inside the test's own temp dir,
// overwritten by the next call, and is copied to err_text when one is given. The result is the
// exit status, or -1 if the command did not end by a normal exit.
int run_tool(const TempDir& dir, const std::string& args, std::string* err_text = nullptr) {
    std::string err = dir.file("tool-err.txt");
    std::string cmd = "'" VEXORB_TOOLS_DIR "/vexorb-replay' " + args + " > /dev/null 2> '" + err + "'";
    int raw = std::system(cmd.c_str());
    if (err_text != nullptr) *err_text = read_text_file(err);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// What both decoders return. A file that cannot be opened leaves it at 0 by 0 with no frames, so
// the caller's width check fails before a frame is indexed.
struct Decoded {
    int width = 0, height = 0;
    std::vector<int> durations_ms;            // WebP: ms; GIF: hundredths
    std::vector<std::vector<uint32_t>> rgb;   // 0xRRGGBB, whole frames
};

Decoded decode_webp(const std::string& path) {
    Decoded out;
    std::string bytes = read_text_file(path);
    // Only points into bytes, which must outlive the decoder.
    WebPData data = {(const uint8_t*)bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) return out;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    out.width = (int)info.canvas_width;
    out.height = (int)info.canvas_height;
    // The decoder reports the time at which a frame ends, counted from the start of the film, so a
    // duration is the difference from the previous end: ends of 36 and 72 give 36 and 36.
    int before = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        // The decoder owns this buffer and reuses it for the next frame, so the pixels are copied
        // out before the loop goes on. Alpha is dropped on the way.
        uint8_t* rgba = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) break;
        std::vector<uint32_t> frame((size_t)out.width * out.height);
        for (size_t i = 0; i < frame.size(); i++)
            frame[i] = (uint32_t)rgba[i * 4] << 16 | (uint32_t)rgba[i * 4 + 1] << 8 | rgba[i * 4 + 2];
        out.rgb.push_back(frame);
        out.durations_ms.push_back(timestamp - before);
        before = timestamp;
    }
    WebPAnimDecoderDelete(decoder);
    return out;
}

// Frames composed as a viewer shows them (each frame drawn over the last,
// transparent pixels keeping what was there).
Decoded decode_gif(const std::string& path) {
    Decoded out;
    int status = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &status);
    if (gif == nullptr) return out;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &status);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    // Lives across the frames: an image may cover just a part of the screen or leave pixels
    // transparent, and what it does not touch must still show the earlier frames. A full copy is
    // stored after each image.
    std::vector<uint32_t> canvas((size_t)out.width * out.height, 0);
    for (int f = 0; f < gif->ImageCount; f++) {
        const SavedImage& image = gif->SavedImages[f];
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, f, &control);
        // An image's own colour map takes precedence over the file's shared one.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < image.ImageDesc.Height; y++)
            for (int x = 0; x < image.ImageDesc.Width; x++) {
                int index = image.RasterBits[y * image.ImageDesc.Width + x];
                // For an image without transparency giflib gives -1 here, which no index equals,
                // so all its pixels are drawn.
                if (index == control.TransparentColor) continue;
                const GifColorType& c = map->Colors[index];
                // Image coordinates are shifted to the screen by Left and Top: on a 320 wide
                // screen, pixel (0, 0) of an image at Left 10, Top 2 goes to 2 * 320 + 10 = 650.
                canvas[(size_t)(y + image.ImageDesc.Top) * out.width + x + image.ImageDesc.Left] =
                    (uint32_t)c.Red << 16 | (uint32_t)c.Green << 8 | c.Blue;
            }
        out.rgb.push_back(canvas);
        out.durations_ms.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &status);
    return out;
}

// Gives the picture as 0xRRGGBB, row by row, to match Decoded::rgb. A picture that cannot be
// loaded gives an empty vector, which the caller's size check catches.
std::vector<uint32_t> png_pixels(const std::string& path) {
    std::vector<uint32_t> out;
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (picture == nullptr) return out;
    // The blit converts whatever format the PNG was loaded in to this known 32-bit layout. Rows
    // are then stepped by pitch, in bytes, as SDL may pad them.
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_BlitSurface(picture, nullptr, rgb, nullptr);
    for (int y = 0; y < rgb->h; y++)
        for (int x = 0; x < rgb->w; x++)
            out.push_back(((const Uint32*)((const Uint8*)rgb->pixels + y * rgb->pitch))[x] & 0xFFFFFFu);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(picture);
    return out;
}

}  // namespace

// The first two seconds of a shipped demo: 111 steps, a frame every 2nd
// (WebP) or 3rd (GIF) step and one of the last step, held a second; each
// frame is the picture the frames command draws for its step.
TEST(ReplayVideo, ExportedFramesAreTheStepsPicturesAtTheirPace) {
    TempDir dir;
    const int steps = 2000 / STEP_MS;
    // One PNG for each step, drawn once and used as the reference by all the cases below.
    ASSERT_EQ(0, run_tool(dir, "frames '" + demo1 + "' '" + dir.path() + "' --every 1"));
    struct Case {
        const char* name;
        int every;
        int scale;
        std::string extra;
    };
    // The first and last case pass no --every or --scale, so they also pin the tool's defaults for
    // the two formats.
    const Case cases[] = {{"a.webp", 2, 1, ""}, {"b.webp", 5, 2, "--every 5 --scale 2"}, {"c.gif", 3, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = dir.file(c.name);
        ASSERT_EQ(0, run_tool(dir, "video '" + demo1 + "' '" + out + "' --to 2 " + c.extra));
        bool gif = std::string(c.name).find(".gif") != std::string::npos;
        Decoded film = gif ? decode_gif(out) : decode_webp(out);
        ASSERT_EQ(320 * c.scale, film.width);
        ASSERT_EQ(240 * c.scale, film.height);
        // Steps 1, 1 + every, ... and the last step shown, wherever it falls.
        std::vector<int> shown;
        for (int step = 1; step <= steps; step += c.every) shown.push_back(step);
        // With 111 steps, every 2 and every 5 land on 111 by themselves (56 and 23 frames). Every
        // 3 stops at 109, so 111 is added as the 38th frame, after a gap of two steps instead of
        // three.
        if (shown.back() != steps) shown.push_back(steps);
        const int frames = (int)shown.size();
        ASSERT_EQ(frames, (int)film.rgb.size());
        int total = 0;
        for (int k = 0; k < frames; k++) {
            int expected = k + 1 == frames ? EXPORT_END_HOLD_MS : (shown[k + 1] - shown[k]) * STEP_MS;
            if (gif) {
                total += film.durations_ms[k];
                // A GIF delay is a whole number of hundredths, so 54 ms may come out as 5 or 6.
                // The sum below catches errors that this tolerance lets through.
                EXPECT_NEAR(expected / 10.0, film.durations_ms[k], 0.99) << "frame " << k;
            } else {
                EXPECT_EQ(expected, film.durations_ms[k]) << "frame " << k;
            }
        }
        // The GIF's hundredths add up to the flight's own time.
        if (gif) {
            // From step 1 to step 111 there are 110 gaps of 18 ms: 1980 ms, or 198 hundredths,
            // plus the hold. Adding 5 before the division rounds to the nearest hundredth.
            EXPECT_EQ(((steps - 1) * STEP_MS + 5) / 10 + EXPORT_END_HOLD_MS / 10, total);
        }
        for (int k : {0, frames / 2, frames - 1}) {
            int step = shown[k];
            char name[32];
            std::snprintf(name, sizeof name, "/frame%05d.png", step);
            std::vector<uint32_t> png = png_pixels(dir.path() + name);
            ASSERT_EQ((size_t)320 * 240, png.size());
            // The match must be exact, for the GIF too, so its palette may not alter a colour in
            // these frames. At scale 2 a PNG pixel fills a 2 by 2 block: film pixel (5, 3) is held
            // against PNG pixel (2, 1).
            int different = 0;
            for (int y = 0; y < 240 * c.scale; y++)
                for (int x = 0; x < 320 * c.scale; x++)
                    different += film.rgb[k][(size_t)y * film.width + x] != png[(size_t)(y / c.scale) * 320 + x / c.scale];
            EXPECT_EQ(0, different) << "step " << step;
        }
    }
}

TEST(ReplayVideo, RefusalsNameTheFileAndTheReason) {
    TempDir dir;
    std::string junk = dir.write("junk.rpl", std::string(300, 'x'));
    std::string demo = read_text_file(demo1);
    std::string no_map = demo;
    // Overwrites the 256-byte map name field, which starts at byte 2, with a zero-padded name. The
    // rest stays a real demo, so the missing map is the reason for refusal.
    for (size_t i = 0; i < 256; i++) no_map[2 + i] = i < 8 ? "gone.map"[i] : '\0';
    std::string gone = dir.write("nomap.rpl", no_map);
    // The folder's name ends in .webp so that it passes the file name check and is refused for
    // what it is.
    mkdir(dir.file("afolder.webp").c_str(), 0755);
    struct Case {
        std::string args;
        int status;
        std::string line;  // the start of stderr
    };
    // Status 2 goes with a bad command line, and its message starts with the tool's name; status 1
    // goes with a file or flight that cannot be used, and its message starts with that file's
    // path.
    const Case cases[] = {
        {"video '" + junk + "' '" + dir.file("x.webp") + "'", 1, junk + ": not a replay"},
        {"video '" + gone + "' '" + dir.file("x.webp") + "'", 1, gone + ": cannot read the map maps/gone.map"},
        {"video '" + demo1 + "' '" + dir.file("afolder.webp") + "'", 1,
         dir.file("afolder.webp") + ": exists and is not a regular file"},
        {"video '" + demo1 + "' /dev/null", 2, "vexorb-replay: '/dev/null' is no .webp or .gif file name"},
        {"video '" + demo1 + "' '" + dir.file("gone/x.webp") + "'", 1, dir.file("gone/x.webp") + ": cannot be written"},
        {"video '" + demo1 + "' '" + dir.file("x.png") + "'", 2, "vexorb-replay: '" + dir.file("x.png") + "' is no"},
        {"video '" + demo1 + "' '" + dir.file("x.gif") + "' --scale 5", 2, "vexorb-replay: --scale '5' is not 1, 2"},
        {"video '" + demo1 + "' '" + dir.file("x.gif") + "' --from 1.2345", 2,
         "vexorb-replay: --from '1.2345' is not a number of seconds"},
        {"info '" + demo1 + "' --scale 2", 2, "vexorb-replay: --scale, --from and --to are for video"},
        {"video '" + demo1 + "' '" + dir.file("x.gif") + "' --from 999 --to 1000", 1,
         demo1 + ": nothing to show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(c.status, run_tool(dir, c.args, &err));
        // Position 0 means stderr begins with the expected text; the rest of the message is free
        // to differ.
        EXPECT_EQ(0u, err.find(c.line)) << err;
    }
    // No refused run may leave an output file behind, nor may the folder have been replaced.
    EXPECT_FALSE(file_exists(dir.file("x.webp")));
    EXPECT_FALSE(file_exists(dir.file("x.gif")));
    struct stat st;
    ASSERT_EQ(0, stat(dir.file("afolder.webp").c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(ReplayVideo, SecondsAndGifDelaysKeepThePace) {
    struct Seconds {
        const char* text;
        bool ok;
        int steps;
    };
    // Seconds become whole steps of 18 ms, rounded down: 2.5 s is 2500 / 18 = 138.9, so 138.
    // Refused are a bare trailing point, a sign, a fourth decimal, text, an empty string and a
    // value one second over a day.
    const Seconds seconds[] = {{"0", true, 0},   {"1", true, 55},       {"2.5", true, 138}, {"0.018", true, 1},
                               {"1.", false, 0}, {"-1", false, 0},      {"1.0001", false, 0},
                               {"x", false, 0},  {"86401", false, 0},   {"", false, 0}};
    for (const Seconds& s : seconds) {
        int steps = -1;
        EXPECT_EQ(s.ok, export_seconds_to_steps(s.text, steps)) << s.text;
        if (s.ok) {
            EXPECT_EQ(s.steps, steps) << s.text;
        }
    }
    // 36 ms frames alternate 4 and 3 hundredths; any run of them sums to
    // the nearest hundredth of the play's own time.
    for (int frame_ms : {18, 36, 54, 90}) {
        int sum = 0;
        for (int i = 0; i < 1000; i++) {
            int d = gif_delay_hundredths(i, frame_ms);
            // A delay is the exact value rounded down or one more: 3 or 4 for 36 ms.
            EXPECT_GE(d, frame_ms / 10) << frame_ms;
            EXPECT_LE(d, frame_ms / 10 + 1) << frame_ms;
            sum += d;
            // Checked after each frame, so an error cannot build up. Rounding 36 ms to 4 every
            // time would already be 0.8 ahead after two frames.
            EXPECT_NEAR((i + 1) * frame_ms / 10.0, sum, 0.5) << frame_ms << " at " << i;
        }
    }
}

TEST(ColourReduce, FewColoursStayExactManyAreCutToTheLimit) {
    std::vector<uint32_t> few = {0x102030, 0x102030, 0xFFFFFF, 0x000000};
    std::vector<uint32_t> palette = reduce_colours(few, 255);
    // The repeated colour appears once, and the palette comes back in ascending order.
    EXPECT_EQ((std::vector<uint32_t>{0x000000, 0x102030, 0xFFFFFF}), palette);
    std::vector<uint32_t> many;
    // Spreads the 12 bits of i over the high halves of red, green and blue, giving 4096 different
    // colours: i = 0x123 becomes 0x302010.
    for (uint32_t i = 0; i < 4096; i++) many.push_back((i & 0xF) << 20 | ((i >> 4) & 0xF) << 12 | (i >> 8) << 4);
    palette = reduce_colours(many, 255);
    EXPECT_LE(palette.size(), 255u);
    // The lower bound makes sure the reduction uses most of the room it is given.
    EXPECT_GE(palette.size(), 200u);
    ColourMatcher match(palette);
    long worst = 0;
    for (uint32_t c : many) {
        uint32_t p = palette[match.index(c)];
        for (int k = 0; k < 3; k++) {
            // Both sides are made signed before subtracting, as an unsigned difference would wrap
            // when the palette's channel is the larger.
            long d = std::labs((long)((c >> (8 * k)) & 0xFF) - (long)((p >> (8 * k)) & 0xFF));
            worst = std::max(worst, d);
        }
    }
    // A 16-level cube cut to 255 boxes: no channel more than two levels off.
    EXPECT_LE(worst, 40);
    // No colours at all still give a palette of one entry.
    EXPECT_EQ(1u, reduce_colours({}, 255).size());
}
