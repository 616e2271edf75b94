// Accounts, sessions and tokens. Id tokens are HMAC-signed and short-lived;
// refresh tokens and e-mail codes are random and stored only as hashes.
#pragma once
#include <optional>
#include <string>

#include "docs.hpp"
#include "json.hpp"
#include "mail.hpp"
#include "settings.hpp"
#include "sql.hpp"

namespace ts {

struct Identity {
  Caller caller;
  std::string sid;
  int64_t authTimeMs = 0;
};

struct User {
  std::string uid;
  bool anonymous = false;
  std::string email;
  bool emailVerified = false;
  int64_t createdMs = 0;
  std::optional<int64_t> deleteAtMs;
};

class Auth {
 public:
  Auth(Sql& db, Mailer& mail, const Settings& s, std::string signingKey);

  Val signInAnonymously(const std::string& ip);
  void sendLink(const std::string& email, const std::string& continueUrl, const std::string& lang, const std::string& ip);
  Val signInWithLink(const std::string& email, const std::string& code, const std::string& ip);
  Val linkWithLink(const Identity& who, const std::string& email, const std::string& code);
  Val signInWithPassword(const std::string& email, const std::string& password, const std::string& ip);
  void verifyBeforeUpdateEmail(const Identity& who, const std::string& newEmail, const std::string& continueUrl,
                               const std::string& lang);
  // Answers the uid whose address changed.
  std::string applyActionCode(const std::string& code);
  Val refresh(const std::string& refreshToken);
  void signOut(const Identity& who);
  Val me(const Identity& who);

  std::optional<Identity> verify(const std::string& idToken);
  std::optional<User> user(const std::string& uid);
  bool sessionLive(const std::string& sid);
  void revokeSessions(const std::string& uid, const std::string& exceptSid = "");
  void setReviewPassword(const std::string& email, const std::string& password);
  // Counts one attempt; false once the limit for key in the window is reached.
  bool rateOk(const std::string& key, int limit, int64_t windowMs);
  void purgeExpired(int64_t now);

  // Grows whenever a session may have ended, so open listeners know to check theirs.
  static uint64_t revocations();
  static void noteRevocation();

  static std::string normalizeEmail(const std::string& e);
  static bool validEmail(const std::string& e);

 private:
  Val issue(const User& u, const std::string& sid, int64_t authTime, const std::string& refresh);
  Val newSession(const User& u);
  std::string idToken(const User& u, const std::string& sid, int64_t authTime);
  std::string makeCode(const std::string& purpose, const std::string& email, const std::string& uid,
                       const std::string& newEmail, const std::string& continueUrl);
  bool continueAllowed(const std::string& url) const;
  std::string linkFor(const std::string& mode, const std::string& code, const std::string& continueUrl,
                      const std::string& lang) const;

  Sql& db_;
  Mailer& mail_;
  const Settings& s_;
  std::string key_;
};

Val userJson(const User& u);

}  // namespace ts
