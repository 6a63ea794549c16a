// Sound recipes: clicks, pops, chimes, animal voices, noises, a heartbeat and the music loop,
// built from sine/square oscillators, filtered noise and envelopes. Deterministic: the noise
// source is seeded from the file's path.
#include "sound.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "canvas.h"

// Turns a manifest entry into audio in three steps: synth builds float samples, write_wav stores
// them as 16-bit PCM, and encode_mp3 hands that file to the external lame program. The entry's
// draw string selects a recipe, which layers tones and noise bursts by adding them into one shared
// buffer. Pitch and loudness curves are passed as small functions of the time since the layer
// began, in seconds. Levels inside a recipe are relative, because synth rescales the finished
// buffer before returning it.
extern char** environ;

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

// Mono sample buffer that starts silent, so layers can simply be added to it. The length is
// truncated to whole samples: 0.4 s gives 8820.
struct Buf {
    std::vector<float> s;
    explicit Buf(double seconds) : s(static_cast<size_t>(seconds * kSampleRate), 0.f) {}
    size_t n() const { return s.size(); }
    double t(size_t i) const { return static_cast<double>(i) / kSampleRate; }
};

// Rises in a straight line to 1 over attack, then falls exponentially. decay is a time constant,
// not a length: that many seconds after the peak the level is about 0.37, and it never quite
// reaches zero. An attack of 0 skips the division and starts at full level.
double env_ad(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Adds a tone whose frequency follows f(t) from `start` for `len` seconds with an AD envelope.
void tone(Buf& b, double start, double len, const std::function<double(double)>& freq, double amp, double attack,
          double decay, int harmonics = 1, bool square = false) {
    // The phase is summed sample by sample, so a changing frequency bends the pitch smoothly.
    // Computing sin(kTau * f(t) * t) instead would give the wrong pitch during a sweep.
    double phase = 0;
    // The end is clipped to the buffer, so a layer that runs too long is cut off and one that
    // starts past the end adds nothing. start must be zero or more, as it is cast to an unsigned
    // index.
    size_t i0 = static_cast<size_t>(start * kSampleRate),
           i1 = std::min(b.n(), static_cast<size_t>((start + len) * kSampleRate));
    for (size_t i = i0; i < i1; ++i) {
        double t = b.t(i) - start;
        phase += kTau * freq(t) / kSampleRate;
        double v = 0;
        // The square wave ignores harmonics, which is why its callers can pass 0. For the sine
        // branch a count of 0 would be silence.
        if (square) {
            v = std::sin(phase) > 0 ? 0.6 : -0.6;
        } else {
            for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / h;
        }
        // The envelope is still above zero at the end, so the last 10 ms ramp down to avoid a
        // click; 5 ms before the end the factor is 0.5.
        double fade_out = std::min(1.0, (len - t) / 0.01);
        b.s[i] += static_cast<float>(amp * v * env_ad(t, attack, decay) * fade_out);
    }
}

// Adds noise through a one-pole low-pass (cutoff 0..1) with an envelope function.
void noise(Buf& b, Rng& rng, double start, double len, double cutoff, double amp,
           const std::function<double(double)>& envelope) {
    // The filter state starts at zero for each burst, while rng is shared by reference, so later
    // bursts carry on from where earlier ones left it. Reordering noise calls therefore changes
    // the sound.
    double y = 0;
    size_t i0 = static_cast<size_t>(start * kSampleRate),
           i1 = std::min(b.n(), static_cast<size_t>((start + len) * kSampleRate));
    for (size_t i = i0; i < i1; ++i) {
        double t = b.t(i) - start;
        double x = rng.next() * 2 - 1;
        // Moves y part of the way to the new random value. With cutoff 0.5 and x staying at 1, y
        // goes 0.5, 0.75, 0.875; a smaller cutoff follows more slowly and sounds duller and
        // quieter.
        y += cutoff * (x - y);
        b.s[i] += static_cast<float>(amp * y * envelope(t));
    }
}

auto constant(double f) {
    return [f](double) { return f; };
}
// Moves linearly from f0 to f1 over len seconds and then holds f1, so a sweep may be shorter than
// its tone. sweep(1200, 720, 0.05) is at 960 Hz after 0.025 s.
auto sweep(double f0, double f1, double len) {
    return [=](double t) { return f0 + (f1 - f0) * std::min(1.0, t / len); };
}
// depth is a fraction of f and rate is in Hz: vibrato(110, 0.08, 18) swings between 101.2 and
// 118.8 Hz 18 times a second.
auto vibrato(double f, double depth, double rate) {
    return [=](double t) { return f * (1 + depth * std::sin(kTau * rate * t)); };
}

// Equal temperament, 12 semitones to the octave: 3 gives 523.25 Hz (C5) and -21 gives 130.81 Hz
// (C3).
double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

void voice(Buf& b, double start, double len, const std::function<double(double)>& f, double amp) {
    // a vowel-like buzz: several harmonics with a slow attack
    tone(b, start, len, f, amp, 0.04, len * 0.7, 6);
}

void music(Buf& b) {
    // 12 s loop at 120 bpm: 6 bars of 4 beats; C major, bouncy melody over a bass line.
    const double beat = 0.5;
    // Semitones from A4, each lasting half a beat (0.25 s); -100 marks a rest.
    const int melody[] = {3,  7, 10, 7, 8, 7, 5, 3, 5, 8, 12,   8,  7, 5, 3, 5, 3, 7, 10, 15, 12,
                          10, 8, 7,  5, 8, 7, 5, 3, 2, 3, -100, 10, 8, 7, 5, 3, 5, 7, 3,  0,  -100};
    int count = static_cast<int>(sizeof melody / sizeof melody[0]);
    // 48 slots of 0.25 s fill the 12 s. The table has 42 entries, so the last slots wrap round to
    // its beginning.
    for (int i = 0; i < 48; ++i) {
        int m = melody[i % count];
        if (m == -100) continue;
        double start = i * beat / 2;
        // Drops slot 47, which would start at 11.75 s. With the bass ending at 11.9 s, the tune
        // finishes in silence and the loop joins without a click. The entry's dur has to be 12 to
        // match: less cuts the tune, more adds a gap.
        if (start >= 12 - 0.3) break;
        tone(b, start, beat * 0.5, constant(note(m)), 0.22, 0.01, 0.18, 3);
    }
    const int bass[] = {-21, -16, -14, -9, -21, -16, -14, -16};  // C, F, G, ... per half bar
    // Each step is one second, or two beats: a root note, then the same note an octave higher and
    // softer on the second beat. The eight roots wrap after 8 s.
    for (int i = 0; i < 12; ++i) {
        double start = i * 1.0;
        tone(b, start, 0.9, constant(note(bass[i % 8])), 0.25, 0.01, 0.35, 2);
        tone(b, start + 0.5, 0.4, constant(note(bass[i % 8] + 12)), 0.12, 0.01, 0.15, 2);
    }
    // A fixed seed of its own, so the tune does not depend on the entry's path. The hits fall
    // halfway between beats, at 0.25 s, 0.75 s and so on.
    Rng rng("music-hat");
    for (int i = 0; i < 24; ++i)
        noise(b, rng, i * 0.5 + 0.25, 0.06, 0.9, 0.12, [](double t) { return std::exp(-t / 0.02); });
}

}  // namespace

