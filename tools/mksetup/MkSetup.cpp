/*
 * Turns a setup description into either the slice files or one loader installer. MkSetupMain
 * parses the arguments into TOptions and reports any EUsage with the usage text; otherwise it
 * calls one of the two writers, and any other std::exception becomes exit code 1. Both writers go
 * through BuildPackage, which reads, compresses and lays out every file before the setup data is
 * encoded. Both hand finished bytes to the output functions, so a refusal raised on the way writes
 * nothing.
 */
#include "MkSetup.h"

#include "Compressor.h"
#include "Description.h"
#include "LoaderImage.h"
#include "MkSetupError.h"
#include "OutputFiles.h"
#include "Payload.h"
#include "PeVersion.h"
#include "SetupDataWriter.h"
#include "SliceLayout.h"
#include "SourceFile.h"
#include "ZlibStream.h"

namespace {

// Printed after every command-line problem, below the "mksetup: " line that gives the reason.
const char* const UsageText = "usage: mksetup [options] DESCRIPTION.json\n"
                              "  --out-dir DIR        write SETUP.0 and the slice files SETUP.1, SETUP.2 ... into DIR\n"
                              "  --max-slice BYTES    largest slice file (default: all files in one slice)\n"
                              "  --loader IMAGE --engine ENGINE --out FILE\n"
                              "                       write one installer: the loader image carrying the engine,\n"
                              "                       the setup data and the files\n"
                              "  --zopfli             compress with zopfli instead of zlib at level 9\n"
                              "  --set NAME=VALUE     the value of $(NAME) in source paths\n";

// Raised only while parsing arguments. MkSetupMain catches it apart from every other error, so
// only it gives exit code 2 and the usage text.
class EUsage {
public:
    std::string Problem;
};

struct TOptions {
    std::string Description;
    std::string OutDir;
    // By default all files go into one slice, as far as the layout allows. A value from
    // --max-slice replaces it.
    uint32_t MaxSlice = MaxSliceSize;
    std::string Loader;
    std::string Engine;
    std::string Out;
    TCompression Compression = TCompression::Zlib9;
    TVariables Variables;
};

uint32_t ParseSliceSize(const std::string& text)
{
    size_t end = 0;
    unsigned long long value = 0;
    // std::stoull throws on text with no leading number or on a value beyond its range. Resetting
    // end to 0 then makes any non-empty text fail the whole-text test below. Trailing characters,
    // as in "4096k", leave end short of the size and are refused too.
    try {
        value = std::stoull(text, &end);
    } catch (const std::exception&) {
        end = 0;
    }
    if (end != text.size() || value < MinSliceSize || value > MaxSliceSize)
        throw EUsage{"--max-slice takes a number of bytes from " + std::to_string(MinSliceSize) + " to " +
                     std::to_string(MaxSliceSize)};
    return static_cast<uint32_t>(value);
}

TOptions ParseArguments(const std::vector<std::string>& args)
{
    TOptions o;
    bool maxSliceGiven = false;
    // An argument that starts with -- and is not known is refused. The first other argument is the
    // description, and a second one is refused.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after an option and advances i past it, so the loop never reads the
        // value again as an option or a description. An option given last has no value and is
        // refused.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw EUsage{arg + " needs a value"};
            return args[++i];
        };
        // An option given twice keeps its last value, and so does a NAME repeated with --set.
        if (arg == "--out-dir")
            o.OutDir = value();
        else if (arg == "--max-slice") {
            o.MaxSlice = ParseSliceSize(value());
            maxSliceGiven = true;
        } else if (arg == "--loader")
            o.Loader = value();
        else if (arg == "--engine")
            o.Engine = value();
        else if (arg == "--out")
            o.Out = value();
        else if (arg == "--zopfli")
            o.Compression = TCompression::Zopfli;
        else if (arg == "--set") {
            const std::string& assignment = value();
            size_t equals = assignment.find('=');
            // The name must not be empty, but the value may be: "NAME=" sets NAME to an empty
            // string. Only the first '=' splits, so "A=B=C" gives A the value "B=C".
            if (equals == std::string::npos || equals == 0)
                throw EUsage{"--set takes NAME=VALUE"};
            o.Variables[assignment.substr(0, equals)] = assignment.substr(equals + 1);
        } else if (arg.rfind("--", 0) == 0)
            throw EUsage{"unknown option " + arg};
        else if (o.Description.empty())
            o.Description = arg;
        else
            throw EUsage{"more than one description given"};
    }
    if (o.Description.empty())
        throw EUsage{"no description given"};
    // Exactly one mode must be chosen. Equal flags mean that both --out-dir and a loader option
    // were given, or neither.
    bool slices = !o.OutDir.empty();
    bool loader = !o.Out.empty() || !o.Loader.empty() || !o.Engine.empty();
    if (slices == loader)
        throw EUsage{"give either --out-dir or --loader, --engine and --out"};
    if (loader && (o.Out.empty() || o.Loader.empty() || o.Engine.empty()))
        throw EUsage{"--loader, --engine and --out go together"};
    // The installer always lays out with the largest slice size, so without this check a given
    // --max-slice would be ignored silently.
    if (loader && maxSliceGiven)
        throw EUsage{"--max-slice applies to --out-dir only"};
    return o;
}

