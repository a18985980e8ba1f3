// Extraction speed and memory: InflateToSink from a file into a file sink,
// against a bare zlib inflate loop with the same buffers over the same
// stream. Each run happens in a child process, so its peak resident memory
// is its own.
//
//   inflate_bench [--dir DIR] [--sizes-mb 1,200] [--repeats N]

#include "StdFile.h"
#include "ZlibStream.h"

#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Defaults used when an option is not given: the system temporary directory, streams of 1 and 200
// MiB of content, and three runs of each measurement.
struct TOptions {
    std::string Dir = "/tmp";
    std::vector<int> SizesMb = {1, 200};
    int Repeats = 3;
};

// Text-like bytes: words of a small vocabulary in a pseudo-random order,
// which compress about as well as program text and word lists do.
class TWordStream {
public:
    // Copies the current word byte by byte and draws the next word only when the current one is
    // used up. Word and State carry over between calls, so the content does not depend on how it
    // is split into pieces. Since State starts at 1, every run of the bench writes the same bytes.
    size_t Fill(uint8_t* buffer, size_t count)
    {
        static const char* const words[] = {"vocabulary ",  "estimate ", "learner ", "frequency ", "page ",
                                            "known ",       "unknown ",  "rank ",    "group ",     "sample\r\n",
                                            "\x01\x02\x03", "setup ",    "slice ",   "data ",      "\xC8\xCF\xCA\xB6 "};
        for (size_t i = 0; i < count; ++i) {
            // Word starts as an empty string, so the very first byte also draws a word.
            if (*Word == '\0') {
                State = State * 1103515245u + 12345u;
                // The upper bits of the state choose one of the 15 words.
                Word = words[(State >> 16) % (sizeof words / sizeof words[0])];
            }
            buffer[i] = static_cast<uint8_t>(*Word++);
        }
        return count;
    }

private:
    uint32_t State = 1;
    const char* Word = "";
};

// Writes a zlib stream of `size` bytes of content; returns its checksum.
uint32_t MakeStream(const std::string& path, size_t size, size_t& storedSize)
{
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK)
        throw std::runtime_error("deflateInit failed");
    // The 1 MiB buffers only shape how the stream is written; the readers use their own 32000-byte
    // buffers.
    std::vector<uint8_t> in(1 << 20), out(1 << 20);
    TWordStream words;
    TStdOutputFile file(path);
    uint32_t checksum = 1;
    storedSize = 0;
    for (size_t left = size;;) {
        size_t piece = std::min(left, in.size());
        words.Fill(in.data(), piece);
        // The expected checksum is the Adler-32, from 1, of the uncompressed content. Both runners
        // compute the same value over what they produce, so main can compare all three.
        checksum = Adler32(checksum, in.data(), piece);
        left -= piece;
        stream.next_in = in.data();
        stream.avail_in = static_cast<uInt>(piece);
        // Only the last piece asks deflate to finish; earlier pieces leave its state open so the
        // whole content forms one stream. A size of 0 gives a single empty piece with Z_FINISH,
        // which yields a stream with no content.
        int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, flush);
            size_t produced = out.size() - stream.avail_out;
            file.Write(out.data(), produced);
            // storedSize counts every compressed byte written; both readers later use it as the
            // limit of what they take from the file.
            storedSize += produced;
        } while (stream.avail_out == 0);
        // Z_STREAM_END comes only once Z_FINISH has flushed everything, and it ends the outer
        // loop.
        if (result == Z_STREAM_END)
            break;
    }
    deflateEnd(&stream);
    file.Close();
    return checksum;
}

uint32_t RunInflateToSink(const std::string& streamPath, const std::string& outPath, size_t storedSize)
{
    TStdDataFile source(streamPath);
    TStdOutputFile out(outPath);
    TFileSource from(source);
    // An unlimited sink never refuses bytes, so the Ok flag of the result is not looked at and
    // only the checksum goes back.
    TFileSink to(out, UnlimitedSink);
    TInflateResult result = InflateToSink(from, static_cast<int64_t>(storedSize), to);
    // Closing before returning keeps the last writes to the output file inside the timed part of
    // the child.
    out.Close();
    return result.Checksum;
}

// The plainest correct loop over zlib, with the same two 32000-byte buffers.
uint32_t RunBareLoop(const std::string& streamPath, const std::string& outPath, size_t storedSize)
{
    std::FILE* in = std::fopen(streamPath.c_str(), "rb");
    std::FILE* out = std::fopen(outPath.c_str(), "wb");
    if (!in || !out)
        throw std::runtime_error("cannot open the bench files");
    std::vector<uint8_t> input(InflateBufferSize), output(InflateBufferSize);
    z_stream stream{};
    inflateInit(&stream);
    uint32_t checksum = 1;
    // Runs while compressed bytes remain, either unread within the stored size or not yet consumed
    // in the input buffer.
    for (size_t left = storedSize; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0) {
            // Refills only once inflate has used all input, and reads no more than what is left of
            // storedSize, so it never reads past the stream. A read of 0 bytes means the file
            // ended early and stops the loop.
            size_t got = std::fread(input.data(), 1, std::min(left, input.size()), in);
            if (got == 0)
                break;
            left -= got;
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(got);
        }
        // Each call gets the whole output buffer back; what it produced is written and checksummed
        // before the next call.
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        int result = inflate(&stream, Z_NO_FLUSH);
        size_t produced = output.size() - stream.avail_out;
        std::fwrite(output.data(), 1, produced, out);
        checksum = Adler32(checksum, output.data(), produced);
        // Z_STREAM_END ends the loop after its last output has been written; any code other than
        // Z_OK raises.
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK)
            throw std::runtime_error("inflate failed");
    }
    inflateEnd(&stream);
    std::fclose(in);
    std::fclose(out);
    return checksum;
}

