// Prints how long listing a cloud folder takes beside `find` over the same
// tree, at 10,000 and 100,000 files. Not a test: no pass or fail.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cloud/tree.hpp"
#include "platform/linux/file_attrs.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

static double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// folders of folders of files: top x sub x files
static void make_tree(const fs::path& root, int top, int sub, int files) {
    for (int a = 0; a < top; ++a)
        for (int b = 0; b < sub; ++b) {
            const fs::path d = root / ("Folder " + std::to_string(a)) / ("List " + std::to_string(b));
            fs::create_directories(d);
            for (int f = 0; f < files; ++f) std::ofstream(d / ("Document " + std::to_string(f) + ".pdf")) << "%PDF-1.4";
        }
}

static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

static void measure(const char* label, int top, int sub, int files, int runs) {
    std::string tmpl = "/tmp/tl-list-bench-XXXXXX";
    const fs::path root = ::mkdtemp(tmpl.data());
    make_tree(root, top, sub, files);
    tl::platform::XattrFileAttrs attrs;
    tl::cloud::TreeLimits limits;
    limits.max_entries = 1'000'000;
    std::vector<double> ours, find;
    std::size_t n = 0;
    for (int i = 0; i < runs; ++i) {
        auto t = Clock::now();
        auto entries = tl::cloud::list_cloud_tree(root, attrs, limits);
        ours.push_back(ms_since(t));
        n = entries ? entries->size() : 0;
        const std::string cmd = "find '" + root.string() + "' -printf '%p %s %T@\\n' > /dev/null";
        t = Clock::now();
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "find failed\n");
        find.push_back(ms_since(t));
    }
    const double a = median(ours), b = median(find);
    std::printf("%s (%zu entries): listing %.1f ms, find %.1f ms, ratio %.2f (medians of %d)\n", label, n, a, b, a / b,
                runs);
    std::error_code ec;
    fs::remove_all(root, ec);
}

int main() {
    measure("10,000 files", 10, 10, 100, 7);
    measure("100,000 files", 100, 10, 100, 5);
    return 0;
}
