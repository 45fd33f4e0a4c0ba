// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/animation.h"

#include <gif_lib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "gfx/colour_reduce.h"

// Picks an animation format from a path's ending and turns frames into WebP or GIF bytes held in
// memory. The factory at the end hands out an encoder only once its constructor has set up the
// library. Frames then go through add_frame in play order, and finish comes last. The WebP encoder
// passes whole pictures to libwebp under a running timestamp. The GIF encoder compares a frame
// with what a viewer already shows, reduces the colours of the changed pixels, and lets giflib
// append its output to a byte vector.
bool animation_format_of(const std::string& path, AnimationFormat& format) {
    size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a directory, so "a.gif/out" has no
    // ending.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string ending = path.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, so a char with the high bit set
    // must pass through unsigned char first.
    for (char& c : ending) c = (char)std::tolower((unsigned char)c);
    if (ending == "webp") format = AnimationFormat::WEBP;
    else if (ending == "gif") format = AnimationFormat::GIF;
    else return false;
    return true;
}

// Taking the difference of two rounded totals stops rounding errors from adding up. With 36 ms
// frames, index 1 gives (72 + 5) / 10 = 7 less (36 + 5) / 10 = 4, so 3.
int gif_delay_hundredths(int index, int frame_ms) {
    auto rounded = [&](long long n) { return (int)((n * frame_ms + 5) / 10); };
    return rounded(index + 1) - rounded(index);
}

namespace {

class WebpEncoder : public AnimationEncoder {
public:
    WebpEncoder(int w, int h) : width(w), height(h) {
        WebPAnimEncoderOptions options;
        if (!WebPAnimEncoderOptionsInit(&options)) return;
        // To libwebp a loop count of 0 means repeat without end.
        options.anim_params.loop_count = 0;
        // Key frames now and then let a player seek in the file without
        // decoding it all, at a small cost in size.
        options.kmin = 40;
        options.kmax = 80;
        encoder = WebPAnimEncoderNew(w, h, &options);
        if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return;
        // Lossless at a low effort: the flights are flat tile art that the
        // lossless coder packs well even quickly, and export must run many
        // times faster than the play.
        config.lossless = 1;
        config.method = 0;
        config.quality = 10;
        // This must be set before WebPPictureAlloc, which reads it to choose between an ARGB
        // buffer and YUV planes.
        picture.use_argb = 1;
        picture.width = w;
        picture.height = h;
        // A null argb is how ready() learns that the allocation failed.
        if (!WebPPictureAlloc(&picture)) picture.argb = nullptr;
    }
    ~WebpEncoder() override {
        if (encoder != nullptr) WebPAnimEncoderDelete(encoder);
        WebPPictureFree(&picture);
    }
    bool ready() const { return encoder != nullptr && picture.argb != nullptr; }

    bool add_frame(const uint32_t* pixels, int duration_ms) override {
        for (int y = 0; y < height; y++) {
            // Rows are stepped by argb_stride, which counts pixels and need not equal the width.
            uint32_t* row = picture.argb + (size_t)y * picture.argb_stride;
            const uint32_t* from = pixels + (size_t)y * width;
            // The input has no alpha, so its top byte is replaced by 0xFF to make the pixel
            // opaque.
            for (int x = 0; x < width; x++) row[x] = 0xFF000000u | (from[x] & 0xFFFFFFu);
        }
        // libwebp takes the time at which a frame starts, not its length, so the timestamp moves
        // on only after the add. Two 36 ms frames start at 0 and 36.
        if (!WebPAnimEncoderAdd(encoder, &picture, timestamp, &config)) {
            error_text = std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder);
            return false;
        }
        timestamp += duration_ms;
        frame_count++;
        return true;
    }

