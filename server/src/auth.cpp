/*
 * Turns a guest request, a mailed link, a password or a refresh token into a session row and a
 * signed id token, and checks such tokens on later calls. Sign-ins end in newSession, which stores
 * the hash of a refresh token and lets issue build the answer. verify tests signature and expiry
 * first and then the session row, so a revoked session is refused although its token has not run
 * out. Mailed codes pass through makeCode, checkCode and consume, the last inside the transaction
 * that changes the account. Refusals are thrown as authErr, except in verify, which returns no
 * value.
 */
#include "auth.hpp"

#include <algorithm>
#include <regex>

#include "crypto.hpp"
#include "errors.hpp"

namespace ts {

// Compares text only and looks nothing up. The prefix test takes in the rest of the loopback
// block, such as 127.0.0.2.
bool isLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "::1" || host == "localhost" || host.rfind("127.", 0) == 0;
}

Auth::Auth(Sql& db, Mailer& mail, const Settings& s, std::string signingKey)
    : db_(db), mail_(mail), s_(s), key_(std::move(signingKey)) {}

std::string Auth::normalizeEmail(const std::string& e) {
  size_t a = 0, b = e.size();
  while (a < b && std::isspace((unsigned char)e[a])) ++a;
  while (b > a && std::isspace((unsigned char)e[b - 1])) --b;
  std::string out = e.substr(a, b - a);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool Auth::validEmail(const std::string& e) {
  static const std::regex re(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)");
  return !e.empty() && e.size() <= 200 && std::regex_match(e, re);
}

Val userJson(const User& u) {
  Map m;
  m["uid"] = Val::str(u.uid);
  m["isAnonymous"] = Val::boolean(u.anonymous);
  m["email"] = u.email.empty() ? Val::null() : Val::str(u.email);
  m["emailVerified"] = Val::boolean(u.emailVerified);
  m["creationTime"] = Val::integer(u.createdMs);
  return Val::map(std::move(m));
}

std::optional<User> Auth::user(const std::string& uid) {
  Stmt s(db_, "SELECT uid, anonymous, email, email_verified, created_ms, delete_at_ms, disabled FROM users WHERE uid=?");
  s.bind(1, uid);
  // A missing account and a disabled one look the same to callers, so tokens cannot be refreshed
  // for a disabled account.
  if (!s.step() || s.integer(6)) return std::nullopt;
  // The fields are filled by position, so the column order of the query and the field order of
  // User must change together.
  return User{s.text(0), s.integer(1) != 0, s.text(2), s.integer(3) != 0, s.integer(4), s.optInt(5)};
}

// Unlike user(), this throws for a disabled account. If it returned no value, signInWithLink would
// take the address for a new one and try to insert a second account.
static std::optional<User> userByEmail(Sql& db, const std::string& email) {
  Stmt s(db, "SELECT uid FROM users WHERE email=?");
  s.bind(1, email);
  if (!s.step()) return std::nullopt;
  std::string uid = s.text(0);
  Stmt u(db, "SELECT uid, anonymous, email, email_verified, created_ms, delete_at_ms, disabled FROM users WHERE uid=?");
  u.bind(1, uid);
  if (!u.step()) return std::nullopt;
  if (u.integer(6)) throw authErr("user-disabled");
  return User{u.text(0), u.integer(1) != 0, u.text(2), u.integer(3) != 0, u.integer(4), u.optInt(5)};
}

// The claims are a snapshot of the account at this moment; a changed address appears only in the
// next token issued.
std::string Auth::idToken(const User& u, const std::string& sid, int64_t authTime) {
  int64_t now = nowMs();
  Map p;
  p["sub"] = Val::str(u.uid);
  p["anon"] = Val::boolean(u.anonymous);
  p["email"] = Val::str(u.email);
  p["ev"] = Val::boolean(u.emailVerified);
  p["auth_time"] = Val::integer(authTime / 1000);
  p["sid"] = Val::str(sid);
  p["iat"] = Val::integer(now / 1000);
  // Token times are whole seconds while the rest of the code uses milliseconds: 1767000000500 plus
  // a lifetime of 3600000 gives 1767003600. verify multiplies by 1000 again.
  p["exp"] = Val::integer((now + s_.tokenTtlMs) / 1000);
  std::string head = base64url(R"({"alg":"HS256","typ":"JWT"})");
  std::string body = base64url(dump(Val::map(std::move(p))));
  std::string signing = head + "." + body;
  // The signature covers the encoded header, the dot and the encoded body exactly as sent, and
  // verify recomputes it over the same text.
  return signing + "." + base64url(hmacSha256(key_, signing));
}

// Writes nothing to the database, so the caller must have stored the hash of this refresh token
// for this session.
Val Auth::issue(const User& u, const std::string& sid, int64_t authTime, const std::string& refresh) {
  Map m;
  m["idToken"] = Val::str(idToken(u, sid, authTime));
  m["refreshToken"] = Val::str(refresh);
  m["expiresIn"] = Val::integer(s_.tokenTtlMs / 1000);
  m["user"] = userJson(u);
  return Val::map(std::move(m));
}

Val Auth::newSession(const User& u) {
  std::string sid = randomId(24);
  std::string refresh = randomToken(32);
  int64_t now = nowMs();
  Stmt s(db_,
         "INSERT INTO sessions(id, uid, refresh_hash, auth_time_ms, created_ms, last_used_ms) VALUES(?,?,?,?,?,?)");
  // Only the hash is kept. The token itself leaves in the answer and cannot be read back later;
  // refresh finds the row by hashing what the client presents.
  s.bind(1, sid).bind(2, u.uid).bind(3, sha256hex(refresh)).bind(4, now).bind(5, now).bind(6, now);
  s.run();
  return issue(u, sid, now, refresh);
}

std::optional<Identity> Auth::verify(const std::string& token) {
  size_t a = token.find('.');
  // Without a first dot the second search is skipped, since npos + 1 wraps to 0 and would search
  // from the start. Fewer than two dots means no token.
  size_t b = a == std::string::npos ? a : token.find('.', a + 1);
  if (b == std::string::npos) return std::nullopt;
  std::string sig;
  if (!unbase64url(token.substr(b + 1), sig)) return std::nullopt;
  // Checked before the payload is decoded or parsed, so only text signed with this key gets
  // further. The algorithm named in the header is not consulted.
  if (!sameBytes(sig, hmacSha256(key_, token.substr(0, b)))) return std::nullopt;
  std::string payload;
  if (!unbase64url(token.substr(a + 1, b - a - 1), payload)) return std::nullopt;
  Val p;
  try {
    p = parse(payload);
  } catch (...) {
    return std::nullopt;
  }
  auto* exp = p.get("exp");
  // The expiry has to be present and an integer, and a token is already refused in the millisecond
  // it expires.
  if (!exp || exp->kind != Kind::Int || exp->i * 1000 <= nowMs()) return std::nullopt;
  Identity id;
  id.caller.uid = getStr(p, "sub");
  id.caller.anonymous = p.get("anon") && p.get("anon")->b;
  id.caller.email = getStr(p, "email");
  id.caller.emailVerified = p.get("ev") && p.get("ev")->b;
  id.sid = getStr(p, "sid");
  // The part below a second was lost when the token was made, so this can be up to 999 ms earlier
  // than the stored time.
  id.authTimeMs = p.get("auth_time") ? p.get("auth_time")->i * 1000 : 0;
  // The database is asked last, after the cheaper tests, but on every token that passes them.
  if (id.caller.uid.empty() || !sessionLive(id.sid)) return std::nullopt;
  return id;
}

// An unknown session id counts as ended, just like a revoked one.
bool Auth::sessionLive(const std::string& sid) {
  Stmt s(db_, "SELECT revoked FROM sessions WHERE id=?");
  s.bind(1, sid);
  return s.step() && s.integer(0) == 0;
}

// One counter for the whole process, shared by all Auth objects and kept in memory only. A holder
// of an earlier value can tell that something was revoked since, though not which session.
static uint64_t gRevocations = 0;
uint64_t Auth::revocations() { return gRevocations; }
void Auth::noteRevocation() { ++gRevocations; }

// Ends the account's sessions except the one given, so a caller can keep the session it is acting
// from.
void Auth::revokeSessions(const std::string& uid, const std::string& exceptSid) {
  noteRevocation();
  Stmt s(db_, "UPDATE sessions SET revoked=1 WHERE uid=? AND id<>?");
  s.bind(1, uid).bind(2, exceptSid);
  s.run();
}

// Counts in fixed windows: with 600000 ms, a call at 1250000 falls in the window starting at
// 1200000. Refused calls count as well, and the count starts afresh at the next window.
bool Auth::rateOk(const std::string& key, int limit, int64_t windowMs) {
  int64_t start = nowMs() / windowMs * windowMs;
  // Adding and reading happen in one statement, so two calls at once cannot be given the same
  // count.
  Stmt s(db_,
         "INSERT INTO rate(key, window_start, count) VALUES(?,?,1) "
         "ON CONFLICT(key, window_start) DO UPDATE SET count=rate.count+1 RETURNING count");
  s.bind(1, key).bind(2, start);
  s.step();
  int64_t n = s.integer(0);
  s.reset();
  // The count includes this call: with a limit of 10 the tenth passes and the eleventh does not.
  return n <= limit;
}

Val Auth::signInAnonymously(const std::string& ip) {
  if (!rateOk("anon:" + ip, 500, 600000)) throw authErr("too-many-requests");
  User u{randomId(28), true, "", false, nowMs(), std::nullopt};
  // A guest's address is NULL, which no equality test matches, so userByEmail cannot find a guest.
  Stmt s(db_, "INSERT INTO users(uid, anonymous, email, email_verified, created_ms) VALUES(?,1,NULL,0,?)");
  s.bind(1, u.uid).bind(2, u.createdMs);
  s.run();
  return newSession(u);
}

// Each prefix ends in a slash, so a host name that merely begins with an allowed one does not
// match. The second test lets through an allowed origin written without its final slash.
bool Auth::continueAllowed(const std::string& url) const {
  std::vector<std::string> prefixes = {"https://" + s_.siteHost + "/"};
  for (auto& o : s_.origins) prefixes.push_back(o + "/");
  for (auto& p : prefixes)
    if (url.rfind(p, 0) == 0 || url + "/" == p) return true;
  return false;
}

// Works byte by byte, so a multi-byte character becomes several groups. A space (0x20) gives %20
// and a slash (0x2F) gives %2F.
static std::string pct(const std::string& s) {
  static const char* h = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += char(c);
    else { out += '%'; out += h[c >> 4]; out += h[c & 15]; }
  }
  return out;
}

