/*
 * Text and position helpers for the number label.
 */
#include "NumberLabel.h"

const char* const VocabularyWord = "词汇量";

std::string ToggledNumberText(const std::string& shown, int32_t estimate)
{
    return shown == VocabularyWord ? std::to_string(estimate) : VocabularyWord;
}

int32_t CentredLeft(int32_t left, int32_t oldWidth, int32_t newWidth)
{
    // For example, left 100 growing from 40 to 50 gives 95, while shrinking by 3 gives 100 - (-1)
    // = 101.
    return left - (newWidth - oldWidth) / 2;
}
