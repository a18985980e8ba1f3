// Shell links (.lnk files) of the new shell, and the COM session they need.
#pragma once

#include <string>

// COM for this thread while the object lives. Raises "初始化失败" when
// COM cannot be initialised, so that the program does not start.
class TComSession {
public:
    TComSession();
    ~TComSession();
    TComSession(const TComSession&) = delete;
    TComSession& operator=(const TComSession&) = delete;
};

// Writes a link file. An empty working directory or icon file is left
// unset. Raises when the link object or one of its interfaces cannot be had,
// or when the link cannot be saved.
void CreateShellLink(const std::string& linkFile, const std::string& description, const std::string& target,
                     const std::string& parameters, const std::string& workingDir, const std::string& iconFile,
                     int iconIndex);
