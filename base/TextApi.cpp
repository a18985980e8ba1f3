/*
 * Words the refusal of a name that code page 936 cannot hold.
 */
#include "TextApi.h"

std::string NameOutside936Text(std::string_view shownName)
{
    return "名称 \"" + std::string(shownName) +
           "\" 中有本程序不能使用的字符。\r\n\r\n请换用只含中文、英文字母和数字的名称。";
}
