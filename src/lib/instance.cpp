/*
 * Decides which process of a user is the running one and passes later launches to it. A file lock
 * settles the role; its holder listens on a socket beside the lock file, while a later process
 * connects, sends one encoded message, ends its sending side and waits for a one-byte receipt.
 * Both ends check the peer's uid before message bytes move. The receipt follows a successful
 * decode, so the sender knows its message was understood and not merely received.
 */
#include "instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "links.hpp"

namespace tl {

namespace fs = std::filesystem;

// ---- Message ---------------------------------------------------------------
// "TLHO" then u32 count of arguments, then the working folder, each argument
// and the activation token as u32 length + bytes; numbers little-endian.

namespace {

constexpr std::string_view kMagic = "TLHO";

void put_u32(std::string& out, std::uint32_t v) {
    // Low byte first whatever the host's own order: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool get_u32(std::string_view& in, std::uint32_t& v) {
    if (in.size() < 4) return false;
    v = 0;
    // The step through unsigned char matters: where char is signed, a byte of 0x80 or above would
    // be sign-extended and set the higher bits too.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

bool get_text(std::string_view& in, std::string& out) {
    std::uint32_t n;
    // The length is compared with the bytes left after its own field, so an absurd length fails
    // before any allocation.
    if (!get_u32(in, n) || n > in.size()) return false;
    out.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

}  // namespace

HandOver current_hand_over(const std::vector<std::string>& argv) {
    HandOver h;
    std::error_code ec;
    // On failure this is an empty path, and the hand-over goes on without a folder.
    h.cwd = fs::current_path(ec).string();
    h.args = argv;
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        if (const char* v = std::getenv(name); v && *v) {
            h.startup_id = v;
            break;
        }
    return h;
}

std::optional<std::string> encode_hand_over(const HandOver& h) {
    // The 12 covers three u32 fields: argument count, folder length and token length. Folder "/a",
    // one argument "x" and no token give 4 + 12 + 2 + 0, then 4 + 1, so 23 bytes.
    std::size_t total = kMagic.size() + 12 + h.cwd.size() + h.startup_id.size();
    for (const auto& a : h.args) total += 4 + a.size();
    // This limit also keeps the narrowing casts to u32 below lossless.
    if (total > kMaxHandOver) return std::nullopt;
    std::string out(kMagic);
    put_u32(out, static_cast<std::uint32_t>(h.args.size()));
    put_u32(out, static_cast<std::uint32_t>(h.cwd.size()));
    out += h.cwd;
    for (const auto& a : h.args) {
        put_u32(out, static_cast<std::uint32_t>(a.size()));
        out += a;
    }
    put_u32(out, static_cast<std::uint32_t>(h.startup_id.size()));
    out += h.startup_id;
    return out;
}

std::optional<HandOver> decode_hand_over(std::string_view in) {
    if (in.size() > kMaxHandOver || in.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    in.remove_prefix(kMagic.size());
    std::uint32_t count;
    // Each argument needs at least its 4-byte length, so a larger count cannot be genuine. The
    // test bounds the resize below.
    if (!get_u32(in, count) || count > in.size() / 4) return std::nullopt;
    HandOver h;
    if (!get_text(in, h.cwd)) return std::nullopt;
    h.args.resize(count);
    for (auto& a : h.args)
        if (!get_text(in, a)) return std::nullopt;
    // Bytes left over after the token make the whole message invalid.
    if (!get_text(in, h.startup_id) || !in.empty()) return std::nullopt;
    return h;
}

// ---- Folders ---------------------------------------------------------------

namespace {

std::string os_text(int e) {
    const char* d = strerrordesc_np(e);
    return std::string(d ? d : "unknown error") + " (os error " + std::to_string(e) + ")";
}

}  // namespace

Result<fs::path> ensure_private_dir(const fs::path& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return fail("cannot create " + dir.string() + ": " + os_text(errno));
    // Opened without following a link, so the checks are on the folder itself.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail("cannot open " + dir.string() + ": " + os_text(errno));
    struct stat st{};
    int rc = ::fstat(fd, &st);
    std::string problem;
    // A folder of this user that is open to others, say 0755, is tightened to 0700 instead of
    // being refused; one of another user is refused untouched.
    if (rc != 0) problem = os_text(errno);
    else if (st.st_uid != ::geteuid()) problem = "it belongs to another user";
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) problem = os_text(errno);
    ::close(fd);
    if (!problem.empty()) return fail(dir.string() + " is not private: " + problem);
    return dir;
}

Result<fs::path> instance_dir() {
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && rt[0] == '/') {
        struct stat st{};
        // lstat does not follow a link, so a linked runtime folder is passed over. A folder that
        // fails these tests is left unchanged and the temp folder is used.
        if (::lstat(rt, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 077) == 0)
            return fs::path(rt);
    }
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return ensure_private_dir(tmp / ("tallora-" + std::to_string(::geteuid())));
}

// ---- Claim -----------------------------------------------------------------

InstanceClaim::InstanceClaim(InstanceClaim&& o) noexcept
    : role_(o.role_), lock_fd_(o.lock_fd_), listen_fd_(o.listen_fd_), socket_(std::move(o.socket_)) {
    // With -1 in both, the destructor of o neither closes the descriptors nor unlinks the socket
    // now owned here.
    o.lock_fd_ = o.listen_fd_ = -1;
}

InstanceClaim& InstanceClaim::operator=(InstanceClaim&& o) noexcept {
    // o takes over what this held and releases it when it goes.
    std::swap(role_, o.role_);
    std::swap(lock_fd_, o.lock_fd_);
    std::swap(listen_fd_, o.listen_fd_);
    std::swap(socket_, o.socket_);
    return *this;
}

InstanceClaim::~InstanceClaim() {
    // The socket goes while the lock is still held. If the lock were released first, a new process
    // could bind its own socket and this unlink would remove it.
    if (listen_fd_ >= 0) {
        ::close(listen_fd_);
        // Leave no socket that a later start would have to time out on.
        ::unlink(socket_.c_str());
    }
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

namespace {

bool fill_address(const fs::path& p, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::string& s = p.native();
    // One byte must remain for the ending zero, which the memset supplies. With the 108-byte
    // sun_path of Linux, 107 bytes is the longest path accepted.
    if (s.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, s.data(), s.size());
    return true;
}

uid_t peer_uid(int fd, bool& ok) {
    ucred cred{};
    socklen_t len = sizeof cred;
    ok = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred;
    return cred.uid;
}

}  // namespace

Result<InstanceClaim> claim_instance(const fs::path& dir, std::string_view identifier) {
    InstanceClaim c;
    fs::path lock = dir / (std::string(identifier) + ".lock");
    c.socket_ = dir / (std::string(identifier) + ".sock");
    sockaddr_un addr;
    if (!fill_address(c.socket_, addr)) return fail("the socket path is too long: " + c.socket_.string());

    // The lock file is left on disk at exit: removing it could let two processes hold locks on
    // different files of the same name. O_CLOEXEC keeps a program started from here from
    // inheriting the lock.
    c.lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (c.lock_fd_ < 0) return fail("cannot open " + lock.string() + ": " + os_text(errno));
    if (::flock(c.lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) return fail("cannot lock " + lock.string() + ": " + os_text(errno));
        // listen_fd_ stays -1 for a secondary, so its destructor never unlinks the primary's
        // socket.
        c.role_ = InstanceClaim::Role::Secondary;
        return c;
    }
    // We hold the lock, so a socket left here belongs to a process that is gone.
    ::unlink(c.socket_.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fail("cannot create the instance socket: " + os_text(errno));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(c.socket_.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
        // Saved first, because close may overwrite errno.
        int e = errno;
        ::close(fd);
        return fail("cannot listen on " + c.socket_.string() + ": " + os_text(e));
    }
    // Stored only once listening works; from here the destructor closes the descriptor and removes
    // the socket file.
    c.listen_fd_ = fd;
    return c;
}

// ---- Hand-over -------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

int ms_left(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A negative time-out would make poll wait without end, so a passed deadline becomes 0.
    return left > 0 ? static_cast<int>(left) : 0;
}

bool wait_for(int fd, short events, Clock::time_point deadline) {
    while (true) {
        pollfd p{fd, events, 0};
        int rc = ::poll(&p, 1, ms_left(deadline));
        // Error and hang-up events count as ready too; the send or recv that follows reports what
        // happened.
        if (rc > 0) return true;
        if (rc == 0) return false;
        // After a signal the wait is worked out again from the fixed deadline, so signals cannot
        // stretch it.
        if (errno != EINTR) return false;
    }
}

bool write_all(int fd, std::string_view data, Clock::time_point deadline) {
    while (!data.empty()) {
        if (!wait_for(fd, POLLOUT, deadline)) return false;
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
        // end the process.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads until the peer ends its side; false on time-out, error or too much.
bool read_all(int fd, std::string& out, std::size_t cap, Clock::time_point deadline) {
    char buf[4096];
    while (true) {
        if (!wait_for(fd, POLLIN, deadline)) return false;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
        // Tested after the append, so out can pass cap by up to one buffer before the read fails;
        // exactly cap bytes are accepted.
        if (out.size() > cap) return false;
    }
}

constexpr char kReceipt = 'k';

}  // namespace

bool send_hand_over(const fs::path& socket, const HandOver& h, const InstanceTiming& timing) {
    auto message = encode_hand_over(h);
    if (!message) {
        // The link cannot travel, but the running window still comes forward.
        std::fprintf(stderr, "tallora: the arguments are too long to hand over\n");
        // The reduced message fits: at most 32767 bytes of folder, 16383 of token and 16 of fixed
        // fields, 49166 in all against a limit of 65536.
        message = encode_hand_over(HandOver{h.cwd.size() < kMaxHandOver / 2 ? h.cwd : "", {},
                                            h.startup_id.size() < kMaxHandOver / 4 ? h.startup_id : ""});
    }
    sockaddr_un addr;
    if (!fill_address(socket, addr)) return false;
    int fd = -1;
    for (int i = 0; i < timing.tries; ++i) {
        // The first process may hold the lock but not be listening yet. The default 40 tries have
        // 39 pauses of 25 ms, just under a second.
        if (i > 0) std::this_thread::sleep_for(timing.gap);
        // Non-blocking, so a listener that stopped accepting cannot hold us:
        // a full queue fails at once (EAGAIN) and counts as one try.
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) return false;
    bool ok = false;
    uid_t uid = peer_uid(fd, ok);
    // The arguments may hold a sign-in link: never hand them to another user.
    if (!ok || uid != ::geteuid()) {
        std::fprintf(stderr, "tallora: the running instance belongs to another user\n");
        ::close(fd);
        return false;
    }
    auto deadline = Clock::now() + timing.send_timeout;
    std::string receipt;
    // Ending the sending side lets the peer's read_all finish; without it the peer would wait
    // until its deadline and send no receipt.
    bool delivered = write_all(fd, *message, deadline) && ::shutdown(fd, SHUT_WR) == 0 &&
                     read_all(fd, receipt, 1, deadline) && receipt.size() == 1 && receipt[0] == kReceipt;
    ::close(fd);
    return delivered;
}

std::optional<HandOver> accept_hand_over(int listen_fd, uid_t uid) {
    int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return std::nullopt;
    bool ok = false;
    uid_t peer = peer_uid(fd, ok);
    if (!ok || peer != uid) {
        std::fprintf(stderr, "tallora: refused a hand-over from another user\n");
        ::close(fd);
        return std::nullopt;
    }
    // The peer writes its whole message at once; a stalled one cannot hold
    // the main thread for long.
    auto deadline = Clock::now() + std::chrono::seconds(2);
    std::string data;
    std::optional<HandOver> h;
    if (read_all(fd, data, kMaxHandOver, deadline)) h = decode_hand_over(data);
    // A receipt that cannot be sent is ignored, and the decoded hand-over is still returned.
    if (h) (void)write_all(fd, std::string_view(&kReceipt, 1), deadline);
    ::close(fd);
    return h;
}

std::optional<HandOver> accept_hand_over(int listen_fd) { return accept_hand_over(listen_fd, ::geteuid()); }

void on_second_instance(Shared& shared, WindowOps& window, const HandOver& h,
                        const std::vector<std::string>& schemes) {
    // Without a usable link the window still comes forward, so a plain second start shows the
    // running program.
    if (auto link = link_from_args(h.args, schemes)) handle_links(shared, window, {*link});
    window.show_main_window();
}

}  // namespace tl
