/*
 * Tests how a second start of the program finds the first and passes on its folder and arguments.
 * claim_instance decides the role: the first claim gets a listening Unix socket, and a later one
 * becomes secondary. send_hand_over succeeds only after a receipt from accept_hand_over, so sender
 * and listener must run at the same time, on two threads or in two processes. on_second_instance
 * then turns the arguments into a link event and shows the window. The socket tests each use their
 * own temporary folder.
 */
#include "lib/instance.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        // A writable array, because mkdtemp overwrites the X characters with the name it chose.
        char tmpl[] = "/tmp/tl-instance-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Records shows and events in one list, so tests can check their order relative to each other.
struct FakeWindow : tl::WindowOps {
    std::vector<std::string> log;
    bool has_window() override { return true; }
    void show_main_window() override { log.push_back("show"); }
    tl::Result<void> emit(const std::string& event, const std::string& payload) override {
        log.push_back(event + " " + payload);
        return {};
    }
    tl::Result<void> reload() override { return {}; }
};

TEST(HandOverMessage, RoundTrips) {
    // The explicit lengths keep the embedded NUL bytes, which a plain literal would cut off. Empty
    // arguments must survive as well, so strings can't be split on a separator.
    const tl::HandOver cases[] = {
        {"", {}},
        {"/home/u", {"/usr/bin/tallora"}},
        {"/home/u/My Files", {"/usr/bin/tallora", "tallora://auth?link=x"}},
        {std::string("/a\0b", 4), {std::string("\0\xff\n", 3), "", "x"}},
        {"/home/u", {"/usr/bin/tallora"}, "openbox-1234-host-tallora-0_TIME5678"},
        {"/", std::vector<std::string>(1000, "arg")},
    };
    for (const auto& h : cases) {
        auto bytes = tl::encode_hand_over(h);
        ASSERT_TRUE(bytes) << h.cwd;
        EXPECT_EQ(tl::decode_hand_over(*bytes), h) << h.cwd;
    }
}

TEST(HandOverMessage, RefusesAnythingButOneWholeMessage) {
    std::string good = *tl::encode_hand_over({"/home/u", {"tallora", "tallora://x"}});
    // The edits rely on the layout: four magic bytes, a four-byte count at offset 4 and the first
    // length at offset 8, lowest byte first. So "\x09\0\0\0" claims nine and "\0\0\0\x40" over a
    // billion, both more than the message holds.
    std::vector<std::pair<const char*, std::string>> bad{
        {"empty", ""},
        {"magic only", "TLHO"},
        {"wrong magic", "XLHO" + good.substr(4)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"trailing byte", good + "x"},
        {"count too large", good.substr(0, 4) + std::string("\x09\0\0\0", 4) + good.substr(8)},
        {"count of a billion", good.substr(0, 4) + std::string("\0\0\0\x40", 4) + good.substr(8)},
        {"length past the end", good.substr(0, 8) + std::string("\xff\xff\0\0", 4) + good.substr(12)},
        {"over the cap", "TLHO" + std::string(tl::kMaxHandOver, '\0')},
    };
    for (auto& [why, bytes] : bad) EXPECT_FALSE(tl::decode_hand_over(bytes)) << why;

    // The sender never builds a message over the cap.
    tl::HandOver huge{"/", {"t", std::string(tl::kMaxHandOver, 'a')}};
    EXPECT_FALSE(tl::encode_hand_over(huge));
    // The fixed cost is 20 bytes: 4 of magic, 4 of count, and 12 more around the folder, the
    // argument and the start-up id. The result lands exactly on the cap, which is still allowed.
    tl::HandOver just{"", {std::string(tl::kMaxHandOver - 20, 'a')}};
    ASSERT_TRUE(tl::encode_hand_over(just));
    EXPECT_EQ(tl::encode_hand_over(just)->size(), tl::kMaxHandOver);
}

TEST(HandOverMessage, CarriesThisProcessesFolderArgumentsAndToken) {
    ::setenv("DESKTOP_STARTUP_ID", "launcher-token", 1);
    ::unsetenv("XDG_ACTIVATION_TOKEN");
    auto h = tl::current_hand_over({"/usr/bin/tallora", "tallora://x"});
    EXPECT_EQ(h.cwd, std::filesystem::current_path().string());
    EXPECT_EQ(h.args, (std::vector<std::string>{"/usr/bin/tallora", "tallora://x"}));
    EXPECT_EQ(h.startup_id, "launcher-token");
    ::setenv("XDG_ACTIVATION_TOKEN", "wayland-token", 1);
    // DESKTOP_STARTUP_ID is still set at this point, so the activation token takes precedence when
    // both exist.
    EXPECT_EQ(tl::current_hand_over({}).startup_id, "wayland-token");
    ::unsetenv("XDG_ACTIVATION_TOKEN");
    ::unsetenv("DESKTOP_STARTUP_ID");
    EXPECT_EQ(tl::current_hand_over({}).startup_id, "");
}

