// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/synth.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a recipe into 16-bit samples. synth_render has synth_mix add the voices into one buffer of
// doubles through synth_voice, then measures the peak and scales by it while quantising. Within a
// voice each sample passes through oscillator, filters, volume, drive and edge ramps, in that
// order. Oscillator and filter state is created anew for each voice, so voices meet only as sums
// in the buffer.
const double TWO_PI = 6.283185307179586;

// Fixed-seed xorshift: the same recipe always gives the same noise.
struct Noise {
    uint32_t state;
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced and sounds
    // the same as seed 1.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {
        for (int i = 0; i < 8; i++) next();  // spread small seeds
    }
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double value() { return (double)next() / 2147483647.5 - 1.0; }  // -1..1
};

// Rounds off the step of a naive square or saw wave where the phase wraps,
// so high notes do not fold back as hiss.
double poly_blep(double t, double dt) {
    // t is the phase since the step and dt the phase per sample; only the samples within dt on
    // either side are corrected. At t = 0 the result is -1, which brings a square's +1 to 0, the
    // middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Two-pole filter (the usual audio-cookbook biquad); its coefficients are
// recomputed per sample so the cutoff can sweep.
struct Biquad {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double run(FilterKind kind, double cutoff, double q, double x) {
        if (cutoff < 10.0) cutoff = 10.0;
        // Staying below half the rate keeps sin(w), and with it alpha, positive for a positive q,
        // so a sweep cannot push the filter into instability.
        if (cutoff > SOUND_RATE * 0.45) cutoff = SOUND_RATE * 0.45;
        const double w = TWO_PI * cutoff / SOUND_RATE;
        const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        double b0, b1, b2;
        switch (kind) {
            case FILTER_LOWPASS: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0; break;
            case FILTER_HIGHPASS: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0; break;
            default: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        const double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        // The history moves only after y is computed, older value first. It belongs to one filter
        // of one voice and must see every sample in order.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Rises smoothly from 0 at f = 0 to 1 at f = 1 and is back at 0 at f = 2, which is why the tremolo
// can pass it twice its cycle count.
double raised_cosine(double f) { return 0.5 - 0.5 * std::cos(3.141592653589793 * f); }

struct Oscillator {
    double phase = 0.0;
    Noise noise;
    double held_a = 0.0, held_b = 0.0;  // noise: the two values it glides between
    explicit Oscillator(uint32_t seed) : noise(seed) {
        held_a = noise.value();
        held_b = noise.value();
    }

    double step(const Voice& v, double freq) {
        const double dt = freq / SOUND_RATE;
        double out = 0.0;
        switch (v.wave) {
            case WAVE_SINE:
                if (v.harmonics.empty()) {
                    out = std::sin(TWO_PI * phase);
                } else {
                    // Partials above 0.45 of the rate are left out, as they would fold back: at
                    // 440 Hz the 22nd is the last one heard.
                    for (size_t k = 0; k < v.harmonics.size(); k++)
                        if (freq * (double)(k + 1) < SOUND_RATE * 0.45)
                            out += v.harmonics[k] * std::sin(TWO_PI * phase * (double)(k + 1));
                }
                break;
            case WAVE_SQUARE: {
                // Phase since the falling edge, wrapped: phase 0.1 with duty 0.25 gives 0.85.
                double fall = phase - v.duty;
                if (fall < 0.0) fall += 1.0;
                out = (phase < v.duty ? 1.0 : -1.0) + poly_blep(phase, dt) - poly_blep(fall, dt);
                // The mean of a pulse is 2 * duty - 1, so -0.5 at duty 0.25.
                out -= 2.0 * v.duty - 1.0;  // no offset for narrow pulses
                break;
            }
            case WAVE_SAW:
                out = 2.0 * phase - 1.0 - poly_blep(phase, dt);
                break;
            case WAVE_TRIANGLE:
                out = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case WAVE_NOISE:
                // Without a pitch each sample is a fresh value and the phase is not used; with
                // one, a new value is drawn per cycle, so a lower pitch gives duller noise.
                if (v.pitch.empty()) return noise.value();
                out = held_a + (held_b - held_a) * phase;
                break;
        }
        phase += dt;
        // A loop, since a pitch above the sample rate can pass several cycles in one step.
        while (phase >= 1.0) {
            phase -= 1.0;
            held_a = held_b;
            if (v.wave == WAVE_NOISE) held_b = noise.value();
        }
        return out;
    }
};

}  // namespace

void synth_voice(const Voice& v, std::vector<double>& mix) {
    const long total = (long)mix.size();
    const long first = std::lround(v.start * SOUND_RATE);
    long count = v.length < 0.0 ? total - first : std::lround(v.length * SOUND_RATE);
    if (first + count > total) count = total - first;
    // Also covers a voice that starts at or after the end of the mix.
    if (count <= 0) return;
    const long release = std::min<long>(std::lround(v.release * SOUND_RATE), count);
    Oscillator osc(v.seed);
    std::vector<Biquad> state(v.filters.size());
    // Short ramps against clicks. Half of count at most, so the two never overlap; at 0 neither
    // test below passes and nothing is divided by it.
    const long edge = std::min<long>(SOUND_RATE / 1000, count / 2);  // 1 ms
    for (long n = 0; n < count; n++) {
        const double t = (double)n / SOUND_RATE;
        // Pitch, cutoff and volume curves are read at t, the time since this voice began, not
        // since the mix began.
        double freq = v.pitch.empty() ? 440.0 : v.pitch.at(t);
        if (v.vibrato_rate > 0.0)
            freq *= std::pow(2.0, v.vibrato_cents / 1200.0 * std::sin(TWO_PI * v.vibrato_rate * t));
        double x = osc.step(v, freq);
        for (size_t i = 0; i < v.filters.size(); i++) {
            const Filter& f = v.filters[i];
            x = state[i].run(f.kind, f.cutoff.at(t), f.q, x);
        }
        double amp = v.volume.empty() ? 1.0 : v.volume.at(t);
        if (v.decay > 0.0) amp *= std::exp(-t / v.decay);
        if (v.tremolo_rate > 0.0)
            amp *= 1.0 - v.tremolo_depth * raised_cosine(2.0 * v.tremolo_rate * t);
        x *= amp;
        // Dividing by tanh(drive) keeps an input of 1 at 1. Volume comes before this, so louder
        // passages distort more.
        if (v.drive > 0.0) x = std::tanh(x * v.drive) / std::tanh(v.drive);
        // The release lies inside the voice's length. With release = 100 the factor runs from
        // 100/101 down to 1/101.
        if (count - n <= release) x *= (double)(count - n) / (double)(release + 1);
        if (n < edge) x *= raised_cosine((double)n / edge);
        if (count - 1 - n < edge) x *= raised_cosine((double)(count - 1 - n) / edge);
        mix[(size_t)(first + n)] += x * v.level;
    }
}

std::vector<double> synth_mix(const Recipe& recipe) {
    const long length = std::lround(recipe.length * SOUND_RATE);
    const long crossfade = std::lround(recipe.loop_crossfade * SOUND_RATE);
    // The voices run on past the end by the crossfade, to give the loop seam its material.
    std::vector<double> mix((size_t)(length + crossfade), 0.0);
    for (const Voice& v : recipe.voices) synth_voice(v, mix);

    std::vector<double> out((size_t)length);
    // A loop ignores fade_in and fade_out, which would leave a dip at the seam.
    if (crossfade > 0) {
        // Loop: the sample after the last one is mix[length], which is where
        // out[0] starts; the head then blends over into the straight signal.
        // Equal-power weights, since the voices of a loop are mostly noise.
        for (long i = 0; i < length; i++) {
            double x = mix[(size_t)i];
            if (i < crossfade) {
                const double a = 1.5707963267948966 * (double)i / crossfade;
                x = mix[(size_t)i] * std::sin(a) + mix[(size_t)(i + length)] * std::cos(a);
            }
            out[(size_t)i] = x;
        }
    } else {
        const long in = std::lround(recipe.fade_in * SOUND_RATE);
        const long fade_out = std::lround(recipe.fade_out * SOUND_RATE);
        for (long i = 0; i < length; i++) {
            double x = mix[(size_t)i];
            if (i < in) x *= raised_cosine((double)i / in);
            if (length - 1 - i < fade_out) x *= raised_cosine((double)(length - 1 - i) / fade_out);
            out[(size_t)i] = x;
        }
    }
    return out;
}

double synth_peak(const std::vector<double>& mix) {
    double peak = 0.0;
    for (double x : mix) peak = std::max(peak, std::fabs(x));
    return peak;
}

std::vector<int16_t> synth_quantise(const std::vector<double>& mix, double scale) {
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); i++) {
        double s = std::floor(mix[i] * scale * 32767.0 + 0.5);
        // Clamped before the cast, because converting an out-of-range double to int16_t is
        // undefined.
        if (s > 32767.0) s = 32767.0;
        if (s < -32768.0) s = -32768.0;
        samples[i] = (int16_t)s;
    }
    return samples;
}

bool synth_render(const Recipe& recipe, std::vector<int16_t>& samples, std::string& error) {
    const std::vector<double> mix = synth_mix(recipe);
    const double peak = synth_peak(mix);
    if (peak < 1e-9) {
        error = "the sound is silent";
        return false;
    }
    // With peak_db = -6 and a mix peak of 2.0 the scale is about 0.2506, so the loudest sample
    // comes out near 16422.
    samples = synth_quantise(mix, std::pow(10.0, recipe.peak_db / 20.0) / peak);
    return true;
}