std::string Auth::linkFor(const std::string& mode, const std::string& code, const std::string& continueUrl,
                          const std::string& lang) const {
  std::string link = "https://" + s_.siteHost + "/auth?mode=" + mode + "&oobCode=" + code;
  // Encoded so that an & or = inside the continue address stays part of this one parameter.
  if (!continueUrl.empty()) link += "&continueUrl=" + pct(continueUrl);
  if (!lang.empty()) link += "&lang=" + pct(lang);
  return link;
}

// Returns the code for the mail and stores only its hash. An empty uid or new address is stored as
// NULL, which findCode turns back into an empty string.
std::string Auth::makeCode(const std::string& purpose, const std::string& email, const std::string& uid,
                           const std::string& newEmail, const std::string& continueUrl) {
  std::string code = randomToken(32);
  int64_t now = nowMs();
  Stmt s(db_,
         "INSERT INTO oob_codes(code_hash, purpose, email, uid, new_email, continue_url, created_ms, expires_ms) "
         "VALUES(?,?,?,?,?,?,?,?)");
  s.bind(1, sha256hex(code)).bind(2, purpose).bind(3, email);
  s.bindOpt(4, uid.empty() ? std::nullopt : std::optional(uid));
  s.bindOpt(5, newEmail.empty() ? std::nullopt : std::optional(newEmail));
  s.bind(6, continueUrl).bind(7, now).bind(8, now + s_.codeTtlMs);
  s.run();
  return code;
}

