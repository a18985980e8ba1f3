// Keeps two uninstallers of one log apart: a named mutex that only the
// first to create it holds. A window title, which any program may show,
// cannot do that, nor can a search followed by a creation, between which a
// second uninstaller started at the same moment slips through.
#pragma once

#include <windows.h>

#include <string>

class TInstanceLock {
public:
    // Tries the name in the namespace of every session first, so that a
    // second user's uninstaller of the same log is kept out too; systems
    // without sessions take it as it is.
    explicit TInstanceLock(const std::string& name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // False when another process holds the name.
    bool Held() const { return Mutex != nullptr; }

private:
    HANDLE Mutex = nullptr;
};
