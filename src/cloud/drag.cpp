/*
 * Stages copies of documents in a private folder below the user's temporary folder, decides which
 * paths may be dragged, and runs the drag. stage_file gets the folder from open_staging, picks a
 * subfolder with staging_hash and answers the path of the copy. filter_drag_paths judges a list of
 * paths against allowed bases by walking down from open descriptors. drag_out_wait_blocking posts
 * the drag to the main thread and waits for one reply. Nothing is remembered between calls except
 * what lies on disk, and clear_drag_staging removes that.
 */
#include "cloud/drag.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <future>
#include <memory>

#include "cloud/atomic.hpp"
#include "cloud/fs.hpp"

namespace fs = std::filesystem;

namespace tl::cloud {

// The start value h lets calls be chained: passing the result of one call as h of the next hashes
// both runs of bytes as one. An empty span returns h unchanged.
std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t h) {
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string staging_hash(std::span<const std::uint8_t> bytes, std::string_view name) {
    // The separator keeps content and name apart: bytes "ab" with name "c" feed ab, FF, c, FF,
    // while "a" with "bc" feeds a, FF, bc, FF. 0xFF never occurs in valid UTF-8, so such a name
    // cannot imitate it.
    static const std::uint8_t sep[1] = {0xFF};
    std::uint64_t h = fnv1a64(bytes);
    h = fnv1a64(sep, h);
    h = fnv1a64({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()}, h);
    h = fnv1a64(sep, h);
    // Sixteen hex digits and the terminating NUL.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

FsResult<fs::path> drag_staging_folder(const KnownFolders& known) {
    if (known.temp.empty() || !known.temp.is_absolute()) return FsError::of("no temporary folder");
    // Written as the folder really is, so staged paths pass the link-free
    // walk of drag_out even when the temporary base is reached through a link.
    std::error_code ec;
    fs::path base = fs::canonical(known.temp, ec);
    if (ec) base = known.temp;
    return base / kDragStagingName;
}

namespace {

// Opens (creating) the staging folder: a real folder owned by this user and
// open to nobody else, whatever the temporary base is.
FsResult<UniqueFd> open_staging(const KnownFolders& known, bool create) {
    auto folder = drag_staging_folder(known);
    if (!folder) return folder.error();
    // The temporary base itself may be reached through a link; the stricter open_child_dir is used
    // for the staging folder below it.
    UniqueFd base(::open(known.temp.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!base.valid()) return FsError::os(errno);
    // EEXIST is no failure here, because whatever already holds the name is examined by the steps
    // that follow.
    if (create && ::mkdirat(base.get(), kDragStagingName, 0700) != 0 && errno != EEXIST) return FsError::os(errno);
    StepResult s = open_child_dir(base.get(), kDragStagingName);
    if (s.kind == Step::link) return FsError::of("link");
    if (s.kind == Step::missing) return FsError::os(ENOENT);
    if (s.kind == Step::not_dir) return FsError::of("not a folder");
    if (s.kind == Step::error) return FsError::os(s.err);
    struct stat st {};
    if (::fstat(s.fd.get(), &st) != 0) return FsError::os(errno);
    // Ownership is settled on the open descriptor before the mode is touched, so the folder
    // checked is the folder returned.
    if (st.st_uid != ::geteuid()) return FsError::of("staging folder belongs to another user");
    if ((st.st_mode & 077) != 0) {
        // The descriptor from open_child_dir is O_PATH, on which fchmod fails, so the same folder
        // is reopened for reading first. A mode of 0755 has group and other bits set and becomes
        // 0700.
        auto rd = readable_dir(s.fd.get());
        if (!rd || ::fchmod(rd->get(), 0700) != 0) return FsError::of("staging folder is not private");
    }
    return std::move(s.fd);
}

}  // namespace

// The copy lands in staging / hash / name. Equal bytes under an equal name give the same path
// again, while changed content gets a new subfolder and leaves the earlier copy as it was.
FsResult<std::string> stage_file(const KnownFolders& known, std::span<const std::uint8_t> bytes,
                                 const std::string& name) {
    auto staging = open_staging(known, true);
    if (!staging) return staging.error();
    const std::string hash = staging_hash(bytes, name);
    Place p;
    p.base = std::move(*staging);
    p.dirs = {hash};
    p.leaf = name;
    // The dereference holds because open_staging has already succeeded, and it fails whenever
    // drag_staging_folder does.
    p.abs = *drag_staging_folder(known) / hash / name;

    // This first look creates nothing. An existing regular file of the right size is reused; one
    // of another size, such as a partial copy, is written again.
    auto parent = open_parent(p, false);
    if (parent) {
        auto st = stat_entry(parent->get(), name);
        if (st && st->exists && st->is_reg && st->size == static_cast<std::int64_t>(bytes.size()))
            return path_text(p.abs);
    }
    FsStatus s = atomic_write(p, bytes, WriteModes{0600, 0700});
    if (!s) return s.error();
    return path_text(p.abs);
}

void clear_drag_staging(const KnownFolders& known) {
    if (known.temp.empty() || !known.temp.is_absolute()) return;
    UniqueFd base(::open(known.temp.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!base.valid()) return;
    remove_tree(base.get(), kDragStagingName);
}

namespace {

// Splits an absolute path into its names, dropping empty ones: "/a//b/" gives a and b, and "/"
// gives an empty list. A "." or ".." anywhere rejects the path, so comparing names one by one is
// enough to tell whether it lies below a base.
std::optional<std::vector<std::string>> absolute_parts(const std::string& p) {
    if (p.empty() || p[0] != '/') return std::nullopt;
    std::vector<std::string> out;
    std::size_t i = 1;
    while (i <= p.size()) {
        std::size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string c = p.substr(i, j - i);
        if (c == "." || c == "..") return std::nullopt;
        if (!c.empty()) out.push_back(std::move(c));
        i = j + 1;
    }
    return out;
}

// keep and drop are final answers about an entry that was found; next_base means this base could
// not reach it and another may.
enum class Verdict { keep, drop, next_base };

Verdict check_below(const std::vector<std::string>& parts, const fs::path& base) {
    auto bparts = absolute_parts(base.native());
    // An equal number of parts would be the base itself, which does not count as below it.
    if (!bparts || parts.size() <= bparts->size()) return Verdict::next_base;
    for (std::size_t i = 0; i < bparts->size(); ++i)
        if (parts[i] != (*bparts)[i]) return Verdict::next_base;
    auto fd = open_dir_path(base);
    if (!fd) return Verdict::next_base;
    UniqueFd cur = std::move(*fd);
    // Opens the folders between base and file, leaving the last part for stat_entry. For base /a/b
    // and path /a/b/c/f the loop opens c alone, then f is looked up in it.
    for (std::size_t i = bparts->size(); i + 1 < parts.size(); ++i) {
        StepResult s = open_child_dir(cur.get(), parts[i]);
        if (s.kind == Step::ok) {
            cur = std::move(s.fd);
            continue;
        }
        return Verdict::next_base;  // missing, a file on the way, a link or unreadable
    }
    auto st = stat_entry(cur.get(), parts.back());
    if (!st || !st->exists || st->is_link) return Verdict::next_base;
    return st->is_reg ? Verdict::keep : Verdict::drop;
}

}  // namespace

// The first base that finds the entry decides, so a folder found under one base is not tried
// against the rest. An empty list and one above kMaxDragPaths are refused before any path is
// looked at.
std::optional<std::vector<std::string>> filter_drag_paths(const std::vector<std::string>& paths,
                                                          const std::vector<fs::path>& bases) {
    if (paths.empty() || paths.size() > kMaxDragPaths) return std::nullopt;
    std::vector<std::string> kept;
    for (const auto& p : paths) {
        auto parts = absolute_parts(p);
        if (!parts) return std::nullopt;
        Verdict v = Verdict::next_base;
        for (const auto& b : bases) {
            v = check_below(*parts, b);
            if (v != Verdict::next_base) break;
        }
        if (v != Verdict::keep) return std::nullopt;
        kept.push_back(p);
    }
    return kept;
}

namespace {

// The sending end of a one-shot reply: a drop without a send reports a closed channel.
struct ReplySender {
    std::promise<Result<void>> promise;
    bool sent = false;
    void send(Result<void> r) {
        // A promise accepts one value and throws on a second, so later sends are ignored.
        if (sent) return;
        sent = true;
        promise.set_value(std::move(r));
    }
    ~ReplySender() {
        if (!sent) promise.set_value(fail("receiving on a closed channel"));
    }
};

}  // namespace

// Must be called from a thread other than the one the drag needs, since get holds the caller until
// the reply comes. drag is captured by reference and has to outlive the posted task.
Result<void> drag_out_wait_blocking(MainThread& main, DragSource& drag, std::vector<std::string> paths) {
    auto sender = std::make_shared<ReplySender>();
    // The future has to be taken before sender is moved into the task.
    std::future<Result<void>> reply = sender->promise.get_future();
    main.post([sender = std::move(sender), &drag, paths = std::move(paths)]() mutable {
        // Taking the sender out of the task leaves once and the callback as its owners. When the
        // last of them goes without a send, the destructor answers and the waiting thread wakes
        // up.
        auto once = std::move(sender);
        drag.start(paths, [once](Result<void> r) { once->send(std::move(r)); });
    });
    return reply.get();
}

}  // namespace tl::cloud