    std::vector<uint8_t> finish() override {
        std::vector<uint8_t> bytes;
        WebPData data;
        WebPDataInit(&data);
        // The null frame marks the end time, which gives the last frame its duration. After two 36
        // ms frames it is 72.
        if (!WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr) ||
            !WebPAnimEncoderAssemble(encoder, &data)) {
            error_text = std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder);
            return bytes;
        }
        // The bytes are copied out before WebPDataClear frees the library's buffer.
        bytes.assign(data.bytes, data.bytes + data.size);
        WebPDataClear(&data);
        return bytes;
    }

private:
    int width, height;
    int timestamp = 0;
    WebPAnimEncoder* encoder = nullptr;
    WebPConfig config;
    WebPPicture picture;
};

// giflib's output callback: UserData is the vector given to EGifOpen, and returning the full
// length reports success.
int gif_write_bytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Each frame stores only the rectangle that changed since the one before,
// with the unchanged pixels in it transparent, under a colour table of its
// own (at most 255 colours and the transparent entry).
class GifEncoder : public AnimationEncoder {
public:
    GifEncoder(int w, int h) : width(w), height(h), previous((size_t)w * h, 0), indices((size_t)w * h, 0) {
        int status = 0;
        // giflib keeps the address of bytes, so this object must stay where it is while gif is
        // open.
        gif = EGifOpen(&bytes, gif_write_bytes, &status);
        if (gif == nullptr) return;
        // Selects GIF89a, which the extension blocks need. It has to come before the screen
        // descriptor, because the version is written with that.
        EGifSetGifVersion(gif, true);
        if (EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) == GIF_ERROR) fail();
        // Loop for ever (the NETSCAPE2.0 block).
        static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loop[] = {1, 0, 0};
        if (!failed && (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
                        EGifPutExtensionBlock(gif, sizeof app, app) == GIF_ERROR ||
                        EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_ERROR ||
                        EGifPutExtensionTrailer(gif) == GIF_ERROR))
            fail();
    }
    ~GifEncoder() override {
        if (gif != nullptr) EGifCloseFile(gif, nullptr);
    }
    bool ready() const { return gif != nullptr && !failed; }

    bool add_frame(const uint32_t* pixels, int duration_ms) override {
        // The first frame has nothing to build on and covers the whole canvas.
        int x0 = 0, y0 = 0, x1 = width - 1, y1 = height - 1;
        if (frame_count > 0 && !changed_box(pixels, x0, y0, x1, y1)) {
            // Nothing moved: one pixel redrawn keeps the frame and its delay.
            x1 = x0;
            y1 = y0;
        }
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint32_t> box((size_t)w * h);
        std::vector<bool> same((size_t)w * h, false);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                size_t at = (size_t)(y + y0) * width + (x + x0);
                uint32_t c = pixels[at] & 0xFFFFFFu;
                box[(size_t)y * w + x] = c;
                // The comparison is with the reduced colours on show, so a pixel that was only
                // approximated before counts as changed and gets another chance at its true
                // colour.
                same[(size_t)y * w + x] = frame_count > 0 && previous[at] == c;
            }
        std::vector<uint32_t> changed;
        changed.reserve(box.size());
        for (size_t i = 0; i < box.size(); i++)
            if (!same[i]) changed.push_back(box[i]);
        // Only changed pixels compete for the palette. The limit of 255 leaves one index for
        // transparency within the 256 a byte can hold. When nothing changed, the palette is the
        // single colour 0 and the transparent index is 1.
        std::vector<uint32_t> palette = reduce_colours(changed, 255);
        ColourMatcher match(palette);
        int transparent = (int)palette.size();
        for (size_t i = 0; i < box.size(); i++) indices[i] = same[i] ? (GifByteType)transparent : match.index(box[i]);
        // What a viewer shows from now on: the reduced colours.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                size_t i = (size_t)y * w + x;
                if (!same[i]) previous[(size_t)(y + y0) * width + (x + x0)] = palette[indices[i]];
            }

        // A GIF colour table has a power of two entries. 5 colours and the transparent one need 6,
        // so bits becomes 3 and the table has 8, with the spare entries black.
        int bits = 1;
        while ((1 << bits) < transparent + 1) bits++;
        ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
        if (map == nullptr) return fail();
        for (int i = 0; i < (1 << bits); i++) {
            uint32_t c = i < transparent ? palette[i] : 0;
            map->Colors[i].Red = (GifByteType)(c >> 16);
            map->Colors[i].Green = (GifByteType)(c >> 8);
            map->Colors[i].Blue = (GifByteType)c;
        }
        GraphicsControlBlock control;
        // The old picture must stay in place, since transparent pixels and the area outside the
        // rectangle rely on it.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        // A negative duration gives a delay of 0 and leaves elapsed_ms as it was.
        control.DelayTime = duration_ms >= 0 ? gif_delay_for(duration_ms) : 0;
        control.TransparentColor = transparent;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
                  EGifPutImageDesc(gif, x0, y0, w, h, false, map) != GIF_ERROR;
        for (int y = 0; ok && y < h; y++) ok = EGifPutLine(gif, &indices[(size_t)y * w], w) != GIF_ERROR;
        // giflib made its own copy of the map for the image, so this one is freed whether or not
        // the writes succeeded.
        GifFreeMapObject(map);
        if (!ok) return fail();
        frame_count++;
        return true;
    }

    std::vector<uint8_t> finish() override {
        if (gif == nullptr || failed) return {};
        int status = 0;
        // Closing writes the GIF trailer into bytes, so the vector is complete only afterwards.
        if (EGifCloseFile(gif, &status) == GIF_ERROR) {
            gif = nullptr;
            fail();
            return {};
        }
        // Cleared so that the destructor does not close the file again. A second finish() then
        // returns nothing.
        gif = nullptr;
        return bytes;
    }

