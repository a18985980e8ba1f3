// The errors of the decompressor, in files of their own: a reader that only
// raises or catches them (the uninstall log's) does not bring zlib along.
#pragma once

#include "Error.h"

class EZlibError : public EError {
public:
    using EError::EError;
};

// The data is damaged: a corrupt stream or a block that fails its checks.
class EZlibDataError : public EZlibError {
public:
    EZlibDataError();
};

// The decompressor answered with a code it should never give.
class EZlibInternalError : public EZlibError {
public:
    explicit EZlibInternalError(int code);
    int Code;
};

inline constexpr const char* ZlibDataErrorText = "zlib: Compressed data is corrupted";
