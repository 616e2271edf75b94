// Outgoing mail. There is no mail server here, so messages go to an outbox
// (a table and one .eml file each) that an admin command prints.
#pragma once
#include <string>
#include <vector>

#include "sql.hpp"

namespace ts {

struct Mail {
  int64_t id = 0;
  std::string to, purpose, lang, subject, body, link;
  int64_t createdMs = 0;
};

class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual void send(const Mail& m) = 0;
};

class OutboxMailer : public Mailer {
 public:
  OutboxMailer(Sql& db, std::string dir);
  void send(const Mail& m) override;
  std::vector<Mail> list(const std::string& to, bool lastOnly);
  void purge(int64_t olderThanMs);

 private:
  Sql& db_;
  std::string dir_;
};

// Subject and body of a message in the interface's language, English when unknown.
Mail composeMail(const std::string& purpose, const std::string& lang, const std::string& to, const std::string& link,
                 const std::string& detail = "");

}  // namespace ts