private:
    int width, height;
    GifFileType* gif = nullptr;
    std::vector<uint8_t> bytes;
    // The canvas as a viewer sees it, in reduced colours without a top byte.
    std::vector<uint32_t> previous;
    std::vector<GifByteType> indices;
    long long elapsed_ms = 0;
    bool failed = false;

    bool fail() {
        failed = true;
        error_text = "the GIF encoder failed";
        return false;
    }

    // The delay in hundredths that keeps the sum of delays nearest to the
    // play's own time.
    int gif_delay_for(int duration_ms) {
        // Rounds the total before and after the frame and returns the difference. 36 ms frames
        // bring the total to 4, 7 and 11, so the delays are 4, 3 and 4.
        int before = (int)((elapsed_ms + 5) / 10);
        elapsed_ms += duration_ms;
        return (int)((elapsed_ms + 5) / 10) - before;
    }

    // Finds the smallest rectangle, edges included, around the differing pixels. Changes at (3, 5)
    // and (7, 2) give x 3 to 7 and y 2 to 5. The bounds start inside out, so x1 still below 0
    // means no pixel differed.
    bool changed_box(const uint32_t* pixels, int& x0, int& y0, int& x1, int& y1) const {
        x0 = width;
        y0 = height;
        x1 = -1;
        y1 = -1;
        for (int y = 0; y < height; y++) {
            const uint32_t* row = pixels + (size_t)y * width;
            const uint32_t* was = &previous[(size_t)y * width];
            for (int x = 0; x < width; x++)
                if ((row[x] & 0xFFFFFFu) != was[x]) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        if (x1 < 0) {
            x0 = y0 = 0;
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<AnimationEncoder> animation_encoder(AnimationFormat format, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (format == AnimationFormat::WEBP) {
        // A constructor cannot return failure, so ready() is asked before the encoder is handed
        // out.
        std::unique_ptr<WebpEncoder> webp(new WebpEncoder(width, height));
        if (!webp->ready()) return nullptr;
        return webp;
    }
    std::unique_ptr<GifEncoder> gif(new GifEncoder(width, height));
    if (!gif->ready()) return nullptr;
    return gif;
}
