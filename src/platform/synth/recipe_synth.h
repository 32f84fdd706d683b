// The sound synthesiser behind the game's sound library: turns a small text recipe into 16-bit mono samples
// at 22050 Hz, the same bytes on every run. The build runs it through tools/soundsynth; tests call it
// directly. The recipe language is described in assets/sounds/README.md.
//
// Header-only on purpose: the build tool is a single file with no libraries, and it includes this.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::synth {

inline constexpr int kSampleRate = 22050;

namespace detail {

inline constexpr double kPi = std::numbers::pi;

// The key=value words of one command, kept as text until a command asks for them. A missing key
// gives the caller's fallback, while a value that does not start with a number makes std::stod
// throw, which synthesise reports with the line number.
struct Options {
    std::map<std::string, std::string> values;
    double num(const std::string& key, double fallback) const {
        const auto it = values.find(key);
        if (it == values.end()) return fallback;
        return std::stod(it->second);
    }
    std::string text(const std::string& key, const std::string& fallback) const {
        const auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

// A small deterministic noise source (xorshift), so noise is identical on every machine.
struct Noise {
    uint32_t state;
    // Xorshift maps zero to zero for ever, so a zero seed is swapped for a non-zero constant.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state is never zero, so it lies between 1 and 4294967295 and the result between just
        // above -1 and exactly 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// Only the fraction of the phase matters, so a caller may let it grow without wrapping it. The
// triangle starts at -1, crosses 0 at 0.25 and reaches 1 at 0.5 before falling back.
inline double wave(const std::string& shape, double phase) {
    const double p = phase - std::floor(phase);
    if (shape == "sine") return std::sin(2.0 * kPi * p);
    if (shape == "triangle") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    if (shape == "square") return p < 0.5 ? 1.0 : -1.0;
    if (shape == "saw") return 2.0 * p - 1.0;
    throw std::invalid_argument("unknown wave '" + shape + "'");
}

// Attack ramp, optional exponential decay, and a release ramp to silence at the end: no clicks at either end.
inline double envelope(const Options& o, double t, double dur) {
    // The 1 ms floor on both ramps also keeps the divisions below from dividing by zero.
    const double attack = std::max(0.001, o.num("attack", 0.005));
    const double release = std::max(0.001, o.num("release", 0.02));
    const double decay = o.num("decay", 0.0);
    double a = std::min(1.0, t / attack);
    // The ramps multiply, so they may overlap in a short sound: with dur 0.01 and the default
    // attack and release, t = 0.005 gives 1.0 * 0.25 = 0.25.
    if (t > dur - release) a *= std::max(0.0, (dur - t) / release);
    if (decay > 0) a *= std::exp(-t / decay);
    return a;
}

// Counts semitones from A4 = 440 Hz. C5 is -9 + 12 = 3, about 523.25 Hz, and Bb3 is 2 - 1 - 12 =
// -11, about 233.08 Hz. A name with no octave after the accidental makes std::stoi throw.
inline double noteFrequency(const std::string& name) {
    static const std::map<char, int> kSemitone = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                  {'G', -2}, {'A', 0},  {'B', 2}};
    if (name.size() < 2 || !kSemitone.count(name[0])) throw std::invalid_argument("bad note '" + name + "'");
    int semis = kSemitone.at(name[0]);
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semis += name[i] == '#' ? 1 : -1;
        ++i;
    }
    const int octave = std::stoi(name.substr(i));
    semis += (octave - 4) * 12;
    return 440.0 * std::pow(2.0, semis / 12.0);
}

class Synth {
  public:
    std::vector<double> mix;
    double tempo = 120;
    // Gain and length are applied once, after the last line, so they hold for the whole recipe
    // wherever they stand. Tempo is read as each notes command runs, so it affects only the notes
    // after it.
    double master = 0.8;
    double length = -1;

