/*
 * Runs a real HTTPS endpoint in a child process, so that a client can be tested over TLS. start()
 * writes the Python script and certificate settings into a temporary folder, has openssl make a CA
 * and a server certificate signed by it, spawns the script and waits for its port. Only then do
 * url() and ca_file() give a client what it needs to connect. The two processes exchange data
 * through files in that folder: put() and routes() change what the next request gets, and log()
 * shows what was asked.
 */
#pragma once
// A local HTTPS server (python3 standard library) with a throw-away CA made
// by openssl at test time. It listens on 127.0.0.1 only, serves files from a
// folder, answers extra routes from routes.json and logs every request.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "ota_support.hpp"

extern char** environ;

namespace ota_test {

// routes.json is read again on each request, so a change needs no restart; a file that is absent
// or not valid JSON counts as no routes. A route must match the whole path with its query, while
// the file lookup drops the query: "/a.js?x=1" serves files/a.js. Port 0 lets the system pick a
// free port. The port file is written under another name and renamed, so whoever sees it sees it
// complete. The watch thread ends the server once its parent process changes, so a crashed test
// leaves none behind.
inline constexpr const char* kServerScript = R"PY(
import http.server, json, os, ssl, sys, threading, time
root, cert, key, portfile, logfile = sys.argv[1:6]
parent = os.getppid()

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def do_GET(self):
        with open(logfile, "a") as f:
            f.write(json.dumps({"path": self.path, "accept": self.headers.get("Accept", "")}) + "\n")
        try:
            routes = json.load(open(os.path.join(root, "routes.json")))
        except Exception:
            routes = {}
        r = routes.get(self.path)
        if r is not None:
            body = r.get("body", "").encode()
            self.send_response(r["status"])
            if "location" in r:
                self.send_header("Location", r["location"])
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        p = os.path.join(root, "files", self.path.split("?")[0].lstrip("/"))
        if os.path.isfile(p):
            data = open(p, "rb").read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
    def log_message(self, *args):
        pass

def watch_parent():
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)

threading.Thread(target=watch_parent, daemon=True).start()
srv = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
srv.socket = ctx.wrap_socket(srv.socket, server_side=True)
with open(portfile + ".tmp", "w") as f:
    f.write(str(srv.server_address[1]))
os.rename(portfile + ".tmp", portfile)
srv.serve_forever()
)PY";

class HttpsServer {
public:
    // Call once per object and check the result: on false, why holds the reason and port_ is still
    // 0, so url() is of no use.
    bool start(std::string& why) {
        const auto d = dir_.path.string();
        write_file(dir_.path / "server.py", kServerScript);
        std::filesystem::create_directories(dir_.path / "root" / "files");
        // Clients compare the address in the URL with subjectAltName, and url() uses the bare IP,
        // hence the IP entry.
        write_file(dir_.path / "ext.cnf",
                   "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                   "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
        // With -nodes the keys stay unencrypted, so neither openssl nor the Python script asks for
        // a passphrase.
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // The && chain stops at the first failing step and gives a non-zero status; the later
        // steps need the files of the earlier ones.
        const std::string cmd =
            "cd '" + d + "' && openssl req -x509 " + ec +
            " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Tallora Test CA'"
            " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign"
            " >/dev/null 2>&1 && openssl req " +
            ec + " -keyout srv.key -out srv.csr -subj '/CN=127.0.0.1' >/dev/null 2>&1" +
            " && openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out srv.pem -days 2"
            " -extfile ext.cnf >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            why = "openssl could not make the test certificates";
            return false;
        }
        // The order must match the script's sys.argv[1:6]: root, cert, key, portfile, logfile.
        std::vector<std::string> args = {"python3", (dir_.path / "server.py").string(), (dir_.path / "root").string(),
                                         (dir_.path / "srv.pem").string(), (dir_.path / "srv.key").string(),
                                         (dir_.path / "port").string(), log_path().string()};
        // These pointers lead into the strings of args, so args must stay unchanged until the
        // spawn call has returned.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
            why = "python3 could not be started";
            // Zero tells the destructor that there is no child to signal or wait for.
            pid_ = 0;
            return false;
        }
        // 200 tries of 50 ms give the server about ten seconds to come up.
        for (int i = 0; i < 200; ++i) {
            if (std::filesystem::exists(dir_.path / "port")) {
                port_ = std::stoi(read_file(dir_.path / "port"));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why = "the test server did not start";
        return false;
    }
    ~HttpsServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            // Waiting reaps the child and makes sure it is gone before dir_, destroyed after this
            // body, removes its folder.
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }

    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    std::string ca_file() const { return (dir_.path / "ca.pem").string(); }
    std::filesystem::path log_path() const { return dir_.path / "requests.log"; }
    // The script logs a request before it answers, so a reply the client has received is already
    // in here. Without requests the text is empty.
    std::string log() const { return read_file(log_path()); }
    // The path needs its leading slash, which substr(1) cuts off: "/a/b.js" becomes
    // root/files/a/b.js.
    void put(const std::string& path, std::string_view bytes) const { write_file(dir_.path / "root" / "files" / path.substr(1), bytes); }
    void routes(const std::string& json) const { write_file(dir_.path / "root" / "routes.json", json); }
    // Clears files, routes and log between tests while the server keeps running; the certificates
    // and the port file lie outside root and stay valid.
    void reset() const {
        std::error_code ec;
        std::filesystem::remove_all(dir_.path / "root", ec);
        std::filesystem::create_directories(dir_.path / "root" / "files");
        std::filesystem::remove(log_path(), ec);
    }

private:
    TempDir dir_;
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace ota_test