// One measurement: the wall time of the extraction inside the child, the child's peak resident set
// as the kernel accounts it, and the checksum the child computed.
struct TMeasure {
    double Seconds;
    long PeakKb;
    uint32_t Checksum;
};

using TRunner = uint32_t (*)(const std::string&, const std::string&, size_t);

// Runs one extraction in a child; the child reports its time and checksum
// through a pipe, wait4 gives its peak resident set.
TMeasure MeasureInChild(TRunner runner, const std::string& streamPath, const std::string& outPath, size_t storedSize)
{
    // The pipe is made before fork so the child inherits its write end.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The clock covers only the runner call, not the fork or the child's exit.
        auto start = TClock::now();
        uint32_t checksum = runner(streamPath, outPath, storedSize);
        double seconds = std::chrono::duration<double>(TClock::now() - start).count();
        char report[64];
        int length = std::snprintf(report, sizeof report, "%.9f %u", seconds, checksum);
        ssize_t ignored = write(pipeEnds[1], report, static_cast<size_t>(length));
        (void)ignored;
        // _exit ends the child without running exit handlers or flushing the stdio buffers copied
        // from the parent, so output the parent has buffered is not written twice.
        _exit(0);
    }
    // The parent closes its copy of the write end, so read returns 0 if the child dies without
    // writing, and that is then reported as a failure.
    close(pipeEnds[1]);
    char report[64] = {};
    // The buffer is zeroed and one byte is held back, so the report is always null-terminated for
    // the parse below.
    ssize_t got = read(pipeEnds[0], report, sizeof report - 1);
    close(pipeEnds[0]);
    int status = 0;
    struct rusage usage {};
    // wait4 reaps this child and fills usage with its own figures; ru_maxrss is in kilobytes on
    // Linux.
    wait4(child, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured child failed");
    TMeasure measure{};
    // Parses the "seconds checksum" text the child wrote.
    std::istringstream(report) >> measure.Seconds >> measure.Checksum;
    measure.PeakKb = usage.ru_maxrss;
    return measure;
}

// Runs the extraction `repeats` times and keeps the fastest time and the largest peak; the
// checksum is the first run's. For times of 1.2, 1.0 and 1.1 seconds, the result holds 1.0.
TMeasure Best(TRunner runner, const std::string& streamPath, const std::string& outPath, size_t storedSize, int repeats)
{
    TMeasure best = MeasureInChild(runner, streamPath, outPath, storedSize);
    for (int i = 1; i < repeats; ++i) {
        TMeasure next = MeasureInChild(runner, streamPath, outPath, storedSize);
        best.Seconds = std::min(best.Seconds, next.Seconds);
        best.PeakKb = std::max(best.PeakKb, next.PeakKb);
    }
    return best;
}

TOptions ParseOptions(int argc, char** argv)
{
    TOptions o;
    // Options come as name and value pairs. A name at the end without a value is ignored, and an
    // unknown name raises.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        std::string value = argv[i + 1];
        if (name == "--dir")
            o.Dir = value;
        else if (name == "--repeats")
            o.Repeats = std::max(1, std::atoi(value.c_str()));
        else if (name == "--sizes-mb") {
            // A given list replaces the defaults: "1,200" gives {1, 200}. An item that is not a
            // number becomes 0, which gives a stream with no content.
            o.SizesMb.clear();
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');)
                o.SizesMb.push_back(std::atoi(item.c_str()));
        } else
            throw std::runtime_error("unknown option " + name);
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        TOptions o = ParseOptions(argc, argv);
        std::printf("%8s %12s %14s %14s %7s %14s %14s\n", "size MB", "stored", "InflateToSink", "bare loop", "ratio",
                    "peak KB (ITS)", "peak KB (bare)");
        for (int mb : o.SizesMb) {
            // Sizes are in MiB: 200 becomes 200 << 20 = 209715200 bytes of content.
            size_t size = static_cast<size_t>(mb) << 20;
            // The process id and the size in the file names keep concurrent benches and the
            // different sizes apart. Both runners write the same output file in turn.
            std::string base = o.Dir + "/inflate-bench-" + std::to_string(getpid()) + "-" + std::to_string(mb);
            size_t storedSize = 0;
            uint32_t expected = MakeStream(base + ".zlib", size, storedSize);
            TMeasure ours = Best(RunInflateToSink, base + ".zlib", base + ".out", storedSize, o.Repeats);
            TMeasure bare = Best(RunBareLoop, base + ".zlib", base + ".out", storedSize, o.Repeats);
            // The files are removed before the checksum check, so a wrong result does not leave
            // them behind.
            std::remove((base + ".zlib").c_str());
            std::remove((base + ".out").c_str());
            // The checksum of each runner's first run must match the Adler-32 of the content
            // MakeStream wrote.
            if (ours.Checksum != expected || bare.Checksum != expected)
                throw std::runtime_error("a run produced the wrong bytes");
            // The ratio is InflateToSink's time over the bare loop's: 1.100 means 10% slower.
            std::printf("%8d %12zu %13.4fs %13.4fs %7.3f %14ld %14ld\n", mb, storedSize, ours.Seconds, bare.Seconds,
                        ours.Seconds / bare.Seconds, ours.PeakKb, bare.PeakKb);
            // Flushed row by row, so each size shows as soon as it is measured, also when stdout
            // is a pipe.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        // Any failure, including a failed child, ends the bench with status 1.
        std::fprintf(stderr, "inflate_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