// The engine the loader extracts and starts: refused here rather than by
// the user's system when the installer runs.
std::vector<uint8_t> ReadEngine(const std::string& path)
{
    // The option name is passed along so that a failure to read names --engine.
    std::vector<uint8_t> engine = ReadSourceFile(path, "--engine").Bytes;
    if (engine.empty())
        throw EMkSetupError("--engine", path + " is empty");
    if (!IsWindowsProgram(engine))
        throw EMkSetupError("--engine", path + " is not a Windows program");
    return engine;
}

struct TPackage {
    std::vector<uint8_t> SetupData;
    std::vector<std::vector<uint8_t>> Slices;
};

// The order matters. Each file's StoredSize comes from its compressed stream, and the texts and
// counts must be in place before the header is encoded. The slice locations must be known because
// EncodeSetupData needs one location per file record.
TPackage BuildPackage(const TOptions& o, uint32_t maxSlice)
{
    TPackageDescription description = LoadDescription(o.Description, o.Variables);
    TSetupData& data = description.Data;
    std::vector<std::vector<uint8_t>> streams;
    for (size_t i = 0; i < data.Files.size(); ++i) {
        // Loading the contents also fills in the record's size, checksum, time and version; only
        // the compressed stream is kept.
        std::vector<uint8_t> contents = LoadPayloadFile(description.FileSources[i], data.Files[i]);
        streams.push_back(CompressToZlibStream(contents, o.Compression));
        CheckFitsFormat(streams.back().size(), description.FileSources[i].Field, "compressed file");
        data.Files[i].StoredSize = static_cast<int32_t>(streams.back().size());
    }
    data.LicenseText = LoadText(description.LicenseText);
    data.BeforeText = LoadText(description.BeforeText);
    data.AfterText = LoadText(description.AfterText);
    SetCountsAndSizes(data);

    TSliceLayout layout = LayOutSlices(streams, maxSlice);
    data.FileLocations = layout.Locations;
    TPackage package;
    package.SetupData = EncodeSetupData(data, o.Compression);
    CheckFitsFormat(package.SetupData.size(), "setup data", "setup data");
    package.Slices = std::move(layout.Slices);
    return package;
}

void WriteSliceFiles(const TOptions& o)
{
    // Slice i of the layout becomes SETUP.(i+1). SETUP.0 comes last in the list, so it is moved
    // into the folder after every slice.
    TPackage package = BuildPackage(o, o.MaxSlice);
    std::vector<TOutputBytes> files;
    for (size_t i = 0; i < package.Slices.size(); ++i)
        files.emplace_back("SETUP." + std::to_string(i + 1), std::move(package.Slices[i]));
    files.emplace_back("SETUP.0", std::move(package.SetupData));
    WriteSetupFiles(o.OutDir, files);
}

void WriteLoaderInstaller(const TOptions& o)
{
    TLoaderParts parts;
    parts.Image = ReadSourceFile(o.Loader, "--loader").Bytes;
    std::vector<uint8_t> engine = ReadEngine(o.Engine);
    // The engine goes to the loader as one zlib stream, with its uncompressed size and its
    // Adler-32. Both are computed on the uncompressed bytes, and the Adler-32 starts from 1, its
    // standard initial value.
    parts.EngineStream = CompressToZlibStream(engine, o.Compression);
    parts.EngineSize = static_cast<int32_t>(engine.size());
    parts.EngineChecksum = Adler32(1, engine.data(), engine.size());
    // The largest slice size is used because an installer carries exactly one slice. File data
    // that still spills into a second slice is refused.
    TPackage package = BuildPackage(o, MaxSliceSize);
    if (package.Slices.size() != 1)
        throw EMkSetupError("Files", "the file data does not fit the one slice of an installer");
    parts.SetupData = std::move(package.SetupData);
    parts.Slice = std::move(package.Slices[0]);
    WriteInstaller(o.Out, AssembleLoader(parts, o.Loader));
}

} // namespace

int MkSetupMain(const std::vector<std::string>& args, std::ostream& err)
{
    TOptions options;
    try {
        options = ParseArguments(args);
    } catch (const EUsage& e) {
        err << "mksetup: " << e.Problem << "\n" << UsageText;
        return 2;
    }
    try {
        // ParseArguments guarantees exactly one mode, so an empty OutDir means that --loader,
        // --engine and --out are all present.
        if (options.OutDir.empty())
            WriteLoaderInstaller(options);
        else
            WriteSliceFiles(options);
    } catch (const std::exception& e) {
        err << "mksetup: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
