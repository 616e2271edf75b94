// tallora-server: the cloud back end. Serves on loopback; admin commands
// work on the same data folder.
#include <sys/resource.h>
#include <utility>
#include <boost/asio.hpp>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "backend.hpp"
#include "errors.hpp"
#include "server.hpp"

using namespace ts;

// Prints the command forms to stderr and returns 2, so a caller can end with `return usage()`.
// Exit status 2 thus marks a bad command line, while a command that fails while running ends with
// 1.
static int usage() {
  std::cerr << "usage: tallora-server --data DIR [--port N] [--host 127.0.0.1] [--site-host HOST]\n"
               "                      [--allow-origin ORIGIN]... [--dev-outbox] [--signing-key FILE]\n"
               "       tallora-server --postgres URL --signing-key FILE [the same options]\n"
               "         (several servers may share one database and one key file; give the password\n"
               "          through PGPASSWORD or ~/.pgpass rather than in the URL)\n"
               "       tallora-server --data DIR admin outbox [--to ADDR] [--last]\n"
               "       tallora-server --data DIR admin set-review-password --email ADDR   (password on stdin)\n"
               "       tallora-server --data DIR admin revoke-device --uid UID --id DEVICE\n"
               "       tallora-server --data DIR admin purge-due\n"
               "       (admin commands take --postgres URL in place of --data DIR)\n";
  return 2;
}

static int admin(Backend& b, const std::vector<std::string>& a) {
  // Gives the word after the first match of name, or "" when there is none. The loop stops one
  // short of the end, so a trailing `--to` without a value also reads as "".
  auto opt = [&](const std::string& name) -> std::string {
    for (size_t i = 0; i + 1 < a.size(); ++i)
      if (a[i] == name) return a[i + 1];
    return "";
  };
  auto flag = [&](const std::string& name) {
    for (auto& x : a)
      if (x == name) return true;
    return false;
  };
  if (a.empty()) return usage();
  try {
    if (a[0] == "outbox") {
      for (auto& m : b.mail().list(opt("--to"), flag("--last"))) {
        if (flag("--last")) {
          std::cout << m.link << "\n";
          continue;
        }
        std::cout << "#" << m.id << " to " << m.to << " (" << m.purpose << ", " << m.lang << ")\n"
                  << "Subject: " << m.subject << "\n" << m.body << "\n\n";
      }
      return 0;
    }
    if (a[0] == "set-review-password") {
      std::string email = opt("--email");
      if (email.empty()) return usage();
      // Reads a single line. getline drops the newline itself, and the loop below strips a
      // carriage return left by Windows line endings, which would otherwise become part of the
      // password.
      std::string pw;
      std::getline(std::cin, pw);
      while (!pw.empty() && (pw.back() == '\r' || pw.back() == '\n')) pw.pop_back();
      b.auth().setReviewPassword(email, pw);
      std::cout << "review password set\n";
      return 0;
    }
    if (a[0] == "revoke-device") {
      std::string uid = opt("--uid"), id = opt("--id");
      if (uid.empty() || id.empty()) return usage();
      // Both the device row and its sessions have to be marked, and the announcement comes last so
      // that it follows finished updates.
      Stmt s(b.db(), "UPDATE devices SET revoked_ms=? WHERE uid=? AND id=?");
      s.bind(1, nowMs()).bind(2, uid).bind(3, id);
      s.run();
      Stmt t(b.db(), "UPDATE sessions SET revoked=1 WHERE uid=? AND device_id=?");
      t.bind(1, uid).bind(2, id);
      t.run();
      b.announceRevocation();
      std::cout << "device revoked\n";
      return 0;
    }
    if (a[0] == "purge-due") {
      b.hourly();
      std::cout << "done\n";
      return 0;
    }
  } catch (const ApiError& e) {
    // Only ApiError is handled here; other exceptions travel on to the handler in main, which also
    // ends with status 1.
    std::cerr << e.code << ": " << e.message << "\n";
    return 1;
  }
  return usage();
}

