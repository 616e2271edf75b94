#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ts {

struct Settings {
  std::string dataDir;
  std::string postgresUrl;     // set: a PostgreSQL database that several servers share
  std::string signingKeyFile;  // the token signing key; servers sharing a database share it
  std::string host = "127.0.0.1";
  int port = 8790;
  std::string siteHost = "tallora.app";              // host of the links in mail
  std::vector<std::string> origins = {"app://localhost"};  // CORS and WebSocket origins
  bool devOutbox = false;                            // GET /v1/dev/outbox, loopback only
  int64_t codeTtlMs = 3600 * 1000;
  int64_t recentLoginMs = 5 * 60 * 1000;
  int64_t tokenTtlMs = 3600 * 1000;
  int64_t quotaBytes = 1024ll * 1024 * 1024;
  bool durable = true;  // only the benchmark turns it off, to show what durability costs
};

bool isLoopback(const std::string& host);

}  // namespace ts
