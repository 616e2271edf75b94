#pragma once
// Temp trees and fakes shared by the cloud-folder tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/platform.hpp"

namespace cloudtest {

namespace fs = std::filesystem;

// A fresh folder under /tmp, removed afterwards.
class TempDir {
public:
    explicit TempDir(const char* base = "/tmp") {
        std::string tmpl = std::string(base) + "/tl-cloud-XXXXXX";
        char* p = ::mkdtemp(tmpl.data());
        if (!p) throw std::runtime_error("mkdtemp failed");
        // Links in the base path are resolved here, so tests can compare paths built from path_ as
        // text with resolved ones.
        path_ = fs::canonical(p);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the process.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    fs::path path_;
};

inline void write_file(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the content is in the file
    // before the function returns.
    std::ofstream(p, std::ios::binary) << content;
}

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Names in a folder that look like our temporaries.
inline std::vector<std::string> temp_leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start: ".tl-1" counts,
        // "a.tl-1" does not.
        if (n.rfind(".tl-", 0) == 0) out.push_back(e.path().string());
    }
    return out;
}

inline std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

struct FakeAttrs : tl::FileAttrs {
    std::set<std::string> offline;  // names reported as cloud-only
    bool cloud_only(int, const std::string& name, unsigned long) override { return offline.count(name) > 0; }
};

struct FakePicker : tl::FolderPicker {
    Outcome answer;
    std::vector<fs::path> starts;
    Outcome run(const fs::path& start) override {
        starts.push_back(start);
        return answer;
    }
};

// Runs posted work when the test says so, on the test's thread.
struct ManualMainThread : tl::MainThread {
    std::mutex mu;
    std::vector<std::function<void()>> queue;
    void post(std::function<void()> fn) override {
        std::lock_guard<std::mutex> l(mu);
        queue.push_back(std::move(fn));
    }
    std::size_t run_all() {
        std::vector<std::function<void()>> q;
        {
            std::lock_guard<std::mutex> l(mu);
            // The work runs after the lock is released, because a function that posts again would
            // otherwise lock mu twice on one thread. What it posts waits for the next run_all.
            q.swap(queue);
        }
        for (auto& f : q) f();
        return q.size();
    }
};

// Runs posted work at once on the posting thread.
struct InlineMainThread : tl::MainThread {
    void post(std::function<void()> fn) override { fn(); }
};

struct FakeDrag : tl::DragSource {
    std::vector<std::vector<std::string>> started;
    std::function<void(std::function<void(tl::Result<void>)>)> behaviour = [](auto done) { done(tl::Result<void>()); };
    void start(const std::vector<std::string>& paths, std::function<void(tl::Result<void>)> done) override {
        started.push_back(paths);
        behaviour(std::move(done));
    }
};

}  // namespace cloudtest
