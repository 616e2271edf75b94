// HTTP and WebSocket front of the back end, on one thread: requests and
// commits run one after another, so listeners see commits in order.
#pragma once
#include <utility>
#include <boost/asio.hpp>
#include <memory>

#include "backend.hpp"

namespace ts {

class Hub;
class Waiting;
class ChangeFeed;

class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, Backend& b);
  ~HttpServer();
  // Binds and starts accepting; answers the bound port.
  unsigned short listen(const std::string& host, unsigned short port);

 private:
  void accept();
  void outOfDescriptors();
  boost::asio::io_context& io_;
  Backend& b_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<Hub> hub_;
  std::shared_ptr<Waiting> waiting_;
  std::shared_ptr<ChangeFeed> feed_;
  boost::asio::steady_timer retry_;
  int reserve_;  // a spare descriptor, given up to take and drop a connection when none are left
};

}  // namespace ts
