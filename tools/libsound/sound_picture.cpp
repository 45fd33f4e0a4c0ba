// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/sound_picture.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

// Draws a list of samples into an RgbImage in two ways: amplitude over time, and frequency content
// over time. Both pictures spread the whole length across the fixed width, so a column stands for
// a share of the samples and not for a fixed duration, and both finish with time_marks so that
// their ticks agree. For the spectrogram, each column windows one frame, runs it through fft and
// turns the bins into levels, and heat then colours each row. Nothing is kept between calls.
const double PI = 3.141592653589793;

// Works in place and needs a power-of-two length, since both the reordering and the doubling
// blocks rely on it. The result is not scaled; the caller divides.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Bit-reversed order: j counts along with i but carries from the top bit down, so for n = 8, i
    // = 1 gives j = 4 and i = 3 gives j = 6. Without the i < j test each pair would be swapped
    // twice, back to where it was.
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w(std::cos(-2.0 * PI / (double)len), std::sin(-2.0 * PI / (double)len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> t(1.0, 0.0);
            for (size_t k = 0; k < len / 2; k++) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                t *= w;
            }
        }
    }
}

void time_marks(RgbImage& img, size_t samples, int rate) {
    const double seconds = (double)samples / rate;
    const double every = seconds > 20.0 ? 10.0 : 1.0;
    // An empty sound has seconds = 0, so the loop body and its division are never reached.
    for (double t = every; t < seconds; t += every) {
        const int x = (int)std::lround(t / seconds * img.width);
        for (int y = 0; y < 5; y++) {
            img.set(x, y, 120, 120, 130);
            img.set(x, img.height - 1 - y, 120, 120, 130);
        }
    }
}

// Dark blue, violet, orange, yellow, white: a step every quarter.
void heat(double f, uint8_t& r, uint8_t& g, uint8_t& b) {
    static const double stops[5][3] = {
        {10, 10, 30}, {90, 30, 140}, {220, 80, 40}, {250, 210, 60}, {255, 255, 255}};
    f = std::clamp(f, 0.0, 1.0) * 4.0;
    // The cap matters at f = 4.0, where i = 4 would read past the last stop; i = 3 with t = 1
    // gives plain white.
    const int i = std::min(3, (int)f);
    const double t = f - i;
    r = (uint8_t)std::lround(stops[i][0] + (stops[i + 1][0] - stops[i][0]) * t);
    g = (uint8_t)std::lround(stops[i][1] + (stops[i + 1][1] - stops[i][1]) * t);
    b = (uint8_t)std::lround(stops[i][2] + (stops[i + 1][2] - stops[i][2]) * t);
}

}  // namespace

RgbImage waveform_picture(const std::vector<double>& samples, int rate) {
    const int h = 161, mid = 80;
    RgbImage img(PICTURE_WIDTH, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < img.width; x++) img.set(x, y, 12, 14, 22);
    for (double db : {-6.0, -20.0}) {
        // Decibels to rows: -6 dB is 0.501 of full scale, 40 rows from the middle, and -20 dB is 8
        // rows.
        const int dy = (int)std::lround(std::pow(10.0, db / 20.0) * mid);
        for (int x = 0; x < img.width; x += 2) {
            img.set(x, mid - dy, 60, 60, 72);
            img.set(x, mid + dy, 60, 60, 72);
        }
    }
    const size_t n = samples.size();
    for (int x = 0; x < img.width && n > 0; x++) {
        const size_t a = n * (size_t)x / (size_t)img.width;
        // At least one sample per column, even for sounds shorter than the picture is wide: with n
        // = 400, column 0 would otherwise cover 0 to 0.
        const size_t b = std::max(a + 1, n * (size_t)(x + 1) / (size_t)img.width);
        double lo = 0.0, hi = 0.0, sum = 0.0;
        for (size_t i = a; i < b && i < n; i++) {
            lo = std::min(lo, samples[i]);
            hi = std::max(hi, samples[i]);
            sum += samples[i] * samples[i];
        }
        const double rms = std::sqrt(sum / (double)(b - a));
        // Rows count downward, so peaks are subtracted from mid; the limits of 1 and -1 land on
        // rows 0 and 160, the picture's edges.
        const int top = mid - (int)std::lround(std::min(hi, 1.0) * mid);
        const int bottom = mid - (int)std::lround(std::max(lo, -1.0) * mid);
        for (int y = top; y <= bottom; y++) img.set(x, y, 40, 110, 140);
        const int r = (int)std::lround(std::min(rms, 1.0) * mid);
        for (int y = mid - r; y <= mid + r; y++) img.set(x, y, 120, 230, 240);
    }
    for (int x = 0; x < img.width; x++) img.set(x, mid, 200, 200, 210);
    time_marks(img, n, rate);
    return img;
}

