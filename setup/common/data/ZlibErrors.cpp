/*
 * Builds the decompressor's error texts; an internal error also keeps its code.
 */
#include "ZlibErrors.h"

#include <string>

EZlibDataError::EZlibDataError() : EZlibError(ZlibDataErrorText) {}

EZlibInternalError::EZlibInternalError(int code)
    : EZlibError("zlib: Internal error. Code " + std::to_string(code)), Code(code)
{}