    // Runs one command whose name is already taken off the stream. The shift is the delay in
    // seconds added by enclosing repeats, 0 at the top level.
    void run(const std::string& cmd, std::istringstream& rest, double shift) {
        if (cmd == "tempo") {
            rest >> tempo;
            if (!(tempo > 0)) throw std::invalid_argument("bad tempo");
            return;
        }
        if (cmd == "gain") {
            rest >> master;
            return;
        }
        if (cmd == "length") {
            rest >> length;
            return;
        }
        if (cmd == "repeat") {
            repeat(rest, shift);
            return;
        }
        Options o;
        std::string tok;
        std::vector<std::string> tail;
        bool afterColon = false;
        // Words before a lone ":" are options, and those after it are kept for notes, the one
        // command that reads them. The colon needs spaces round it to count as a word.
        while (rest >> tok) {
            if (afterColon) {
                tail.push_back(tok);
            } else if (tok == ":") {
                afterColon = true;
            } else {
                const size_t eq = tok.find('=');
                if (eq == std::string::npos)
                    throw std::invalid_argument("expected key=value, got '" + tok + "'");
                o.values[tok.substr(0, eq)] = tok.substr(eq + 1);
            }
        }
        const double at = o.num("at", 0.0) + shift;
        if (cmd == "tone") {
            tone(o, at, o.num("dur", 0.2), o.num("freq", 440), o.num("to", o.num("freq", 440)));
        } else if (cmd == "noise") {
            noise(o, at);
        } else if (cmd == "notes") {
            notes(o, at, tail);
        } else {
            throw std::invalid_argument("unknown command '" + cmd + "'");
        }
    }

  private:
    uint32_t nextSeed_ = 1;

    // Grows the mix with silence and never shrinks it, so sounds can be added in any order of
    // time. The limit is 1323000 samples, checked before anything is allocated.
    void ensure(size_t n) {
        if (n > static_cast<size_t>(kSampleRate) * 60) throw std::invalid_argument("longer than a minute");
        if (mix.size() < n) mix.resize(n, 0.0);
    }

    // Adds one tone to the mix; equal f0 and f1 hold the pitch. A glide from 440 to 880 over 0.2 s
    // passes 440 * sqrt(2), about 622 Hz, at its middle.
    void tone(const Options& o, double at, double dur, double f0, double f1) {
        // Written as !(x > 0) so that NaN, which std::stod accepts, is refused as well.
        if (!(dur > 0) || !(f0 > 0) || !(f1 > 0) || at < 0) throw std::invalid_argument("bad tone");
        const std::string shape = o.text("wave", "sine");
        const double gain = o.num("gain", 0.5);
        const double vibRate = o.num("vibrato", 0.0);
        const double vibDepth = o.num("depth", 0.01);
        const size_t start = static_cast<size_t>(std::lround(at * kSampleRate));
        const size_t count = static_cast<size_t>(std::lround(dur * kSampleRate));
        ensure(start + count);
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Exponential glide: a sweep sounds even across octaves.
            double f = f0 * std::pow(f1 / f0, t / dur);
            if (vibRate > 0) f *= 1.0 + vibDepth * std::sin(2.0 * kPi * vibRate * t);
            // The phase is summed step by step rather than computed as f * t, so the wave stays
            // continuous while glide and vibrato change f.
            phase += f / kSampleRate;
            mix[start + i] += gain * envelope(o, t, dur) * wave(shape, phase);
        }
    }

    void noise(const Options& o, double at) {
        const double dur = o.num("dur", 0.2);
        if (!(dur > 0) || at < 0) throw std::invalid_argument("bad noise");
        const double gain = o.num("gain", 0.3);
        const double low = o.num("low", 0.0);        // low-pass cut-off in Hz (0: none)
        const double high = o.num("high", 0.0);      // high-pass cut-off in Hz (0: none)
        const double wobble = o.num("wobble", 0.0);  // amplitude wobble rate in Hz, for bubbling and pouring
        // The counter moves on even when a seed is given, so adding one to a command leaves the
        // default noise of later commands unchanged. Under repeat each turn draws a new default
        // seed, so the bursts differ.
        Noise n(static_cast<uint32_t>(o.num("seed", nextSeed_++)));
        // One-pole filters. With low = 1000 the low-pass moves about 0.25 of the way to each new
        // value; with no cut-off the factor is 1 and the noise passes unchanged.
        const double aLow = low > 0 ? 1.0 - std::exp(-2.0 * kPi * low / kSampleRate) : 1.0;
        const double aHigh = high > 0 ? std::exp(-2.0 * kPi * high / kSampleRate) : 0.0;
        const size_t start = static_cast<size_t>(std::lround(at * kSampleRate));
        const size_t count = static_cast<size_t>(std::lround(dur * kSampleRate));
        ensure(start + count);
        double lp = 0, hpIn = 0, hpOut = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            lp += aLow * (n.next() - lp);
            double s = lp;
            if (high > 0) {
                hpOut = aHigh * (hpOut + s - hpIn);
                hpIn = s;
                s = hpOut;
            }
            double a = envelope(o, t, dur);
            if (wobble > 0) a *= 0.6 + 0.4 * std::sin(2.0 * kPi * wobble * t);
            mix[start + i] += gain * a * s;
        }
    }

