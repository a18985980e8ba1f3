// The setup engine written out to be run. The file is created new, so no file
// or link that someone else put under its name is ever written through, and
// from the moment its bytes have been checked until this object goes the
// loader holds it open for reading with others allowed only to read: nobody
// can write, rename or delete it while it waits to be started or runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class THandleDataFile;

class TTempEngineFile {
public:
    // Writes `engine` to `path`; raises the cannot-create-temporary-file error
    // when the file cannot be created, or when it no longer holds exactly
    // these bytes once it is held.
    TTempEngineFile(const std::string& path, const std::vector<uint8_t>& engine);
    // Lets go of the file and deletes it.
    ~TTempEngineFile();
    TTempEngineFile(const TTempEngineFile&) = delete;
    TTempEngineFile& operator=(const TTempEngineFile&) = delete;

    const std::string& Path() const { return Remover.Path; }

private:
    // Deletes the file once this process has created it, however the
    // constructor or the object ends. Declared first, so it acts last.
    struct TRemover {
        std::string Path;
        ~TRemover();
    };

    TRemover Remover;
    std::unique_ptr<THandleDataFile> Held;
};
