#pragma once
// Writes the setup data: the signature and one checked block for the
// header, each text and each record. Location records are stored raw, all
// other blocks as zlib streams.

#include "Compressor.h"
#include "SetupData.h"

#include <cstdint>
#include <vector>

// Sets the header's counts and text sizes from the lists and texts.
void SetCountsAndSizes(TSetupData& data);

// The header's counts and sizes must agree with the lists and texts.
std::vector<uint8_t> EncodeSetupData(const TSetupData& data, TCompression method);
