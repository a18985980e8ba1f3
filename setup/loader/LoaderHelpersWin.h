// The few platform helpers only the loader has: its switch test, its error
// reporting and its temporary engine file.
#pragma once

#include <windows.h>

#include <string>

// Whether this process's command line holds "/" + `name` (ASCII case folded).
bool HasSwitch(const std::string& name);

// Raises an error whose text is `text` followed by the last system error's
// code and text.
[[noreturn]] void FailWithSystemError(const std::string& text);

// Shows an error with no owner window, the system's default caption and the
// stop icon; the text is made to end in ".".
void ShowErrorBox(const std::string& text);

bool IsWin32s();

// An empty INS….TMP file made by the system in the temporary directory,
// deleted again when this object goes, however that happens.
class TTempEngineFile {
public:
  TTempEngineFile();
  ~TTempEngineFile();
  TTempEngineFile(const TTempEngineFile&) = delete;
  TTempEngineFile& operator=(const TTempEngineFile&) = delete;

  const std::string& Path() const { return FilePath; }

private:
  std::string FilePath;
};
