// SPDX-License-Identifier: GPL-3.0-or-later
// Writes mono 16-bit PCM WAV files, the format the game's mixer loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> wav_encode(const std::vector<int16_t>& samples, int rate);

// False when the file cannot be written completely.
bool wav_write(const std::string& path, const std::vector<int16_t>& samples, int rate);

// Reads a PCM WAV file of 16-bit samples into mono samples in -1..1
// (channels averaged) and its rate; false with a reason.
bool wav_read(const std::string& path, std::vector<double>& samples, int& rate, std::string& error);