int main(int argc, char** argv) {
  // A reader that closes our stdout after the port line must not end the server.
  std::signal(SIGPIPE, SIG_IGN);
  Settings s;
  bool originsGiven = false;
  std::vector<std::string> adminArgs;
  bool isAdmin = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i onto the value, so the loop's own increment then steps past it. With no word left it
    // throws, and the catch below turns that into the usage text.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error("missing value for " + a);
      return argv[++i];
    };
    try {
      // Once `admin` has been seen, each later word belongs to the command, so `--data` or
      // `--postgres` must come before it. `--data D admin outbox --last` leaves {"outbox",
      // "--last"}.
      if (isAdmin) adminArgs.push_back(a);
      else if (a == "--data") s.dataDir = next();
      else if (a == "--postgres") s.postgresUrl = next();
      else if (a == "--signing-key") s.signingKeyFile = next();
      else if (a == "--port") s.port = std::stoi(next());
      else if (a == "--host") s.host = next();
      else if (a == "--site-host") s.siteHost = next();
      else if (a == "--allow-origin") {
        // The first `--allow-origin` replaces the preset list with the app's own origin; later
        // ones append. Two options therefore give three origins.
        if (!originsGiven) s.origins = {"app://localhost"};
        originsGiven = true;
        s.origins.push_back(next());
      } else if (a == "--dev-outbox") s.devOutbox = true;
      else if (a == "admin") isAdmin = true;
      else return usage();
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return usage();
    }
  }
  // Equal emptiness means both or neither were given; exactly one store must be named. Port 0
  // passes.
  if (s.dataDir.empty() == s.postgresUrl.empty() || s.port < 0 || s.port > 65535) return usage();
  if (s.host == "localhost") s.host = "127.0.0.1";
  if (!isLoopback(s.host)) {
    // Tokens travel in the clear over plain HTTP; only this machine may listen.
    std::cerr << "refusing to listen on " << s.host << ": only loopback addresses are served\n";
    return 2;
  }
  try {
    Backend b(s);
    // Admin commands use the same Backend as the server but return before a socket is opened.
    if (isAdmin) return admin(b, adminArgs);
    // Every connection holds a descriptor: take all the system allows this process.
    if (rlimit lim{}; getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
      // Raises the soft limit to the hard one, which needs no privilege. If that fails, the server
      // carries on with the old limit.
      lim.rlim_cur = lim.rlim_max;
      setrlimit(RLIMIT_NOFILE, &lim);
    }
    boost::asio::io_context io(1);
    HttpServer server(io, b);
    unsigned short port = server.listen(s.host, static_cast<unsigned short>(s.port));
    // The bare port must stay the first line and be flushed, for a parent process that reads it
    // from a pipe.
    std::cout << port << std::endl;
    std::cout << "tallora-server listening on http://" << s.host << ":" << port << std::endl;
    boost::asio::signal_set stop(io, SIGINT, SIGTERM);
    stop.async_wait([&](auto, int) { io.stop(); });
    boost::asio::steady_timer jobs(io);
    // A std::function, because the handler has to call schedule again by name. It captures by
    // reference, so these locals must outlive io.run().
    std::function<void()> schedule = [&]() {
      jobs.expires_after(std::chrono::hours(1));
      jobs.async_wait([&](boost::system::error_code ec) {
        // An error means the wait was cancelled; returning without rearming ends the chain.
        if (ec) return;
        try {
          b.hourlyOnce();
        } catch (const std::exception& e) {
          std::cerr << "hourly job failed: " << e.what() << "\n";
        }
        // Rearmed only after the job has ended, so runs can't overlap and the next starts an hour
        // after this one finished.
        schedule();
      });
    };
    try {
      // The timer first fires after an hour, so a run at start covers servers that restart often.
      // A failure is logged and doesn't stop the start.
      b.hourlyOnce();
    } catch (const std::exception& e) {
      std::cerr << "hourly job failed: " << e.what() << "\n";
    }
    schedule();
    io.run();
  } catch (const std::exception& e) {
    std::cerr << "tallora-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
