// What refusing a hostile file costs in memory: small files whose headers
// claim huge pictures, and files cut short, each through the load path that
// meets it (the JPEG decoder, or the platform loader by extension). Each
// refusal runs in a child process of its own, which first warms up on a
// small good file; over_MB is its peak resident memory (ru_maxrss) above
// that resting figure, beside goal_MB, the most it should be. ms is the
// refusal's time, for information.

#include "platform/base/iexception.h"
#include "platform/gpi/displayps.h"
#include "platform/gpi/igbitmap.h"
#include "platform/imageio/imagefile.h"
#include "viewer/jpegdecoder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double kGoalMB = 8;

class BenchOwner : public jpegdecoder::Owner {
public:
    IPresSpaceHandle presSpace() override {
        return IPresSpaceHandle(platform::acquireDisplayPresSpace());
    }
    void releasePresSpace(const IPresSpaceHandle& ps) override {
        platform::releaseDisplayPresSpace(ps.asUnsigned());
    }
    void showBox(const char*, const char*, const IMessageBox::Style&) override {}
};

struct Writer {
    Bytes bytes;
    Writer& u8(unsigned v) {
        bytes.push_back(std::uint8_t(v));
        return *this;
    }
    Writer& u16le(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    Writer& u32le(std::uint32_t v) { return u16le(v & 0xFFFF).u16le(v >> 16); }
    Writer& text(const char* s) {
        while (*s)
            u8(static_cast<unsigned char>(*s++));
        return *this;
    }
    Writer& fill(std::size_t n, unsigned v) {
        bytes.insert(bytes.end(), n, std::uint8_t(v));
        return *this;
    }
};

// A 16 x 16 JPEG with the picture size in its frame header replaced.
Bytes jpegStating(bool progressive, unsigned width, unsigned height) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(16 * 3, 128);
    for (int y = 0; y < 16; ++y) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes file(out, out + size);
    std::free(out);
    if (width == 16 && height == 16)
        return file;
    for (std::size_t i = 0; i + 9 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            file[i + 5] = std::uint8_t(height >> 8);
            file[i + 6] = std::uint8_t(height);
            file[i + 7] = std::uint8_t(width >> 8);
            file[i + 8] = std::uint8_t(width);
            break;
        }
    return file;
}

Bytes bmpStating(std::uint32_t width, std::uint32_t height) {
    Writer w;
    w.text("BM").u32le(58).u32le(0).u32le(54);
    w.u32le(40).u32le(width).u32le(height).u16le(1).u16le(24).u32le(0).fill(20, 0);
    return w.fill(4, 0).bytes;
}

// An 8-bit PCX header of the given size and the first bytes of its data.
Bytes pcxStating(unsigned width, unsigned height) {
    Writer w;
    w.u8(0x0A).u8(5).u8(1).u8(8).u16le(0).u16le(0).u16le(width - 1).u16le(height - 1);
    w.fill(4, 0).fill(48, 0).u8(0).u8(1).u16le(width).u16le(1);
    return w.fill(128 - w.bytes.size(), 0).fill(64, 0xC1).bytes;
}

// A GIF whose screen and image are the given size, cut in its first data.
Bytes gifStating(unsigned width, unsigned height) {
    Writer w;
    w.text("GIF89a").u16le(width).u16le(height).u8(0x80).u8(0).u8(0);
    w.u8(0).u8(0).u8(0).u8(255).u8(255).u8(255);
    w.u8(0x2C).u16le(0).u16le(0).u16le(width).u16le(height).u8(0);
    return w.u8(2).u8(255).fill(255, 0x44).bytes;
}

// A palette TIFF of 64 x 64 whose colour map lies past the end of the file.
Bytes tiffWithoutItsColourMap() {
    Writer w;
    w.text("II").u16le(42).u32le(8).u16le(9);
    auto entry = [&](unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value) {
        w.u16le(tag).u16le(type).u32le(count);
        if (type == 3 && count == 1)
            w.u16le(value).u16le(0);
        else
            w.u32le(value);
    };
    constexpr std::uint32_t pixelsAt = 8 + 2 + 9 * 12 + 4;
    entry(256, 3, 1, 64);
    entry(257, 3, 1, 64);
    entry(258, 3, 1, 8);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 3); // palette
    entry(273, 4, 1, pixelsAt);
    entry(278, 3, 1, 64);
    entry(279, 4, 1, 64 * 64);
    entry(320, 3, 768, pixelsAt + 64 * 64 + 4096); // past the end
    w.u32le(0);
    return w.fill(64 * 64, 7).bytes;
}