RgbImage spectrogram_picture(const std::vector<double>& samples, int rate) {
    const int h = 240;
    const size_t size = 1024;
    RgbImage img(PICTURE_WIDTH, h);
    const double low = 40.0, high = rate / 2.0;
    const double octaves = std::log2(high / low);
    std::vector<double> window(size);
    double window_sum = 0.0;
    for (size_t i = 0; i < size; i++) {
        // The Hann window tapers the frame to zero at its ends, so that the cut does not smear
        // energy over all bins.
        window[i] = 0.5 - 0.5 * std::cos(2.0 * PI * (double)i / (double)size);
        window_sum += window[i];
    }
    const size_t n = samples.size();
    std::vector<std::complex<double>> frame(size);
    std::vector<double> level(size / 2 + 1);
    for (int x = 0; x < img.width; x++) {
        // The frame is centred on the column's time; outside the sound is silence.
        const long centre = (long)((double)n * (x + 0.5) / img.width);
        for (size_t i = 0; i < size; i++) {
            const long at = centre - (long)size / 2 + (long)i;
            const double s = at >= 0 && at < (long)n ? samples[(size_t)at] : 0.0;
            frame[i] = std::complex<double>(s * window[i], 0.0);
        }
        fft(frame);
        // Magnitude of a full-scale sine in its bin = window_sum / 2.
        for (size_t k = 0; k <= size / 2; k++) level[k] = std::abs(frame[k]) / (window_sum / 2.0);
        for (int y = 0; y < h; y++) {
            // Each row spans a band of frequencies; its loudest bin shows.
            const double f0 = low * std::pow(2.0, octaves * (h - 1 - y) / h);
            const double f1 = low * std::pow(2.0, octaves * (h - y) / h);
            size_t k0 = (size_t)std::floor(f0 * (double)size / rate),
                   k1 = (size_t)std::ceil(f1 * (double)size / rate);
            // k1 is exclusive. The lowest row at 22050 Hz spans about 40 to 41 Hz, less than one
            // bin, and still reads bin 1; the cap keeps k inside level.
            k1 = std::min(std::max(k1, k0 + 1), size / 2 + 1);
            double m = 0.0;
            for (size_t k = k0; k < k1; k++) m = std::max(m, level[k]);
            const double db = m > 0.0 ? 20.0 * std::log10(m) : -200.0;
            // In steps of 3 dB: the eye reads bands better than a smooth ramp,
            // and the picture keeps to a palette.
            uint8_t r, g, b;
            heat(std::floor((db + 90.0) / 3.0) * 3.0 / 90.0, r, g, b);
            img.set(x, y, r, g, b);
        }
    }
    for (double f = 55.0; f < high; f *= 2.0) {
        // At 22050 Hz there are about 8.11 octaves, so 110 Hz, 1.46 octaves above low, lands 43
        // rows up, on row 196.
        const int y = h - 1 - (int)std::lround(std::log2(f / low) / octaves * h);
        const uint8_t c = f == 440.0 ? 150 : 80;
        for (int x = 0; x < img.width; x += 3) img.set(x, y, c, c, c);
    }
    time_marks(img, n, rate);
    return img;
}
