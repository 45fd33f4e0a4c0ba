// SPDX-License-Identifier: GPL-3.0-or-later
// Ogg Vorbis files of the game's music, encoded by libvorbis with fixed
// settings and a fixed stream serial number, so the same samples always
// give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The encoder's quality (libvorbis VBR, -0.1 .. 1): 0.3 keeps the synth
// lines clean at a few kB a second of mono.
constexpr float OGG_QUALITY = 0.3f;
constexpr long OGG_SERIAL = 0x56584f32;  // "VXO2"

// The file's bytes for mono samples in -1..1 at rate, with a TITLE comment;
// empty when the encoder refuses the settings.
std::vector<uint8_t> ogg_encode(const std::vector<double>& samples, int rate, const std::string& title);

// Decodes an Ogg Vorbis file into mono samples in -1..1 (channels averaged)
// and its rate; false with a reason.
bool ogg_decode(const std::string& path, std::vector<double>& samples, int& rate, std::string& error);