std::vector<float> synth(const Entry& e, std::string& error) {
    const std::string& r = e.draw;
    // The lower limit keeps the buffer from being empty and the divisions by dur below from
    // dividing by zero; the upper one bounds memory, so a dur of 20 becomes 15.
    double dur = std::clamp(e.num("dur", 0.4), 0.05, 15.0);
    Buf b(dur);
    Rng rng(e.path);
    // k is a share of the whole duration, so the shape stretches with dur: decay(0.3) in a 1 s
    // sound is down to about 0.37 at 0.3 s.
    auto decay = [dur](double k) { return [=](double t) { return std::exp(-t / (dur * k)); }; };
    // Half a sine: zero at both ends and 1 in the middle.
    auto hump = [dur](double t) { return std::sin(M_PI * std::min(1.0, t / dur)); };
    if (r == "music") {
        music(b);
    } else if (r == "click" || r == "tick" || r == "pick") {
        double f = r == "click" ? 1200 : r == "tick" ? 1800 : 700;
        tone(b, 0, dur, sweep(f, f * 0.6, 0.05), 0.6, 0.001, 0.03, 2);
        // noise has no fade-out of its own, so an envelope should be at or near zero when its
        // burst ends. This one reaches zero exactly at 0.02 s.
        noise(b, rng, 0, 0.02, 0.7, 0.3, [](double t) { return 1 - t / 0.02; });
    } else if (r == "pop" || r == "pop2") {
        double f = r == "pop" ? 500 : 650;
        tone(b, 0, dur, sweep(f, f * 2.4, 0.08), 0.7, 0.002, 0.05);
        noise(b, rng, 0, 0.05, 0.5, 0.4, [](double t) { return std::exp(-t / 0.01); });
    } else if (r == "chime" || r == "sparkle" || r == "reveal" || r == "collect") {
        const int seq[] = {3, 7, 10, 15};
        int count = r == "collect" ? 2 : 4;
        // The two spare steps leave the last note three steps to ring. With four notes and dur
        // 0.6, notes start every 0.1 s and the last sounds from 0.3 to 0.6 s.
        double step = dur / (count + 2);
        for (int i = 0; i < count; ++i)
            tone(b, i * step, dur - i * step, constant(note(seq[i] + (r == "sparkle" ? 12 : 0))), 0.3, 0.005, 0.25, 3);
    } else if (r == "fanfare") {
        // Notes start 0.15 s apart, so dur must exceed 0.6 for the fifth to be heard. The top note
        // is repeated, the second time with a longer decay.
        const int seq[] = {3, 7, 10, 15, 15};
        for (int i = 0; i < 5; ++i)
            tone(b, i * 0.15, dur - i * 0.15, constant(note(seq[i])), 0.25, 0.01, i == 4 ? 0.5 : 0.12, 4, i % 2 == 0);
    } else if (r == "whoosh" || r == "swat") {
        noise(b, rng, 0, dur, r == "swat" ? 0.5 : 0.15, 0.8, hump);
    } else if (r == "meow" || r == "meow2") {
        double f = r == "meow" ? 700 : 800;
        // The pitch arches up and sinks slightly overall: for meow with dur 0.5 it goes from 700
        // Hz through 950 Hz at the middle to 600 Hz.
        voice(
            b, 0, dur, [=](double t) { return f + 300 * std::sin(M_PI * t / dur) - 200 * t; }, 0.35);
    } else if (r == "roar") {
        voice(b, 0, dur, vibrato(110, 0.08, 18), 0.4);
        noise(b, rng, 0, dur, 0.2, 0.4, hump);
    } else if (r == "monkey") {
        for (int i = 0; i < 3; ++i) voice(b, i * 0.28, 0.26, sweep(500, 900, 0.2), 0.35);
    } else if (r == "neigh" || r == "neigh2") {
        double f = r == "neigh" ? 600 : 700;
        // A 14 Hz shake of 12 percent on a pitch that droops by 35 percent, so 600 Hz ends near
        // 390 Hz.
        voice(
            b, 0, dur, [=](double t) { return f * (1 + 0.12 * std::sin(kTau * 14 * t)) * (1 - 0.35 * t / dur); }, 0.35);
    } else if (r == "aah" || r == "aah_low") {
        voice(b, 0, dur, vibrato(r == "aah" ? 320 : 200, 0.02, 5), 0.4);
    } else if (r == "ow") {
        voice(b, 0, dur, sweep(520, 300, dur), 0.45);
    } else if (r == "cheer") {
        // Voices start at random up to 0.3 s in, and taking 0.35 s off the length lets the latest
        // one finish inside the buffer. dur must therefore be above 0.35.
        for (int i = 0; i < 6; ++i) voice(b, rng.range(0, 0.3), dur - 0.35, vibrato(rng.range(300, 700), 0.05, 6), 0.1);
        noise(b, rng, 0, dur, 0.3, 0.35, hump);
    } else if (r == "horn") {
        tone(b, 0, dur, constant(392), 0.3, 0.01, 1, 0, true);
        tone(b, 0, dur, constant(494), 0.25, 0.01, 1, 0, true);
    } else if (r == "crash") {
        noise(b, rng, 0, dur, 0.6, 0.9, decay(0.3));
        tone(b, 0, dur, sweep(120, 40, dur), 0.5, 0.002, 0.15);
    } else if (r == "skid") {
        tone(b, 0, dur, vibrato(900, 0.04, 30), 0.2, 0.02, dur, 3);
        noise(b, rng, 0, dur, 0.4, 0.4, hump);
    } else if (r == "chirp") {
        for (int i = 0; i < 3; ++i) tone(b, i * 0.18, 0.12, sweep(2500, 4000, 0.1), 0.3, 0.005, 0.05);
    } else if (r == "quack") {
        for (int i = 0; i < 2; ++i) tone(b, i * 0.25, 0.2, sweep(500, 350, 0.2), 0.35, 0.01, 0.1, 0, true);
    } else if (r == "copter") {
        // A 0.06 s burst every 0.08 s gives 12.5 beats a second with short gaps; noise clips the
        // last one to the buffer.
        for (double t = 0; t < dur; t += 0.08)
            noise(b, rng, t, 0.06, 0.15, 0.7, [](double x) { return std::exp(-x / 0.02); });
    } else if (r == "brush" || r == "rub") {
        // Strokes of 0.18 s in 0.2 s slots. The 0.18 in the envelope must match the burst length,
        // or a stroke would end abruptly or go negative.
        for (double t = 0; t < dur; t += 0.2)
            noise(b, rng, t, 0.18, r == "brush" ? 0.6 : 0.25, 0.5, [](double x) { return std::sin(M_PI * x / 0.18); });
    } else if (r == "squish" || r == "splat" || r == "splat2") {
        tone(b, 0, dur, sweep(r == "splat2" ? 300 : 220, 80, dur), 0.5, 0.005, dur * 0.4, 2);
        noise(b, rng, 0, dur, 0.3, 0.4, decay(0.3));
    } else if (r == "buzz") {
        // A time constant of 10 s keeps a short tone nearly level: after 1 s it has dropped only
        // to about 0.9.
        tone(b, 0, dur, vibrato(220, 0.03, 9), 0.25, 0.05, 10, 0, true);
    } else if (r == "thud") {
        tone(b, 0, dur, sweep(160, 60, 0.15), 0.8, 0.002, 0.08);
        noise(b, rng, 0, 0.08, 0.4, 0.5, [](double t) { return std::exp(-t / 0.02); });
    } else if (r == "motor") {
        tone(b, 0, dur, vibrato(120, 0.01, 40), 0.25, 0.05, 10, 0, true);
        noise(b, rng, 0, dur, 0.5, 0.15, [](double) { return 1.0; });
    } else if (r == "crunch") {
        for (double t = 0; t < dur; t += 0.07)
            noise(b, rng, t, 0.05, 0.8, 0.5, [](double x) { return std::exp(-x / 0.015); });
    } else if (r == "heartbeat") {
        // Two thumps per beat, the second 0.2 s after the first, repeating about 86 times a
        // minute. The 0.3 s test stops a beat from starting when its second thump would have under
        // 0.1 s left.
        for (double t = 0; t + 0.3 < dur; t += 0.7) {
            tone(b, t, 0.2, sweep(70, 45, 0.15), 0.9, 0.005, 0.06);
            tone(b, t + 0.2, 0.2, sweep(60, 40, 0.15), 0.7, 0.005, 0.05);
        }
    } else if (r == "chew") {
        for (double t = 0; t < dur; t += 0.3)
            noise(b, rng, t, 0.15, 0.35, 0.6, [](double x) { return std::sin(M_PI * x / 0.15); });
    } else if (r == "boing") {
        tone(
            b, 0, dur, [](double t) { return 200 + 200 * std::sin(kTau * 12 * t) * std::exp(-t * 4) + 300 * t; }, 0.5,
            0.005, 0.2, 2);
    } else if (r == "breath") {
        // Two noise humps, each half of dur long, that meet at silence in the middle.
        noise(b, rng, 0, dur / 2, 0.1, 0.6, [=](double t) { return std::sin(M_PI * t / (dur / 2)); });
        noise(b, rng, dur / 2, dur / 2, 0.15, 0.5, [=](double t) { return std::sin(M_PI * t / (dur / 2)); });
    } else if (r == "beeps") {
        // Starts a beep only if it fits whole: dur 1 gives beeps at 0, 0.4 and 0.8 s.
        for (double t = 0; t + 0.1 < dur; t += 0.4) tone(b, t, 0.1, constant(1000), 0.35, 0.005, 0.1, 1, true);
    } else if (r == "snip") {
        noise(b, rng, 0, 0.03, 0.9, 0.8, [](double t) { return std::exp(-t / 0.008); });
        noise(b, rng, 0.12, 0.03, 0.9, 0.7, [](double t) { return std::exp(-t / 0.008); });
    } else if (r == "shower") {
        // Full level with 0.1 s ramps at both ends; below a dur of 0.2 the ramps cross before
        // reaching 1.
        noise(b, rng, 0, dur, 0.7, 0.45, [=](double t) { return std::min({1.0, t / 0.1, (dur - t) / 0.1}); });
    } else if (r == "plaster") {
        // Swells to about 0.55 at half of dur and is still about 0.41 at the end, so it relies on
        // the closing fade below.
        noise(b, rng, 0, dur, 0.5, 0.6, [=](double t) { return (t / dur) * std::exp(-t / (dur * 0.5)) * 3; });
    } else if (r == "rise") {
        tone(b, 0, dur, sweep(400, 1400, dur), 0.3, 0.02, 10, 2);
    } else if (r == "blow") {
        noise(b, rng, 0, dur, 0.2, 0.7, hump);
        tone(b, 0, dur, vibrato(180, 0.1, 25), 0.15, 0.05, dur, 0, true);
    } else if (r == "trash") {
        tone(b, 0, dur, sweep(300, 200, 0.1), 0.4, 0.002, 0.1, 4);
        noise(b, rng, 0, 0.15, 0.6, 0.4, [](double t) { return std::exp(-t / 0.04); });
    } else if (r == "wrong") {
        tone(b, 0, dur * 0.45, constant(220), 0.3, 0.005, 1, 0, true);
        tone(b, dur * 0.5, dur * 0.5, constant(180), 0.3, 0.005, 1, 0, true);
    } else if (r == "hum") {
        tone(b, 0, dur, vibrato(180, 0.01, 3), 0.25, 0.1, 10, 4);
        noise(b, rng, 0, dur, 0.05, 0.15, [](double) { return 1.0; });
    } else if (r == "shutter") {
        noise(b, rng, 0, 0.04, 0.9, 0.9, [](double t) { return std::exp(-t / 0.01); });
        noise(b, rng, 0.12, 0.05, 0.8, 0.7, [](double t) { return std::exp(-t / 0.012); });
    } else {
        error = e.path + ": unknown sound recipe '" + r + "'";
        return {};
    }
    // normalise to a comfortable level, fade the last 5 ms (not for the loop, which must join)
    float peak = 0;
    for (float v : b.s) peak = std::max(peak, std::fabs(v));
    // Scales the loudest sample to 0.8, so a peak of 1.6 gives a gain of 0.5. Changing one amp in
    // a recipe shifts the balance between layers, not the final peak. A silent buffer gets gain 0
    // rather than a division by zero.
    float gain = peak > 0 ? 0.8f / peak : 0;
    for (size_t i = 0; i < b.n(); ++i) {
        double fade = r == "music" ? 1.0 : std::min(1.0, (b.n() - i) / (0.005 * kSampleRate));
        b.s[i] = static_cast<float>(b.s[i] * gain * fade);
    }
    return b.s;
}