TEST(PrivateFolder, IsCreatedOrTightenedAndLinksAreRefused) {
    TempDir t;
    fs::path fresh = t.path / "fresh";
    ASSERT_TRUE(tl::ensure_private_dir(fresh).ok());
    struct stat st{};
    // lstat doesn't follow links, so this proves that the path itself is a folder.
    ASSERT_EQ(::lstat(fresh.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    fs::path open_dir = t.path / "open";
    // The umask trims the mode given to mkdir, so the chmod after it is what really opens the
    // folder to everyone.
    ASSERT_EQ(::mkdir(open_dir.c_str(), 0777), 0);
    ::chmod(open_dir.c_str(), 0777);
    ASSERT_TRUE(tl::ensure_private_dir(open_dir).ok());
    ASSERT_EQ(::lstat(open_dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    fs::path link = t.path / "link";
    // The link points at a folder that has just passed, so only its being a link can cause the
    // refusal.
    fs::create_directory_symlink(fresh, link);
    EXPECT_FALSE(tl::ensure_private_dir(link).ok());

    fs::path file = t.path / "file";
    { FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
    EXPECT_FALSE(tl::ensure_private_dir(file).ok());

    // Giving a folder to another user needs root, so this part runs only then.
    if (::geteuid() == 0) {
        fs::path foreign = t.path / "foreign";
        ASSERT_EQ(::mkdir(foreign.c_str(), 0700), 0);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        auto r = tl::ensure_private_dir(foreign);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find("belongs to another user"), std::string::npos) << r.error();
    }
}

TEST(InstanceFolder, UsesAPrivateRuntimeFolderOrAPrivateFallback) {
    TempDir t;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because the setenv calls below may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    fs::path rt = t.path / "rt";
    ASSERT_EQ(::mkdir(rt.c_str(), 0700), 0);
    ::setenv("XDG_RUNTIME_DIR", rt.c_str(), 1);
    auto a = tl::instance_dir();
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(*a, rt);

    // A runtime folder others can enter is not used.
    ::chmod(rt.c_str(), 0755);
    auto b = tl::instance_dir();
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_NE(*b, rt);
    struct stat st{};
    ASSERT_EQ(::lstat(b->c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    // No bits for group or others: the fallback must be as private as the runtime folder was
    // required to be.
    EXPECT_EQ(st.st_mode & 077, 0u);

    ::unsetenv("XDG_RUNTIME_DIR");
    auto c = tl::instance_dir();
    ASSERT_TRUE(c.ok());
    // The fallback is the same folder each time; otherwise two starts would never meet.
    EXPECT_EQ(*c, *b);
    if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// A timeout gives 0 and an error gives -1, and both count as not readable. Tests wait here first
// because accept_hand_over doesn't wait for a connection.
bool wait_readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

TEST(SingleInstance, TheSecondProcessHandsOverToTheFirst) {
    TempDir t;
    auto first = tl::claim_instance(t.path, "com.example.app");
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_EQ(first->role(), tl::InstanceClaim::Role::Primary);
    ASSERT_GE(first->listen_fd(), 0);
    struct stat st{};
    ASSERT_EQ(::lstat(first->socket_path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);

    // The lock is per open file, so a second claim in this process is refused
    // just as another process's would be.
    auto second = tl::claim_instance(t.path, "com.example.app");
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->role(), tl::InstanceClaim::Role::Secondary);

    tl::HandOver h{"/home/u/docs", {"/usr/bin/tallora", "tallora://auth?link=1"}};
    // Sent from another thread because the sender waits for the receipt that accept_hand_over
    // below gives; on one thread it would run into its timeout.
    auto sent = std::async(std::launch::async, [&] { return tl::send_hand_over(first->socket_path(), h); });
    ASSERT_TRUE(wait_readable(first->listen_fd(), 5000));
    auto got = tl::accept_hand_over(first->listen_fd());
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, h);
    EXPECT_TRUE(sent.get());

    // Nothing else waiting: the non-blocking accept gives nothing at once.
    EXPECT_FALSE(tl::accept_hand_over(first->listen_fd()));
}

// No socket exists at the path. The lower bound shows that the sender keeps trying while a first
// process may still be starting, and the upper bound that it does not wait forever.
TEST(SingleInstance, GivesUpAfterAboutOneSecondWithoutAListener) {
    TempDir t;
    fs::path sock = t.path / "none.sock";
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(tl::send_hand_over(sock, {"/", {"t"}}));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LE(took, std::chrono::milliseconds(2500));
}

TEST(SingleInstance, AListenerThatNeverAnswersCannotHoldTheSecondProcess) {
    TempDir t;
    fs::path sock = t.path / "stuck.sock";
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, sock.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);

    // Even if all three tries used their full 300 ms, the two gaps of 10 ms bring the total to
    // about 920 ms, well under the two seconds allowed.
    tl::InstanceTiming quick;
    quick.tries = 3;
    quick.gap = std::chrono::milliseconds(10);
    quick.send_timeout = std::chrono::milliseconds(300);
    // Queued but never accepted: the receipt never comes.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(tl::send_hand_over(sock, {"/", {"t"}}, quick));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));

    // A full queue: every try fails at once.
    std::vector<int> held;
    for (int i = 0; i < 64; ++i) {
        // Non-blocking, because a blocking connect to a full queue would wait here instead of
        // failing and ending the loop.
        int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(c);
            break;
        }
        held.push_back(c);
    }
    // If all 64 connects succeeded, the next check would test the same thing as the one before it.
    ASSERT_LT(held.size(), 64u) << "the queue never filled";
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(tl::send_hand_over(sock, {"/", {"t"}}, quick));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    for (int c : held) ::close(c);
    ::close(listener);
}

TEST(SingleInstance, AStaleSocketFromAnEndedProcessIsReplaced) {
    TempDir t;
    // Must equal the name claim_instance forms from the identifier, or the stale file would not be
    // in its way.
    fs::path sock = t.path / "com.example.app.sock";
    {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, sock.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);  // the file stays behind, nobody listens
    }
    auto claim = tl::claim_instance(t.path, "com.example.app");
    ASSERT_TRUE(claim.ok()) << claim.error();
    // The file at the path doesn't decide the role; the lock does, and no one holds it.
    ASSERT_EQ(claim->role(), tl::InstanceClaim::Role::Primary);
    // Sends to the old path, which shows that the new listener took it over.
    auto sent = std::async(std::launch::async, [&] { return tl::send_hand_over(sock, {"/", {"t"}}); });
    ASSERT_TRUE(wait_readable(claim->listen_fd(), 5000));
    EXPECT_TRUE(tl::accept_hand_over(claim->listen_fd()));
    EXPECT_TRUE(sent.get());
}

TEST(SingleInstance, TheFirstProcessLeavesNoSocketBehind) {
    TempDir t;
    fs::path sock;
    {
        auto claim = tl::claim_instance(t.path, "com.example.app");
        ASSERT_TRUE(claim.ok());
        sock = claim->socket_path();
        ASSERT_TRUE(fs::exists(sock));
        // After the move only the new object owns the socket; the emptied one must not remove the
        // file when it is destroyed.
        tl::InstanceClaim moved = std::move(*claim);
        EXPECT_TRUE(fs::exists(sock));
    }
    EXPECT_FALSE(fs::exists(sock));
    auto again = tl::claim_instance(t.path, "com.example.app");
    ASSERT_TRUE(again.ok());
    // The lock was released along with the socket, so a fresh claim is primary again.
    EXPECT_EQ(again->role(), tl::InstanceClaim::Role::Primary);
}

TEST(SingleInstance, APeerOfAnotherUserIsRefused) {
    TempDir t;
    auto claim = tl::claim_instance(t.path, "com.example.app");
    ASSERT_TRUE(claim.ok());
    // Seen from a listener that expects someone else.
    auto sent = std::async(std::launch::async, [&] {
        tl::InstanceTiming quick;
        quick.send_timeout = std::chrono::milliseconds(3000);
        return tl::send_hand_over(claim->socket_path(), {"/", {"t", "tallora://x"}}, quick);
    });
    ASSERT_TRUE(wait_readable(claim->listen_fd(), 5000));
    // The second argument is the user id the listener expects. One above our own makes a genuine
    // connection look foreign, without needing a second account.
    EXPECT_FALSE(tl::accept_hand_over(claim->listen_fd(), ::geteuid() + 1));
    EXPECT_FALSE(sent.get());  // no receipt
}

TEST(SingleInstance, ARealProcessOfAnotherUserIsRefusedOnBothEnds) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    // This folder, and later the socket, are opened to everyone so that file permissions can't
    // stop the child. What is left to refuse it is the check of the user id.
    TempDir t;
    ::chmod(t.path.c_str(), 0777);

    // Our listener, a foreign client.
    auto claim = tl::claim_instance(t.path, "com.example.app");
    ASSERT_TRUE(claim.ok());
    ::chmod(claim->socket_path().c_str(), 0666);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs no destructors; the inherited claim's would
    // remove the parent's socket. The group is dropped before the user, because after setuid there
    // is no right left to change it.
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        tl::InstanceTiming quick;
        quick.tries = 1;
        quick.send_timeout = std::chrono::milliseconds(3000);
        // The child sees a listener of another user and refuses to send.
        ::_exit(tl::send_hand_over(claim->socket_path(), {"/", {"t"}}, quick) ? 0 : 1);
    }
    // The parent, as the listener, refuses the child's connection if it came.
    if (wait_readable(claim->listen_fd(), 3000)) {
        // Reached only if the child connected; it may give up before or after that, and both are
        // fine.
        EXPECT_FALSE(tl::accept_hand_over(claim->listen_fd()));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 1 means the send was refused. 0 would mean it went through, and 3 that the child couldn't
    // change its user.
    EXPECT_EQ(WEXITSTATUS(status), 1);

    // A foreign listener, our client.
    fs::path foreign_sock = t.path / "foreign.sock";
    // The pipe tells the parent when the child is listening. With a single try allowed, connecting
    // too early would fail for the wrong reason.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, foreign_sock.c_str());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) ::_exit(4);
        ::chmod(foreign_sock.c_str(), 0666);
        (void)!::write(ready[1], "r", 1);
        int c = ::accept(fd, nullptr, nullptr);
        char buf[256];
        // A connection closed without data gives 0, so a positive count means that some of the
        // message leaked out.
        ssize_t n = c >= 0 ? ::recv(c, buf, sizeof buf, 0) : -1;
        ::_exit(n > 0 ? 5 : 0);  // 5: it received our arguments
    }
    char r;
    ASSERT_EQ(::read(ready[0], &r, 1), 1);
    tl::InstanceTiming quick;
    quick.tries = 1;
    EXPECT_FALSE(tl::send_hand_over(foreign_sock, {"/", {"t", "tallora://secret"}}, quick));
    ASSERT_EQ(::waitpid(server, &status, 0), server);
    ASSERT_TRUE(WIFEXITED(status));
    // A false result alone could also mean a missing receipt; this exit status shows that no bytes
    // were sent.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(SecondInstance, ForwardsOnlyASingleLinkAndAlwaysShowsTheWindow) {
    const std::vector<std::string> schemes{"tallora"};
    // The first argument is the program path, so exactly one link may follow it; two links forward
    // neither. The scheme matches in any case, but the link is passed on as written. A forwarded
    // link is emitted and also kept as pending, and the window is then shown twice.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> log;
        std::vector<std::string> pending;
    } cases[] = {
        {{"/usr/bin/tallora"}, {"show"}, {}},
        {{"/usr/bin/tallora", "tallora://a"},
         {"tallora-link [\"tallora://a\"]", "show", "show"},
         {"tallora://a"}},
        {{"/usr/bin/tallora", "Tallora://A"},
         {"tallora-link [\"tallora://A\"]", "show", "show"},
         {"tallora://A"}},
        {{"/usr/bin/tallora", "tallora://a", "tallora://b"}, {"show"}, {}},
        {{"/usr/bin/tallora", "https://x"}, {"show"}, {}},
        {{}, {"show"}, {}},
    };
    for (const auto& c : cases) {
        // A new state and window for each case, so links and log entries don't carry over.
        tl::Shared shared;
        FakeWindow w;
        tl::on_second_instance(shared, w, {"/somewhere", c.args}, schemes);
        EXPECT_EQ(w.log, c.log) << c.args.size();
        EXPECT_EQ(shared.take_links(), c.pending) << c.args.size();
    }
}

}  // namespace
