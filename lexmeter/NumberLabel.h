#pragma once
// The estimate's number label: between estimates it alternates once a second
// between the word "词汇量" and the number, and it stays centred on the spot
// where it was placed as its text changes width.

#include <cstdint>
#include <string>

extern const char* const VocabularyWord;

// The label's next text, given the text it shows and the newest estimate.
std::string ToggledNumberText(const std::string& shown, int32_t estimate);

// The new left of a label that keeps its centre while its width changes:
// it moves left by half its growth, truncated toward zero.
int32_t CentredLeft(int32_t left, int32_t oldWidth, int32_t newWidth);
