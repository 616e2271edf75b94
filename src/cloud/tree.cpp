#include "cloud/tree.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_set>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "cloud/text.hpp"

namespace tl::cloud {

std::optional<double> unix_ms_from_stat(long long sec, long nsec) {
    if (sec < 0) return std::nullopt;
    return static_cast<double>(sec * 1000 + nsec / 1000000);
}

namespace {

bool ascii_iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool is_system_file(std::string_view name) {
    return ascii_iequal(name, "desktop.ini") || ascii_iequal(name, "thumbs.db") || name == "Icon\r";
}

std::string join(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "/" + name;
}

constexpr std::string_view kPlaceholderSuffix = ".icloud";

}  // namespace

namespace {

struct Subfolder {
    std::string name, path;
};

// The names in the folder open at dirfd, read whole. The folder is read
// through a descriptor of its own, closed once read, so that a walk holds one
// descriptor per level.
bool read_names(int dirfd, std::vector<std::string>& names) {
    int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    for (;;) {
        errno = 0;
        dirent* e = ::readdir(d);
        if (!e) {
            const bool ok = errno == 0;
            ::closedir(d);
            return ok;
        }
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        if (!utf8_valid(e->d_name)) continue;
        names.emplace_back(e->d_name);
    }
}

// Appends the folder's own entries to out and names its sub-folders, both in
// the folder's order. A real entry (not a placeholder) that finds out longer
// than max_entries aborts; real_end is then one past the last real entry and
// real_added counts them.
bool list_folder(int self, const std::vector<std::string>& names, const std::string& prefix, FileAttrs& attrs,
                 dev_t root_dev, std::size_t max_entries, std::vector<CloudEntry>& out,
                 std::vector<Subfolder>& subfolders, std::size_t& real_end, std::size_t& real_added) {
    const bool in_side = prefix == kSideFolder || prefix.starts_with(std::string(kSideFolder) + "/");
    // Only a placeholder name asks which names are present; most folders have none.
    std::optional<std::unordered_set<std::string>> present;

    for (const auto& name : names) {
        struct stat st {};
        if (::fstatat(self, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;  // gone since it was read
            return false;
        }
        if (S_ISLNK(st.st_mode)) continue;
        const bool is_dir = S_ISDIR(st.st_mode);
        if (is_dir && st.st_dev != root_dev) continue;  // a mount point counts as a link
        if (is_system_file(name)) continue;

        if (name[0] == '.') {
            if (name.size() > 1 + kPlaceholderSuffix.size() && name.ends_with(kPlaceholderSuffix) && name[1] != '.') {
                const std::string n = name.substr(1, name.size() - 1 - kPlaceholderSuffix.size());
                if (is_dir || in_side || !is_valid_file_name(n)) continue;
                if (!present) present.emplace(names.begin(), names.end());
                if (present->count(n)) continue;
                out.push_back(CloudEntry{join(prefix, n), false, -1, std::nullopt, true});
                continue;
            }
            if (!(prefix.empty() && name == kSideFolder && is_dir)) continue;
        }
        if (!is_valid_file_name(name)) continue;
        std::string path = join(prefix, name);
        auto mtime = unix_ms_from_stat(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        if (is_dir) {
            out.push_back(CloudEntry{path, true, 0, mtime, false});
            subfolders.push_back(Subfolder{name, std::move(path)});
        } else {
            const FileIdentity id{static_cast<unsigned long>(root_dev), static_cast<unsigned long long>(st.st_ino),
                                  static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec};
            const bool offline = attrs.cloud_only_seen(self, name, id);
            out.push_back(CloudEntry{std::move(path), false, static_cast<double>(st.st_size), mtime, offline});
        }
        real_end = out.size();
        ++real_added;
        if (out.size() > max_entries) return false;
    }
    return true;
}

// The sub-folder name of dirfd as a descriptor, or -1 when it is now
// something else than the folder that was listed.
int open_subfolder(int dirfd, const std::string& name, dev_t root_dev) {
    int sub = ::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return -1;
    struct stat sst {};
    if (::fstat(sub, &sst) != 0 || sst.st_dev != root_dev) {
        ::close(sub);
        return -1;
    }
    return sub;
}

// Walks sub-folders on a few threads. Each folder's entries keep their place:
// a sub-folder handed to another thread leaves a hole that its own pieces fill
// when the listing is put together, so the answer is the serial walk's.
class ParallelWalk {
public:
    ParallelWalk(const TreeLimits& limits, FileAttrs& attrs, dev_t root_dev, int threads)
        : limits_(limits), attrs_(attrs), root_dev_(root_dev), threads_(threads) {}

    ~ParallelWalk() {
        for (auto& t : helpers_) t.join();
    }

    std::optional<std::vector<CloudEntry>> run(int root_fd) {
        Task root{root_fd, "", 0, {}};
        run_task(root, false);
        std::unique_lock lock(mu_);
        finish_task(lock);
        work(lock);
        lock.unlock();
        for (auto& t : helpers_) t.join();
        helpers_.clear();
        if (failed_.load()) return std::nullopt;
        std::vector<CloudEntry> out;
        out.reserve(count(root.pieces));
        if (!flatten(root.pieces, out)) return std::nullopt;
        return out;
    }

private:
    struct Task;
    struct Piece {
        std::vector<CloudEntry> entries;
        std::size_t real_end = 0;  // one past its last real entry
        Task* hole = nullptr;      // a sub-folder walked by another thread
    };
    struct Task {
        int fd;
        std::string prefix;
        int depth;
        std::vector<Piece> pieces;
    };

    bool walk(int fd, const std::string& prefix, int depth, std::vector<Piece>& pieces) {
        if (failed_.load(std::memory_order_relaxed) || depth > limits_.max_depth) return false;
        std::vector<std::string> names;
        if (!read_names(fd, names)) return false;
        if (pieces.empty()) pieces.emplace_back();
        std::vector<Subfolder> subfolders;
        std::size_t real_added = 0;
        Piece& piece = pieces.back();
        if (!list_folder(fd, names, prefix, attrs_, root_dev_, limits_.max_entries, piece.entries, subfolders,
                         piece.real_end, real_added))
            return false;
        // More real entries than the bound, wherever they are, put one past it.
        if (real_.fetch_add(real_added, std::memory_order_relaxed) + real_added > limits_.max_entries) return false;
        for (const auto& s : subfolders) {
            // Only the first thread runs until then, so the flag needs no lock.
            if (!helpers_started_ && real_.load(std::memory_order_relaxed) >= kHelpersAfter) start_helpers();
            const int sub = open_subfolder(fd, s.name, root_dev_);
            if (sub < 0) return false;
            if (idle_hint_.load(std::memory_order_relaxed) > 0 && hand_off(sub, s.path, depth + 1, pieces)) continue;
            const bool ok = walk(sub, s.path, depth + 1, pieces);
            ::close(sub);
            if (!ok) return false;
        }
        return true;
    }

    bool hand_off(int fd, const std::string& prefix, int depth, std::vector<Piece>& pieces) {
        std::lock_guard lock(mu_);
        if (queue_.size() >= static_cast<std::size_t>(idle_)) return false;
        Task& t = tasks_.emplace_back(Task{fd, prefix, depth, {}});
        pieces.push_back(Piece{{}, 0, &t});
        pieces.emplace_back();
        queue_.push_back(&t);
        ++busy_;
        cv_.notify_one();
        return true;
    }

    void run_task(Task& t, bool close_fd) {
        try {
            if (!walk(t.fd, t.prefix, t.depth, t.pieces)) failed_.store(true);
        } catch (...) {
            failed_.store(true);
        }
        if (close_fd) ::close(t.fd);
    }

    // Under mu_: one task fewer; the last wakes every waiting thread.
    void finish_task(std::unique_lock<std::mutex>&) {
        if (--busy_ == 0) cv_.notify_all();
    }

    // Takes queued tasks until none is queued or running.
    void work(std::unique_lock<std::mutex>& lock) {
        for (;;) {
            while (queue_.empty() && busy_ > 0) {
                idle_hint_.store(++idle_, std::memory_order_relaxed);
                cv_.wait(lock);
                idle_hint_.store(--idle_, std::memory_order_relaxed);
            }
            if (queue_.empty()) return;
            Task* t = queue_.back();
            queue_.pop_back();
            lock.unlock();
            run_task(*t, true);
            lock.lock();
            finish_task(lock);
        }
    }

    void start_helpers() {
        helpers_started_ = true;
        for (int i = 1; i < threads_; ++i) {
            try {
                helpers_.emplace_back([this] {
                    std::unique_lock lock(mu_);
                    work(lock);
                });
            } catch (const std::system_error&) {
                break;  // fewer threads walk; the answer is the same
            }
        }
    }

    static std::size_t count(const std::vector<Piece>& pieces) {
        std::size_t n = 0;
        for (const auto& p : pieces) n += p.hole ? count(p.hole->pieces) : p.entries.size();
        return n;
    }

    bool flatten(std::vector<Piece>& pieces, std::vector<CloudEntry>& out) {
        for (auto& p : pieces) {
            if (p.hole) {
                if (!flatten(p.hole->pieces, out)) return false;
                continue;
            }
            // Where the serial walk would have stopped: a real entry past the bound.
            if (p.real_end > 0 && out.size() + p.real_end > limits_.max_entries) return false;
            std::move(p.entries.begin(), p.entries.end(), std::back_inserter(out));
        }
        return true;
    }

    const TreeLimits& limits_;
    FileAttrs& attrs_;
    const dev_t root_dev_;
    const int threads_;
    // Starting threads costs about as much as listing a few hundred files:
    // a small folder is listed on one.
    static constexpr std::size_t kHelpersAfter = 500;
    bool helpers_started_ = false;
    std::vector<std::thread> helpers_;
    std::atomic<bool> failed_{false};
    std::atomic<std::size_t> real_{0};
    std::atomic<int> idle_hint_{0};  // spares the lock while no thread waits
    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Task> tasks_;  // their addresses stay put
    std::vector<Task*> queue_;
    int idle_ = 0;
    int busy_ = 1;  // tasks queued or running; the first is the root
};

}  // namespace

bool walk_cloud_folder(int dirfd, const std::string& prefix, int depth, const TreeLimits& limits, FileAttrs& attrs,
                       dev_t root_dev, std::vector<CloudEntry>& out) {
    if (depth > limits.max_depth) return false;
    std::vector<std::string> names;
    if (!read_names(dirfd, names)) return false;
    std::vector<Subfolder> subfolders;
    std::size_t real_end = 0, real_added = 0;
    if (!list_folder(dirfd, names, prefix, attrs, root_dev, limits.max_entries, out, subfolders, real_end, real_added))
        return false;
    for (const auto& s : subfolders) {
        const int sub = open_subfolder(dirfd, s.name, root_dev);
        if (sub < 0) return false;
        const bool ok = walk_cloud_folder(sub, s.path, depth + 1, limits, attrs, root_dev, out);
        ::close(sub);
        if (!ok) return false;
    }
    return true;
}

std::optional<std::vector<CloudEntry>> list_cloud_tree(const std::filesystem::path& root, FileAttrs& attrs,
                                                       const TreeLimits& limits) {
    // The root itself may be reached through links; it was stored resolved.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const int threads = attrs.safe_in_parallel()
                            ? std::min<int>(limits.threads, std::max(1u, std::thread::hardware_concurrency()))
                            : 1;
    std::optional<std::vector<CloudEntry>> result;
    if (threads > 1) {
        result = ParallelWalk(limits, attrs, st.st_dev, threads).run(fd);
    } else {
        std::vector<CloudEntry> out;
        if (walk_cloud_folder(fd, "", 0, limits, attrs, st.st_dev, out)) result = std::move(out);
    }
    ::close(fd);
    return result;
}

std::string write_entries_json(const std::vector<CloudEntry>& entries) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartArray();
    for (const auto& e : entries) {
        w.StartObject();
        w.Key("path");
        w.String(e.path.data(), static_cast<rapidjson::SizeType>(e.path.size()));
        w.Key("dir");
        w.Bool(e.dir);
        w.Key("size");
        w.Double(e.size);
        if (e.mtime) {
            w.Key("mtime");
            w.Double(*e.mtime);
        }
        if (e.cloud_only && !e.dir) {
            w.Key("cloudOnly");
            w.Bool(true);
        }
        w.EndObject();
    }
    w.EndArray();
    return std::string(buf.GetString(), buf.GetSize());
}

}  // namespace tl::cloud
