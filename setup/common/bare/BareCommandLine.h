// Command lines split as the setup programs split them everywhere else, for
// the programs without a C or C++ run time.
#pragma once

#include "BareString.h"

// What follows the program name of a whole command line, without the blanks
// in front of it.
const char* CommandTailOf(const char* commandLine);

// The parameter that starts at or after `*at` (blanks, control characters
// and pairs of quotes before it are skipped; quotes join blanks into it and
// are dropped), with `*at` moved behind it. False when it is empty: the
// parameters end there.
bool NextCommandParam(const char** at, TBareString& param);

// `text` without blanks around it, in quotes when it holds a space and is
// not quoted already.
void AppendQuotedIfSpaced(TBareString& out, const char* text);
