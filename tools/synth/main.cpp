// Makes the game's sounds and music loops from their recipes and encodes each as MP3 with lame.
// Usage: synth --out DIR [--only ID]

#include "Recipes.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kBitsPerSample = 16;
constexpr double kFullScale = 32767;
constexpr std::uint32_t kFormatChunk = 16;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kMono = 1;

// Writes the lowest byte first whatever the machine's own byte order, as WAV requires: 44100 in 32
// bits becomes 44 AC 00 00 in hex.
template <class T> void put(std::ofstream& out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Writes a 16-bit mono PCM file: a 44-byte header, then the samples. The header states the sizes
// in advance, so the sample count must be final.
bool writeWav(const fs::path& path, const synth::Samples& samples)
{
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 28 bytes up to the end of the format chunk, 8 of data chunk
    // header, then the samples.
    put<std::uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put<std::uint32_t>(out, kFormatChunk);
    put<std::uint16_t>(out, kPcm);
    put<std::uint16_t>(out, kMono);
    put<std::uint32_t>(out, synth::kSampleRate);
    // Bytes per second, then bytes per sample frame; both must change if the sample width or
    // channel count does.
    put<std::uint32_t>(out, synth::kSampleRate * 2);
    put<std::uint16_t>(out, 2);
    put<std::uint16_t>(out, kBitsPerSample);
    out.write("data", 4);
    put<std::uint32_t>(out, dataBytes);
    for (const float s : samples) {
        // Clamped first because a value beyond full scale would not fit 16 bits and would wrap
        // into a loud click. 0.5 becomes 16384 and -1 becomes -32767.
        const auto value
            = static_cast<std::int16_t>(std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * kFullScale));
        put<std::uint16_t>(out, static_cast<std::uint16_t>(value));
    }
    // Stream errors stick, so this one test also covers a file that did not open.
    return static_cast<bool>(out);
}

// Runs lame through the shell, with quotes so that a path may contain spaces. The result is true
// only if the command exits with 0.
bool encode(const fs::path& wav, const fs::path& mp3)
{
    const std::string command
        = "lame --quiet --noreplaygain -m m -b 96 -q 2 '" + wav.string() + "' '" + mp3.string() + "'";
    return std::system(command.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path outDir;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out") {
            outDir = argv[i + 1];
        } else if (option == "--only") {
            only = argv[i + 1];
        } else {
            std::cerr << "synth: unknown option " << option << "\n";
            return 2;
        }
    }
    if (outDir.empty()) {
        std::cerr << "usage: synth --out DIR [--only ID]\n";
        return 2;
    }
    // With an error code passed in, the filesystem calls report failure here instead of throwing.
    std::error_code error;
    fs::create_directories(outDir, error);
    if (error) {
        std::cerr << "synth: cannot make " << outDir << ": " << error.message() << "\n";
        return 1;
    }
    for (const auto& recipe : synth::recipes()) {
        if (!only.empty() && recipe.id != only) {
            continue;
        }
        const auto samples = recipe.render();
        const auto wav = outDir / (recipe.id + ".wav");
        const auto mp3 = outDir / (recipe.id + ".mp3");
        // Encoded beside the result and renamed over it, so that an interrupted run leaves no
        // half file that the packer would take for a sound.
        const auto partial = outDir / (recipe.id + ".mp3.part");
        // The encoder runs only once the WAV is written. On failure both working files are removed
        // and the run stops, while sounds finished earlier stay in place.
        if (!writeWav(wav, samples) || !encode(wav, partial)) {
            std::cerr << "synth: could not write " << mp3 << "\n";
            fs::remove(wav, error);
            fs::remove(partial, error);
            return 1;
        }
        // The rename overwrites this call's error, so a WAV that cannot be removed does not fail
        // the run.
        fs::remove(wav, error);
        fs::rename(partial, mp3, error);
        if (error) {
            std::cerr << "synth: could not write " << mp3 << ": " << error.message() << "\n";
            return 1;
        }
    }
    return 0;
}