// Cuts to 12 characters first and then drops everything but letters, digits and hyphens: en-US
// stays as it is, pt_BR becomes ptBR.
static std::string cleanLang(const std::string& l) {
  std::string out;
  for (char c : l.substr(0, 12))
    if (std::isalnum((unsigned char)c) || c == '-') out += c;
  return out;
}

void Auth::sendLink(const std::string& rawEmail, const std::string& continueUrl, const std::string& lang,
                    const std::string& ip) {
  std::string email = normalizeEmail(rawEmail);
  if (!validEmail(email)) throw authErr("invalid-email", "The address is not valid.");
  if (!continueAllowed(continueUrl)) throw authErr("unauthorized-continue-uri", "The continue address is not allowed.");
  // Malformed requests are turned away earlier and use up no allowance. Once the address is over
  // its limit, the second test is skipped and the client's own count does not rise.
  if (!rateOk("link:" + email, 10, 600000) || !rateOk("linkip:" + ip, 300, 600000)) throw authErr("too-many-requests");
  // No uid is stored and no account is looked up, so the reply does not tell whether the address
  // has one. That is settled when the link is opened.
  std::string code = makeCode("signIn", email, "", "", continueUrl);
  mail_.send(composeMail("signIn", cleanLang(lang), email, linkFor("signIn", code, continueUrl, cleanLang(lang))));
}

