// Makes gong.wav, the desktop calendar's hourly chime: a struck bell of our own synthesis. A bell's sound is a
// handful of inharmonic partials (the hum an octave below the strike note, the prime, a minor third, a fifth,
// the nominal an octave up and a few higher ones), each dying away at its own rate, the higher ones faster.
// The samples are 16-bit mono PCM in a plain RIFF/WAVE file; the same program always writes the same bytes.
//
//   vez_gongmaker <output.wav>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kSeconds = 2.2;
constexpr double kStrikeHz = 220.0;
constexpr double kAttackSeconds = 0.004;
constexpr double kFadeOutSeconds = 0.08;
constexpr double kPeak = 0.8;

struct Partial {
    double ratio;      // of the strike note
    double amplitude;  // at the strike
    double decay;      // seconds for the amplitude to fall to 1/e
};

// clang-format off
constexpr Partial kPartials[] = {
    {0.50, 0.30, 1.40},  // hum
    {1.00, 0.50, 0.90},  // prime
    {1.19, 0.28, 0.70},  // tierce, a minor third
    {1.51, 0.18, 0.55},  // quint
    {2.00, 0.34, 0.60},  // nominal
    {2.74, 0.14, 0.35},
    {3.76, 0.09, 0.25},
    {5.40, 0.05, 0.15},
};
// clang-format on

void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: vez_gongmaker <output.wav>\n", stderr);
        return 2;
    }
    const int count = static_cast<int>(kSeconds * kSampleRate);
    std::vector<double> wave(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double sample = 0;
        for (const Partial& partial : kPartials)
            sample += partial.amplitude * std::exp(-t / partial.decay)
                      * std::sin(2 * std::numbers::pi * kStrikeHz * partial.ratio * t);
        // A short rise takes the click off the strike; the end fades to silence, never cut off mid-swing.
        sample *= std::min(1.0, t / kAttackSeconds);
        sample *= std::clamp((kSeconds - t) / kFadeOutSeconds, 0.0, 1.0);
        wave[static_cast<std::size_t>(i)] = sample;
    }
    double loudest = 0;
    for (double sample : wave)
        loudest = std::max(loudest, std::abs(sample));
    const double scale = loudest > 0 ? kPeak * 32767 / loudest : 0;

    const std::uint32_t dataBytes = static_cast<std::uint32_t>(count) * 2;
    std::string file;
    file += "RIFF";
    putLittleEndian(file, 36 + dataBytes, 4);
    file += "WAVEfmt ";
    putLittleEndian(file, 16, 4);               // format chunk size
    putLittleEndian(file, 1, 2);                // PCM
    putLittleEndian(file, 1, 2);                // mono
    putLittleEndian(file, kSampleRate, 4);      // samples per second
    putLittleEndian(file, kSampleRate * 2, 4);  // bytes per second
    putLittleEndian(file, 2, 2);                // bytes per sample frame
    putLittleEndian(file, 16, 2);               // bits per sample
    file += "data";
    putLittleEndian(file, dataBytes, 4);
    for (double sample : wave)
        putLittleEndian(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * scale))), 2);

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "vez_gongmaker: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
