// Synthesized sounds: short effects by recipe name and the looping background tune.
// Produces 16-bit mono PCM; MP3 files are encoded by running the `lame` encoder.
#pragma once
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

// Samples in [-1, 1] for the entry's recipe; empty (and `error` set) for an unknown recipe.
std::vector<float> synth(const Entry& e, std::string& error);

bool write_wav(const std::string& file, const std::vector<float>& samples, std::string& error);

// Encodes `wav` into `mp3` with lame (started directly, no shell); true on success.
bool encode_mp3(const std::string& wav, const std::string& mp3, std::string& error);

}  // namespace assetgen
