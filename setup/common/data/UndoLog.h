// The uninstall log file: a 78-byte header ("u109-32" and 0x1A, the record
// count, the application name, the administrator flag), then each record as
// 15 fixed bytes (two link fields, written as 0 and never read, Extra, Kind,
// DataLen) and its data. Little-endian, no padding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DataFile.h"
#include "Error.h"
#include "Undo.h"

inline constexpr std::size_t UndoLogHeaderSize = 78;
inline constexpr std::size_t UndoRecordHeadSize = 15;
inline constexpr std::size_t UndoLogSignatureSize = 8;
inline constexpr std::array<uint8_t, UndoLogSignatureSize> UndoLogSignature = {'u', '1', '0', '9', '-', '3', '2', 0x1A};
// The header's application name holds at most this many bytes.
inline constexpr std::size_t MaxUndoAppNameLength = 63;
// The header's 16-bit record count.
inline constexpr std::size_t MaxUndoRecordCount = 65535;

// A log file no writer could have made. Its text is the damaged-file text
// with the file's name.
class EUndoLogDamaged : public EError {
public:
    using EError::EError;
};

// The whole file, without the records of kinds above LastUndoKind. A longer
// application name is cut to its first 63 bytes; more than 65535 records
// raise EUndoRecordError, since the count would wrap.
std::vector<uint8_t> EncodeUndoLog(const TUndoChanges& log);

// Reads a log file and appends its records to `log`, setting its
// application name and administrator flag. Raises EUndoLogDamaged (text
// `damagedText` with `fileName`) for damage, EInOutError when the file ends
// early; `log` is left as it was in either case.
void ReadUndoLog(TDataFile& file, const std::string& fileName, const char* damagedText, TUndoChanges& log);
