// Prints how long opening a bundle of realistic size takes at start-up
// (signature check, decompression, tar reading). Not a test: no pass or fail.
#include <chrono>
#include <cstdio>
#include <random>

#include "ota/bundle.hpp"
#include "ota/minisign.hpp"
#include "../unit/ota/ota_support.hpp"

using namespace ota_test;
using Clock = std::chrono::steady_clock;

// The steady clock cannot be set back or forward while a step runs, so each difference is elapsed
// time.
static double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Times the signature check and the archive reading on their own, then open_bundle over the same
// bytes, so that the total can be set beside its parts.
int main() {
    // About 700 files: many small texts and a few large scripts and fonts.
    std::mt19937 rng(7);
    Tar t;
    // Names are kept here with a leading slash, while the tar entries are written without one.
    std::vector<std::string> files = {"/index.html"};
    t.file("index.html", "<html></html>");
    std::size_t raw = 0;
    for (int i = 0; i < 700; ++i) {
        // Indexes 0, 50, up to 650 give 14 large files, the other 686 are small: 21,000,000 +
        // 2,744,000 bytes, or about 22.6 MiB raw.
        const std::size_t size = i % 50 == 0 ? 1'500'000 : 4'000;
        std::string body(size, ' ');
        // Sixteen equally likely letters carry four bits a byte, so gzip can shrink the body to
        // about half; the spaces alone would shrink to almost nothing.
        for (auto& c : body) c = static_cast<char>('a' + rng() % 16);
        raw += size;
        const std::string name = "assets/f" + std::to_string(i) + ".js";
        t.file(name, body);
        files.push_back("/" + name);
    }
    // The manifest goes in last because it needs the finished list of names.
    t.file("desktop-build.json", build_json("1.7.3", "180", files));
    const Bytes tar = t.finish();
    auto start = Clock::now();
    const Bytes gz = gzip(tar);
    const double gzip_ms = ms_since(start);

    Signer signer;
    const auto key = signer.public_key_b64();
    const auto sig = signer.signature_b64(gz);

    start = Clock::now();
    auto v = tl::ota::verify_texts(key, sig, gz);
    const double verify_ms = ms_since(start);

    start = Clock::now();
    auto m = tl::ota::read_bundle_archive(gz);
    const double read_ms = ms_since(start);

    start = Clock::now();
    auto opened = tl::ota::open_bundle(gz, sig, key, "1.7.3", 179, {});
    const double open_ms = ms_since(start);

    std::printf("bundle: %zu files, %.1f MiB raw, %.1f MiB compressed (compressing took %.0f ms)\n", files.size(),
                raw / 1048576.0, gz.size() / 1048576.0, gzip_ms);
    std::printf("signature check: %.1f ms (%s)\n", verify_ms, v.ok() ? "ok" : v.error().c_str());
    std::printf("decompress and read: %.1f ms (%zu entries)\n", read_ms, m.ok() ? m->size() : 0);
    std::printf("open_bundle total: %.1f ms (%s)\n", open_ms, opened.ok() ? "ok" : opened.error().c_str());
    return 0;
}