    // "C5/1 E5/0.5 r/1 ...": a note (or r for a rest) and its length in beats, played back to back.
    void notes(const Options& o, double at, const std::vector<std::string>& seq) {
        // At tempo 120 a beat is 0.5 s. With the default legato a one-beat note sounds for 0.45 s,
        // and the next still starts 0.5 s after it, because t moves by the full beat.
        const double beat = 60.0 / tempo;
        const double legato = o.num("legato", 0.9);
        double t = at;
        for (const std::string& item : seq) {
            const size_t slash = item.find('/');
            if (slash == std::string::npos)
                throw std::invalid_argument("expected note/beats, got '" + item + "'");
            const double beats = std::stod(item.substr(slash + 1));
            const std::string name = item.substr(0, slash);
            if (!(beats > 0)) throw std::invalid_argument("bad length in '" + item + "'");
            if (name != "r") {
                const double f = noteFrequency(name);
                tone(o, t, beats * beat * legato, f, f);
            }
            t += beats * beat;
        }
    }

    // "repeat times=4 every=0.25 : <command>" runs the command again and again, each one later by `every`.
    void repeat(std::istringstream& rest, double shift) {
        Options o;
        std::string tok;
        while (rest >> tok && tok != ":") {
            const size_t eq = tok.find('=');
            if (eq == std::string::npos) throw std::invalid_argument("expected key=value, got '" + tok + "'");
            o.values[tok.substr(0, eq)] = tok.substr(eq + 1);
        }
        std::string body;
        // The body is everything after the first colon, later colons included, so it may itself be
        // a notes or repeat command.
        std::getline(rest, body);
        const int times = static_cast<int>(o.num("times", 1));
        const double every = o.num("every", 0.0);
        if (times < 1 || times > 256) throw std::invalid_argument("bad repeat count");
        for (int i = 0; i < times; ++i) {
            // run consumes the stream, so each turn reads the body afresh. Shifts add up: two
            // turns 1 s apart of three turns 0.25 s apart start at 0, 0.25, 0.5, 1, 1.25 and 1.5.
            std::istringstream line(body);
            std::string cmd;
            line >> cmd;
            run(cmd, line, shift + every * i);
        }
    }
};

}  // namespace detail

struct SynthResult {
    std::vector<int16_t> samples;
    std::string error;  // empty on success; "line N: why" otherwise
};

// Feeds the recipe to one Synth line by line, then scales the finished mix. The first error ends
// the run and returns the message with no samples.
inline SynthResult synthesise(std::string_view recipe) {
    detail::Synth s;
    std::istringstream in{std::string(recipe)};
    std::string line;
    int lineNo = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            // A comment starts with '#' at the start of a word, so sharps like F#4 stay notes.
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                    line.resize(i);
                    break;
                }
            }
            std::istringstream words(line);
            std::string cmd;
            if (!(words >> cmd)) continue;
            s.run(cmd, words, 0.0);
        }
    } catch (const std::exception& e) {
        return {{}, "line " + std::to_string(lineNo) + ": " + e.what()};
    }
    // Cuts the mix or pads it with silence. Doing this before the empty check lets a recipe with
    // only a length give plain silence.
    if (s.length > 0) s.mix.resize(static_cast<size_t>(std::lround(s.length * kSampleRate)), 0.0);
    if (s.mix.empty()) return {{}, "recipe makes no sound"};
    double peak = 0;
    for (const double v : s.mix) peak = std::max(peak, std::abs(v * s.master));
    // Never clip: a recipe too loud for its gain is scaled down as a whole.
    const double scale = s.master * (peak > 0.98 ? 0.98 / peak : 1.0);
    SynthResult r;
    r.samples.reserve(s.mix.size());
    for (const double v : s.mix) r.samples.push_back(static_cast<int16_t>(std::lround(v * scale * 32767.0)));
    return r;
}

// A canonical 44-byte-header PCM WAV file.
inline std::string wavBytes(const std::vector<int16_t>& samples) {
    std::string out;
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data. One second of
    // sound is 44100 data bytes and a file of 44144.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (const int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace platform::synth
