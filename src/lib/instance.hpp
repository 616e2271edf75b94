#pragma once
// Single instance per user. The first process holds a lock file and listens
// on a Unix-domain socket in a folder only this user can enter; a later
// process hands over its working folder and arguments there and exits 0.
// Peers of another user are refused on both ends (SO_PEERCRED).
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.hpp"
#include "result.hpp"
#include "shared.hpp"

namespace tl {

struct HandOver {
    std::string cwd;
    std::vector<std::string> args;  // the whole argument vector, program path first
    // The launcher's activation token (DESKTOP_STARTUP_ID or
    // XDG_ACTIVATION_TOKEN), which lets the first process take the focus.
    std::string startup_id = {};

    bool operator==(const HandOver&) const = default;
};

inline constexpr std::size_t kMaxHandOver = 64 * 1024;

// What this process hands over: its working folder, argv and activation token.
HandOver current_hand_over(const std::vector<std::string>& argv);

// Length-prefixed bytes; nullopt when the message would exceed kMaxHandOver.
std::optional<std::string> encode_hand_over(const HandOver& h);
// nullopt for anything that is not exactly one well-formed message.
std::optional<HandOver> decode_hand_over(std::string_view bytes);

// A folder that exists, is a real folder (not a link), belongs to the
// current user and has no group or other access; created 0700 when missing.
Result<std::filesystem::path> ensure_private_dir(const std::filesystem::path& dir);

// Where the lock and socket live: $XDG_RUNTIME_DIR when it is private to this
// user, else a private "tallora-<uid>" folder in the system temp folder.
Result<std::filesystem::path> instance_dir();

struct InstanceTiming {
    int tries = 40;
    std::chrono::milliseconds gap{25};
    std::chrono::milliseconds send_timeout{10'000};
};

// The outcome of claiming the single instance. Keep it for the life of the
// process: it holds the lock and the listening socket.
class InstanceClaim {
public:
    enum class Role { Primary, Secondary };

    InstanceClaim() = default;
    InstanceClaim(InstanceClaim&& o) noexcept;
    InstanceClaim& operator=(InstanceClaim&& o) noexcept;
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;
    ~InstanceClaim();

    Role role() const { return role_; }
    // Primary only: the non-blocking listening socket to watch for input.
    int listen_fd() const { return listen_fd_; }
    const std::filesystem::path& socket_path() const { return socket_; }

private:
    friend Result<InstanceClaim> claim_instance(const std::filesystem::path&, std::string_view);
    Role role_ = Role::Primary;
    int lock_fd_ = -1;
    int listen_fd_ = -1;
    std::filesystem::path socket_;
};

// Takes the lock "<identifier>.lock" in dir; the primary then listens on
// "<identifier>.sock". A failure means single instance is unavailable; the
// caller starts anyway.
Result<InstanceClaim> claim_instance(const std::filesystem::path& dir, std::string_view identifier);

// The second process's part: connects up to `tries` times, `gap` apart,
// checks that the listener is the same user, sends the hand-over and waits
// for its receipt, all within `send_timeout`. True when it was delivered.
bool send_hand_over(const std::filesystem::path& socket, const HandOver& h,
                    const InstanceTiming& timing = {});

// The first process's part, on the main thread when the listening socket is
// readable: accepts one peer, refuses it unless its uid is `uid`, and reads
// one hand-over. nullopt when nothing (valid) was waiting.
std::optional<HandOver> accept_hand_over(int listen_fd, uid_t uid);
std::optional<HandOver> accept_hand_over(int listen_fd);

// In the first process, once per hand-over: forwards a link when the
// arguments hold exactly one URL of a registered scheme after the program
// path, then brings the main window to the front. (The shell applies
// h.startup_id to the window first, e.g. gtk_window_set_startup_id.)
void on_second_instance(Shared& shared, WindowOps& window, const HandOver& h,
                        const std::vector<std::string>& schemes);

}  // namespace tl