// Every write is checked, and the flush and close too: a full disk fails the build instead of
// leaving a short file behind a fresh stamp.
bool write_wav(const std::string& file, const std::vector<float>& samples, std::string& error) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    // After the first failure ok stays false and later writes are skipped, which keeps the errno
    // of the failed write for the message.
    auto put = [&](const void* data, size_t n) { ok = ok && std::fwrite(data, 1, n, f) == n; };
    // Shifting the bytes out one by one gives the little-endian order WAV needs on any host.
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        put(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        put(b, 2);
    };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    put("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + data);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample. These must change
    // together if the channel count or sample width does.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    put("data", 4);
    u32(data);
    for (float v : samples) {
        // Clamping first keeps the value within int16_t; -1 maps to -32767, so the scale is
        // symmetrical.
        int s = static_cast<int>(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
        u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    ok = ok && std::fflush(f) == 0;
    const int saved = errno;
    // fclose stands on the left so that it runs even when ok is already false. errno was saved
    // before it because closing can overwrite it.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + file + ": " + std::strerror(saved ? saved : errno);
    return ok;
}

bool encode_mp3(const std::string& wav, const std::string& mp3, std::string& error) {
    std::vector<std::string> args = {"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "64", wav, mp3};
    std::vector<char*> argv;
    // The pointers lead into the strings in args, so args must not be changed or destroyed before
    // the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error code instead of setting errno.
    int rc = posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = "cannot start lame (is it installed?)";
        return false;
    }
    int status = 0;
    // Waiting reaps the child and ensures the MP3 is finished before returning. A child killed by
    // a signal counts as a failure, as does a nonzero exit code.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "lame failed on " + wav;
        return false;
    }
    return true;
}

}  // namespace assetgen