std::string writeTemp(const Bytes& bytes, const std::string& ext) {
    std::string path = "/tmp/zeltor-refusal-XXXXXX" + ext;
    const int fd = mkstemps(path.data(), int(ext.size()));
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    close(fd);
    return path;
}

// The refusal through its load path: true when it was refused.
bool refuse(const std::string& path, bool jpeg) {
    if (jpeg) {
        BenchOwner owner;
        std::unique_ptr<IGBitmap> bitmap(jpegdecoder::readJPEGFile(owner, path.c_str()));
        return !bitmap;
    }
    try {
        platform::imageio::readImageFile(path.c_str());
        return false;
    } catch (const IException&) {
        return true;
    }
}

long maxResidentKB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Measured {
    double restingMB = 0;
    double peakMB = 0;
    double ms = 0;
    bool refused = false;
};

// In a child process: warm up on good files of both paths, then refuse.
// The hostile file is not tried before: its own cost would then count as rest.
Measured measure(const std::string& path, bool jpeg) {
    const std::string goodJpeg = writeTemp(jpegStating(false, 16, 16), ".jpg");
    const std::string goodBmp = writeTemp(bmpStating(1, 1), ".bmp");
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        refuse(goodJpeg, true);
        refuse(goodBmp, false);
        Measured m;
        m.restingMB = double(maxResidentKB()) / 1024.0;
        const auto t0 = std::chrono::steady_clock::now();
        m.refused = refuse(path, jpeg);
        const auto t1 = std::chrono::steady_clock::now();
        m.peakMB = double(maxResidentKB()) / 1024.0;
        m.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const ssize_t written = write(pipeFds[1], &m, sizeof m);
        _exit(written == sizeof m ? 0 : 1);
    }
    close(pipeFds[1]);
    Measured m;
    const bool read_ok = read(pipeFds[0], &m, sizeof m) == sizeof m;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::remove(goodJpeg.c_str());
    std::remove(goodBmp.c_str());
    if (!read_ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child process failed");
    return m;
}

void refusal(benchmark::State& state, const std::function<Bytes()>& make, const char* ext,
             bool jpeg) {
    const std::string path = writeTemp(make(), ext);
    Measured m;
    for (auto _ : state) {
        m = measure(path, jpeg);
        if (!m.refused) {
            state.SkipWithError("the file was not refused");
            break;
        }
    }
    std::remove(path.c_str());
    state.counters["resting_MB"] = m.restingMB;
    state.counters["over_MB"] = m.peakMB - m.restingMB;
    state.counters["goal_MB"] = kGoalMB;
    state.counters["ms"] = m.ms;
}

void registerAll() {
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        const char* ext;
        bool jpeg;
    };
    const Case cases[] = {
        {"jpeg_baseline_33000", [] { return jpegStating(false, 33000, 33000); }, ".jpg", true},
        {"jpeg_progressive_33000", [] { return jpegStating(true, 33000, 33000); }, ".jpg", true},
        {"jpeg_baseline_65500", [] { return jpegStating(false, 65500, 65500); }, ".jpg", true},
        {"jpeg_progressive_65500", [] { return jpegStating(true, 65500, 65500); }, ".jpg", true},
        {"jpeg_baseline_65535", [] { return jpegStating(false, 65535, 65535); }, ".jpg", true},
        {"jpeg_progressive_65535", [] { return jpegStating(true, 65535, 65535); }, ".jpg", true},
        {"bmp_2^31_pixels", [] { return bmpStating(65536, 32768); }, ".bmp", false},
        {"pcx_header_only_8_bits", [] { return pcxStating(4096, 4096); }, ".pcx", false},
        {"gif_4096_cut", [] { return gifStating(4096, 4096); }, ".gif", false},
        {"gif_65535_cut", [] { return gifStating(65535, 65535); }, ".gif", false},
        {"tiff_colour_map_past_the_end", tiffWithoutItsColourMap, ".tif", false},
    };
    for (const Case& c : cases)
        benchmark::RegisterBenchmark(
            c.name, [c](benchmark::State& state) { refusal(state, c.make, c.ext, c.jpeg); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