namespace {
struct CodeRow {
  std::string purpose, email, uid, newEmail;
  int64_t expires = 0;
  bool used = false;
};
std::optional<CodeRow> findCode(Sql& db, const std::string& code) {
  Stmt s(db, "SELECT purpose, email, COALESCE(uid,''), COALESCE(new_email,''), expires_ms, used_ms IS NOT NULL "
                   "FROM oob_codes WHERE code_hash=?");
  s.bind(1, sha256hex(code));
  if (!s.step()) return std::nullopt;
  return CodeRow{s.text(0), s.text(1), s.text(2), s.text(3), s.integer(4), s.integer(5) != 0};
}
// Unknown, used and wrong-purpose codes give the same error; only an otherwise good code is
// reported as expired. Nothing is changed here, so callers must still consume the code.
CodeRow checkCode(Sql& db, const std::string& code, const std::string& purpose) {
  auto row = findCode(db, code);
  if (!row || row->purpose != purpose || row->used) throw authErr("invalid-action-code", "The link is not valid.");
  if (row->expires <= nowMs()) throw authErr("expired-action-code", "The link has expired.");
  return *row;
}
// The condition on used_ms decides between two requests that both passed checkCode: the first
// update changes one row, the second none, and the second throws.
void consume(Sql& db, const std::string& code) {
  Stmt s(db, "UPDATE oob_codes SET used_ms=? WHERE code_hash=? AND used_ms IS NULL");
  s.bind(1, nowMs()).bind(2, sha256hex(code));
  s.run();
  if (db.changes() != 1) throw authErr("invalid-action-code", "The link is not valid.");
}
}  // namespace

Val Auth::signInWithLink(const std::string& rawEmail, const std::string& code, const std::string& ip) {
  if (!rateOk("code:" + ip, 300, 600000)) throw authErr("too-many-requests");
  std::string email = normalizeEmail(rawEmail);
  auto row = checkCode(db_, code, "signIn");
  if (row.email != email) throw authErr("invalid-email", "The address does not match the link.");
  // Using up the code, creating or updating the account and opening the session are committed
  // together, so a code is not spent without a session to show for it.
  Tx tx(db_);
  consume(db_, code);
  auto u = userByEmail(db_, email);
  if (!u) {
    // A new account starts out verified, since the code was mailed to this address.
    u = User{randomId(28), false, email, true, nowMs(), std::nullopt};
    Stmt s(db_, "INSERT INTO users(uid, anonymous, email, email_verified, created_ms) VALUES(?,0,?,1,?)");
    s.bind(1, u->uid).bind(2, email).bind(3, u->createdMs);
    s.run();
  } else if (!u->emailVerified) {
    Stmt s(db_, "UPDATE users SET email_verified=1 WHERE uid=?");
    s.bind(1, u->uid);
    s.run();
    // Changed in memory too, because the token is built from this object and not from the row.
    u->emailVerified = true;
  }
  Val out = newSession(*u);
  tx.commit();
  return out;
}

