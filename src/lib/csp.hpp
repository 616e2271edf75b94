#pragma once
// The content security policy sent with every HTML page we serve.
#include <string>

namespace tl {

struct PolicyHosts {
    std::string font_styles;       // web-font style sheets (https)
    std::string font_files;        // web-font files (https)
    std::string ipc_origin;        // the command channel's local http origin
    std::string api;               // cloud back end, API hosts
    std::string database;          // realtime-database hosts
    std::string functions;         // cloud-functions hosts
    std::string containers;        // container-service hosts
    std::string database_sockets;  // realtime-database hosts over wss
    std::string website;           // the maker's web site
    std::string update_host;       // the maker's update and web host
    std::string exchange_rates;    // exchange-rate data service
};

std::string content_security_policy(const PolicyHosts& hosts);

}  // namespace tl
