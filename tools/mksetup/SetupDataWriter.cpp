/*
 * Encodes the setup data as the signature followed by blocks in a fixed order: header, the three
 * texts, directories, files, file locations, icons, INI, registry, delete and run entries.
 * TBlockWriter gives each block a head holding the stored size, the original size and the Adler-32
 * of the original contents, then writes the bytes. The header is written first, so
 * SetCountsAndSizes must run before encoding.
 */
#include "SetupDataWriter.h"

#include "DataBlock.h"
#include "ZlibStream.h"

#include <stdexcept>

namespace {

class TBlockWriter {
public:
    explicit TBlockWriter(TCompression method) : Method(method) {}

    void Bytes(const uint8_t* bytes, size_t count) { Out.insert(Out.end(), bytes, bytes + count); }

    void Compressed(const std::vector<uint8_t>& contents)
    {
        std::vector<uint8_t> stream = CompressToZlibStream(contents, Method);
        Head(static_cast<int32_t>(stream.size()), contents);
        Bytes(stream.data(), stream.size());
    }

    void Raw(const std::vector<uint8_t>& contents)
    {
        // A raw block carries RawBlockStoredSize in the stored-size field in place of a compressed
        // length.
        Head(RawBlockStoredSize, contents);
        Bytes(contents.data(), contents.size());
    }

    template <class TRecord>
    void Records(const std::vector<TRecord>& records)
    {
        for (const TRecord& record : records)
            Compressed(EncodeRecord(record));
    }

    void Text(const std::string& text)
    {
        // An empty text writes no block. Its size in the header is then 0, which is how its
        // absence shows.
        if (!text.empty())
            Compressed(std::vector<uint8_t>(text.begin(), text.end()));
    }

    std::vector<uint8_t> Out;

private:
    void Head(int32_t storedSize, const std::vector<uint8_t>& contents)
    {
        auto head = EncodeBlockHead(storedSize, static_cast<int32_t>(contents.size()),
                                    Adler32(1, contents.data(), contents.size()));
        Bytes(head.data(), head.size());
    }

    TCompression Method;
};

template <class TList>
int32_t CountOf(const TList& list)
{
    return static_cast<int32_t>(list.size());
}

} // namespace

void SetCountsAndSizes(TSetupData& d)
{
    TInstallHeader& h = d.Header;
    h.DirCount = CountOf(d.Dirs);
    h.FileCount = CountOf(d.Files);
    h.IconCount = CountOf(d.Icons);
    h.IniCount = CountOf(d.IniEntries);
    h.RegCount = CountOf(d.RegEntries);
    h.DeleteCount = CountOf(d.DeleteEntries);
    h.RunCount = CountOf(d.RunEntries);
    h.LicenseTextSize = CountOf(d.LicenseText);
    h.BeforeTextSize = CountOf(d.BeforeText);
    h.AfterTextSize = CountOf(d.AfterText);
}

std::vector<uint8_t> EncodeSetupData(const TSetupData& d, TCompression method)
{
    if (d.Files.size() != d.FileLocations.size())
        throw std::logic_error("every file record needs its location");
    TBlockWriter writer(method);
    writer.Bytes(SetupDataSignature.data(), SetupDataSignature.size());
    writer.Compressed(EncodeRecord(d.Header));
    writer.Text(d.LicenseText);
    writer.Text(d.BeforeText);
    writer.Text(d.AfterText);
    writer.Records(d.Dirs);
    writer.Records(d.Files);
    for (const TFileLocation& location : d.FileLocations)
        writer.Raw(EncodeRecord(location));
    writer.Records(d.Icons);
    writer.Records(d.IniEntries);
    writer.Records(d.RegEntries);
    writer.Records(d.DeleteEntries);
    writer.Records(d.RunEntries);
    return std::move(writer.Out);
}