// Turns a guest into an account with an address under the same uid, so whatever is stored under
// that uid stays with it.
Val Auth::linkWithLink(const Identity& who, const std::string& rawEmail, const std::string& code) {
  auto me = user(who.caller.uid);
  if (!me) throw authErr("user-not-found");
  if (!me->anonymous) throw authErr("provider-already-linked", "This account already has an address.");
  std::string email = normalizeEmail(rawEmail);
  auto row = checkCode(db_, code, "signIn");
  if (row.email != email) throw authErr("invalid-email", "The address does not match the link.");
  // A taken address leaves the code unused, so the same link can still sign in.
  if (auto other = userByEmail(db_, email); other && other->uid != me->uid)
    throw authErr("email-already-in-use", "The address belongs to another account.");
  Tx tx(db_);
  consume(db_, code);
  Stmt s(db_, "UPDATE users SET anonymous=0, email=?, email_verified=1 WHERE uid=?");
  s.bind(1, email).bind(2, me->uid);
  s.run();
  me->anonymous = false;
  me->email = email;
  me->emailVerified = true;
  // The same session goes on with new tokens, so open listeners keep running.
  std::string refresh = randomToken(32);
  // Replacing the hash makes the old refresh token useless, so the client must keep the new one
  // from this answer.
  Stmt rot(db_, "UPDATE sessions SET refresh_hash=? WHERE id=?");
  rot.bind(1, sha256hex(refresh)).bind(2, who.sid);
  rot.run();
  // The old sign-in time is passed on, so linking an address does not count as a recent login.
  Val out = issue(*me, who.sid, who.authTimeMs, refresh);
  tx.commit();
  return out;
}

Val Auth::signInWithPassword(const std::string& rawEmail, const std::string& password, const std::string& ip) {
  std::string email = normalizeEmail(rawEmail);
  // Attempts are counted before the account is looked up, so tries on unknown addresses count too.
  // The windows are 15 minutes long.
  if (!rateOk("pw:" + email, 10, 900000) || !rateOk("pwip:" + ip, 100, 900000)) throw authErr("too-many-requests");
  Stmt s(db_, "SELECT uid, password_hash FROM users WHERE email=? AND disabled=0");
  s.bind(1, email);
  // An unknown address, a disabled account, an account without a password and a wrong password
  // give the same answer, so it does not show which was the case.
  if (!s.step() || s.isNull(1)) throw authErr("invalid-credential", "Wrong address or password.");
  std::string uid = s.text(0), hash = s.text(1);
  if (!checkPassword(password, hash)) throw authErr("invalid-credential", "Wrong address or password.");
  return newSession(*user(uid));
}

void Auth::verifyBeforeUpdateEmail(const Identity& who, const std::string& rawEmail, const std::string& continueUrl,
                                   const std::string& lang) {
  auto me = user(who.caller.uid);
  if (!me) throw authErr("user-not-found");
  if (me->anonymous) throw authErr("operation-not-allowed", "A guest has no address to change.");
  // The time comes from the token and refreshing carries it over unchanged, so only a new sign-in
  // satisfies this.
  if (nowMs() - who.authTimeMs > s_.recentLoginMs) throw authErr("requires-recent-login", "Sign in again first.");
  std::string email = normalizeEmail(rawEmail);
  if (!validEmail(email)) throw authErr("invalid-email", "The address is not valid.");
  if (!continueUrl.empty() && !continueAllowed(continueUrl)) throw authErr("unauthorized-continue-uri");
  if (auto other = userByEmail(db_, email); other && other->uid != me->uid) throw authErr("email-already-in-use");
  if (!rateOk("chg:" + me->uid, 10, 600000)) throw authErr("too-many-requests");
  // The code is mailed to the new address, so opening the link shows that the account's owner can
  // read mail there. The account keeps its old address until then.
  std::string code = makeCode("changeEmail", me->email, me->uid, email, continueUrl);
  mail_.send(composeMail("changeEmail", cleanLang(lang), email,
                         linkFor("verifyAndChangeEmail", code, continueUrl, cleanLang(lang))));
}

