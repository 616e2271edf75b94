// HTTP and WebSocket front of the back end, on one thread: requests and
// commits run one after another, so listeners see commits in order.
#pragma once
#include <utility>
#include <boost/asio.hpp>
#include <memory>

#include "backend.hpp"

namespace ts {

class Hub;

class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, Backend& b);
  ~HttpServer();
  // Binds and starts accepting; answers the bound port.
  unsigned short listen(const std::string& host, unsigned short port);

 private:
  void accept();
  boost::asio::io_context& io_;
  Backend& b_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<Hub> hub_;
};

}  // namespace ts
