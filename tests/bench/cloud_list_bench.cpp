// Prints how long listing a cloud folder takes beside `find` over the same
// tree, at 10,000 and 100,000 files: a first pass and the later passes of one
// program, on the threads a listing uses and on one thread. Not a test: no
// pass or fail.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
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

static double time_find(const fs::path& root) {
    const std::string cmd = "find '" + root.string() + "' -printf '%p %s %T@\\n' > /dev/null";
    auto t = Clock::now();
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "find failed\n");
    return ms_since(t);
}

// A first pass asks every file for the cloud-only mark; later passes of the
// same program remember the answers of files whose change time stayed.
static void measure(const char* label, int top, int sub, int files, int runs) {
    std::string tmpl = "/tmp/tl-list-bench-XXXXXX";
    const fs::path root = ::mkdtemp(tmpl.data());
    make_tree(root, top, sub, files);
    // A user's folder is not written this very second; a file changed just now is always asked again.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    tl::cloud::TreeLimits limits;
    limits.max_entries = 1'000'000;
    // The same walk kept on one thread, as on a machine with a single core.
    tl::cloud::TreeLimits one_thread = limits;
    one_thread.threads = 1;
    std::vector<double> first, later, find, first1, later1;
    std::size_t n = 0;
    tl::platform::XattrFileAttrs kept, kept1;
    (void)tl::cloud::list_cloud_tree(root, kept, limits);
    (void)tl::cloud::list_cloud_tree(root, kept1, one_thread);
    for (int i = 0; i < runs; ++i) {
        tl::platform::XattrFileAttrs fresh, fresh1;
        auto t = Clock::now();
        auto entries = tl::cloud::list_cloud_tree(root, fresh, limits);
        first.push_back(ms_since(t));
        n = entries ? entries->size() : 0;
        find.push_back(time_find(root));
        t = Clock::now();
        (void)tl::cloud::list_cloud_tree(root, kept, limits);
        later.push_back(ms_since(t));
        t = Clock::now();
        (void)tl::cloud::list_cloud_tree(root, fresh1, one_thread);
        first1.push_back(ms_since(t));
        t = Clock::now();
        (void)tl::cloud::list_cloud_tree(root, kept1, one_thread);
        later1.push_back(ms_since(t));
    }
    const double a = median(first), b = median(later), c = median(find), a1 = median(first1), b1 = median(later1);
    std::printf("%s (%zu entries): first pass %.1f ms, later passes %.1f ms, find %.1f ms; ratios %.2f and %.2f; "
                "on one thread %.1f ms and %.1f ms, ratios %.2f and %.2f (medians of %d)\n",
                label, n, a, b, c, a / c, b / c, a1, b1, a1 / c, b1 / c, runs);
    std::error_code ec;
    fs::remove_all(root, ec);
}

int main() {
    measure("10,000 files", 10, 10, 100, 7);
    measure("100,000 files", 100, 10, 100, 5);
    return 0;
}