std::string Auth::applyActionCode(const std::string& code) {
  auto row = checkCode(db_, code, "changeEmail");
  // Tested again because the address may have been taken between the request and the opening of
  // the link.
  if (auto other = userByEmail(db_, row.newEmail); other && other->uid != row.uid) throw authErr("email-already-in-use");
  // Loaded before the update, so it still holds the old address, to which the notice at the end is
  // sent.
  auto me = user(row.uid);
  if (!me) throw authErr("user-not-found");
  Tx tx(db_);
  consume(db_, code);
  Stmt s(db_, "UPDATE users SET email=?, email_verified=1 WHERE uid=?");
  s.bind(1, row.newEmail).bind(2, row.uid);
  s.run();
  tx.commit();
  noteRevocation();  // open listeners look at the account again
  if (!me->email.empty()) mail_.send(composeMail("emailChanged", "en", me->email, "", row.newEmail));
  return row.uid;
}

// Gives a new id token but hands back the same refresh token, whose stored hash does not change.
// The original sign-in time goes into the new token.
Val Auth::refresh(const std::string& refreshToken) {
  Stmt s(db_, "SELECT id, uid, auth_time_ms, revoked FROM sessions WHERE refresh_hash=?");
  s.bind(1, sha256hex(refreshToken));
  if (!s.step() || s.integer(3)) throw authErr("invalid-refresh-token", "The session has ended.");
  std::string sid = s.text(0), uid = s.text(1);
  int64_t authTime = s.integer(2);
  auto u = user(uid);
  if (!u) throw authErr("user-token-expired", "The account no longer exists.");
  Stmt t(db_, "UPDATE sessions SET last_used_ms=? WHERE id=?");
  t.bind(1, nowMs()).bind(2, sid);
  t.run();
  return issue(*u, sid, authTime, refreshToken);
}

// Ends this one session only; the account's other sessions go on.
void Auth::signOut(const Identity& who) {
  noteRevocation();
  Stmt s(db_, "UPDATE sessions SET revoked=1 WHERE id=?");
  s.bind(1, who.sid);
  s.run();
}

// Reads the account row, so the answer shows changes made since the token was issued.
Val Auth::me(const Identity& who) {
  auto u = user(who.caller.uid);
  if (!u) throw authErr("user-not-found");
  return userJson(*u);
}

void Auth::setReviewPassword(const std::string& rawEmail, const std::string& password) {
  std::string email = normalizeEmail(rawEmail);
  if (!validEmail(email)) throw authErr("invalid-email", "The address is not valid.");
  if (password.size() < 8) throw authErr("weak-password", "Use at least 8 characters.");
  // Hashed before the transaction starts, so the time it takes does not keep the transaction open.
  std::string hash = hashPassword(password);
  Tx tx(db_);
  Stmt f(db_, "SELECT uid FROM users WHERE email=?");
  f.bind(1, email);
  if (f.step()) {
    Stmt u(db_, "UPDATE users SET password_hash=? WHERE uid=?");
    u.bind(1, hash).bind(2, f.text(0));
    u.run();
  } else {
    // With no account at this address, one is created as already verified. Otherwise only the
    // password hash is replaced and open sessions are left alone.
    Stmt i(db_, "INSERT INTO users(uid, anonymous, email, email_verified, created_ms, password_hash) VALUES(?,0,?,1,?,?)");
    i.bind(1, randomId(28)).bind(2, email).bind(3, nowMs()).bind(4, hash);
    i.run();
  }
  tx.commit();
}

// Both limits lie a day (86400000 ms) back. A code that expired more recently is still found and
// reported as expired instead of invalid, and the rate windows used here, at most 15 minutes long,
// are over by then.
void Auth::purgeExpired(int64_t now) {
  Stmt a(db_, "DELETE FROM oob_codes WHERE expires_ms < ?");
  a.bind(1, now - 86400000);
  a.run();
  Stmt b(db_, "DELETE FROM rate WHERE window_start < ?");
  b.bind(1, now - 86400000);
  b.run();
}

}  // namespace ts
