/*
 * Runs the chooser as a child process and returns everything it wrote to standard output,
 * untrimmed. The default program path comes from the running executable's folder, and run() then
 * builds the environment, spawns, drains both pipes until they end, and reaps the child. The
 * calling thread is blocked throughout.
 */
#include "platform/linux/folder_picker.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace tl::platform {

std::filesystem::path picker_beside_executable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The empty path is not absolute, so run() later reports failure without spawning anything.
    if (ec) return {};
    return exe.parent_path() / kPickerProgram;
}

namespace {

// Owns both ends; -1 marks an end as not open, so each early return in run() closes just what
// remains.
struct Pipe {
    int r = -1, w = -1;
    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        r = fds[0];
        w = fds[1];
        return true;
    }
    ~Pipe() {
        if (r >= 0) ::close(r);
        if (w >= 0) ::close(w);
    }
};

}  // namespace

FolderPicker::Outcome ChildFolderPicker::run(const std::filesystem::path& start) {
    Outcome failed{true, {}};
    if (!program_.is_absolute()) return failed;
    Pipe out, err;
    if (!out.open() || !err.open()) return failed;

    std::vector<std::string> env_store;
    // An inherited TL_START is dropped so the child sees one value; 9 is the length of
    // "TL_START=".
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "TL_START=", 9) != 0) env_store.emplace_back(*e);
    env_store.push_back("TL_START=" + start.native());
    std::vector<char*> envp;
    // Pointers are taken only once env_store is complete, since a later push_back could move the
    // strings.
    for (auto& s : env_store) envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, out.w, 1);
    posix_spawn_file_actions_adddup2(&fa, err.w, 2);
    std::string prog = program_.native();
    char* argv[] = {prog.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    ::close(out.w);
    // While the parent holds a write end, the read loop never sees end-of-file; -1 stops the
    // destructor closing it twice.
    out.w = -1;
    ::close(err.w);
    err.w = -1;
    if (rc != 0) return failed;

    // Drain both streams so a chatty child never blocks on a full pipe.
    std::string text;
    bool read_failed = false;
    pollfd fds[2] = {{out.r, POLLIN, 0}, {err.r, POLLIN, 0}};
    int open_streams = 2;
    char buf[8192];
    while (open_streams > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            read_failed = true;
            break;
        }
        for (auto& p : fds) {
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(p.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0 && p.fd == out.r) read_failed = true;
                // poll skips negative descriptors, so a finished stream stays quiet while the
                // other drains.
                p.fd = -1;
                --open_streams;
                continue;
            }
            if (p.fd == out.r) text.append(buf, static_cast<std::size_t>(n));
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return failed;
    }
    if (read_failed) return failed;
    return Outcome{false, std::move(text)};
}

}  // namespace tl::platform
