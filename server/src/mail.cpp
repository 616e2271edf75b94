/*
 * Writes mail as rows in the outbox table, with a copy of each as an .eml file when a directory is
 * set, and builds the messages from fixed texts in several languages. A message made by
 * composeMail has the fields that send stores; the row's id then names its file. Listing reads the
 * table alone, so it works the same with or without a directory. Purging goes by the row's
 * creation time and uses the ids to find the files that go with the rows.
 */
#include "mail.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "docs.hpp"

namespace ts {

// An empty dir turns the file copies off: send and purge then touch only the table.
OutboxMailer::OutboxMailer(Sql& db, std::string dir) : db_(db), dir_(std::move(dir)) {
  if (dir_.empty()) return;
  // Missing parents are created too, and a directory that already exists is accepted. The mode set
  // next applies to the last directory alone, also when it was there before.
  std::filesystem::create_directories(dir_);
  ::chmod(dir_.c_str(), 0700);
}

void OutboxMailer::send(const Mail& m) {
  int64_t now = nowMs();
  // RETURNING hands back the new row's id from the insert itself, so no second query is needed to
  // name the file.
  Stmt s(db_, "INSERT INTO outbox(to_addr, purpose, lang, subject, body, link, created_ms) VALUES(?,?,?,?,?,?,?) RETURNING id");
  s.bind(1, m.to).bind(2, m.purpose).bind(3, m.lang).bind(4, m.subject).bind(5, m.body).bind(6, m.link).bind(7, now);
  if (!s.step()) throw SqlError("outbox insert gave no id");
  // Read before the reset, which gives up the returned row.
  int64_t id = s.integer(0);
  s.reset();
  if (dir_.empty()) return;  // a shared database keeps its mail in the table only
  std::string file = dir_ + "/" + std::to_string(id) + ".eml";
  // The message is written under a temporary name, so row 42 is first 42.eml.tmp and then 42.eml.
  std::string tmp = file + ".tmp";
  {
    // The inner block closes the stream before the mode is set and the file renamed. Binary mode
    // keeps the line ends exactly as written here.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << "To: " << m.to << "\r\nSubject: " << m.subject << "\r\nContent-Type: text/plain; charset=utf-8\r\n"
      << "Content-Language: " << m.lang << "\r\n\r\n"
      << m.body << "\r\n";
    f.flush();
  }
  ::chmod(tmp.c_str(), 0600);
  // The rename comes last, so a reader looking for .eml names does not meet a message still being
  // written or one whose mode is not yet set.
  std::filesystem::rename(tmp, file);
}

std::vector<Mail> OutboxMailer::list(const std::string& to, bool lastOnly) {
  // ?1 is used twice but bound once; an empty address matches every row. Newest come first, so
  // with 1500 matching rows the 500 oldest are left out. The column order must follow the field
  // order of Mail, which is filled by position below.
  Stmt s(db_,
         "SELECT id, to_addr, purpose, lang, subject, body, link, created_ms FROM outbox "
         "WHERE (?1 = '' OR to_addr = ?1) ORDER BY id DESC LIMIT ?2");
  s.bind(1, to).bind(2, int64_t(lastOnly ? 1 : 1000));
  std::vector<Mail> out;
  while (s.step())
    out.push_back(Mail{s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.integer(7)});
  return out;
}

void OutboxMailer::purge(int64_t olderThanMs) {
  Stmt s(db_, "SELECT id FROM outbox WHERE created_ms < ?");
  s.bind(1, olderThanMs);
  std::vector<int64_t> ids;
  while (s.step()) ids.push_back(s.integer(0));
  // Files go before rows: the ids are known only from the table, so a run that stops halfway can
  // still find them next time.
  for (auto id : ids) {
    if (dir_.empty()) break;
    // With an error code, a file that is already gone or cannot be removed does not throw and end
    // the purge.
    std::error_code ec;
    std::filesystem::remove(dir_ + "/" + std::to_string(id) + ".eml", ec);
  }
  // The same cutoff as the select above, so the rows deleted are those whose files were looked up.
  Stmt d(db_, "DELETE FROM outbox WHERE created_ms < ?");
  d.bind(1, olderThanMs);
  d.run();
}

namespace {
struct Text {
  const char* subject;
  const char* body;  // {link} and {detail} are filled in
};
using Table = std::map<std::string, Text>;  // language -> text

const std::map<std::string, Table>& templates() {
  // Built once, on the first call, and shared afterwards. Each purpose needs an "en" entry, since
  // composeMail falls back to it.
  static const std::map<std::string, Table> t = {
      {"signIn",
       {{"en", {"Sign in to Tallora", "Open this link to sign in to Tallora:\n\n{link}\n\nIf you did not ask for it, ignore this message."}},
        {"he", {"כניסה ל-Tallora", "פתחו את הקישור כדי להיכנס ל-Tallora:\n\n{link}\n\nאם לא ביקשתם זאת, התעלמו מהודעה זו."}},
        {"ar", {"تسجيل الدخول إلى Tallora", "افتح هذا الرابط لتسجيل الدخول إلى Tallora:\n\n{link}\n\nإذا لم تطلب ذلك فتجاهل هذه الرسالة."}},
        {"es", {"Inicia sesión en Tallora", "Abre este enlace para iniciar sesión en Tallora:\n\n{link}\n\nSi no lo pediste, ignora este mensaje."}},
        {"ru", {"Вход в Tallora", "Откройте эту ссылку, чтобы войти в Tallora:\n\n{link}\n\nЕсли вы этого не просили, просто проигнорируйте письмо."}},
        {"zh", {"登录 Tallora", "打开此链接登录 Tallora：\n\n{link}\n\n如果这不是您的请求，请忽略此邮件。"}},
        {"ja", {"Tallora にサインイン", "このリンクを開いて Tallora にサインインしてください：\n\n{link}\n\n心当たりがない場合は、このメールを無視してください。"}}}},
      {"changeEmail",
       {{"en", {"Confirm your new address", "Open this link to use this address for your Tallora account:\n\n{link}"}},
        {"he", {"אישור הכתובת החדשה", "פתחו את הקישור כדי להשתמש בכתובת זו בחשבון Tallora:\n\n{link}"}},
        {"ar", {"أكّد عنوانك الجديد", "افتح هذا الرابط لاستخدام هذا العنوان في حساب Tallora:\n\n{link}"}},
        {"es", {"Confirma tu nueva dirección", "Abre este enlace para usar esta dirección en tu cuenta de Tallora:\n\n{link}"}},
        {"ru", {"Подтвердите новый адрес", "Откройте эту ссылку, чтобы использовать этот адрес в учётной записи Tallora:\n\n{link}"}},
        {"zh", {"确认您的新地址", "打开此链接，将此地址用于您的 Tallora 帐户：\n\n{link}"}},
        {"ja", {"新しいアドレスの確認", "このリンクを開くと、このアドレスが Tallora アカウントで使われます：\n\n{link}"}}}},
      {"emailChanged",
       {{"en", {"Your Tallora address was changed", "The address of your Tallora account is now {detail}."}},
        {"he", {"כתובת Tallora שלך שונתה", "הכתובת של חשבון Tallora שלך היא עכשיו {detail}."}},
        {"ar", {"تم تغيير عنوانك في Tallora", "أصبح عنوان حسابك في Tallora الآن {detail}."}},
        {"es", {"Se cambió tu dirección de Tallora", "La dirección de tu cuenta de Tallora ahora es {detail}."}},
        {"ru", {"Адрес Tallora изменён", "Адрес вашей учётной записи Tallora теперь {detail}."}},
        {"zh", {"您的 Tallora 地址已更改", "您的 Tallora 帐户地址现在是 {detail}。"}},
        {"ja", {"Tallora のアドレスが変更されました", "Tallora アカウントのアドレスは {detail} になりました。"}}}},
      {"fileOffer",
       {{"en", {"A document was sent to you", "{detail} sent you a document in Tallora. Open Tallora to accept it within 72 hours."}},
        {"he", {"נשלח אליך מסמך", "{detail} שלח/ה לך מסמך ב-Tallora. פתחו את Tallora כדי לקבל אותו תוך 72 שעות."}},
        {"ar", {"أُرسل إليك مستند", "أرسل إليك {detail} مستندًا في Tallora. افتح Tallora لقبوله خلال 72 ساعة."}},
        {"es", {"Te enviaron un documento", "{detail} te envió un documento en Tallora. Abre Tallora para aceptarlo en 72 horas."}},
        {"ru", {"Вам отправили документ", "{detail} отправил(а) вам документ в Tallora. Откройте Tallora, чтобы принять его в течение 72 часов."}},
        {"zh", {"有人给您发送了文档", "{detail} 在 Tallora 中给您发送了一份文档。请在 72 小时内打开 Tallora 接收。"}},
        {"ja", {"ドキュメントが届きました", "{detail} さんが Tallora でドキュメントを送りました。72 時間以内に Tallora を開いて受け取ってください。"}}}},
  };
  return t;
}

// A text without the key comes back unchanged, so both keys can be run over any body.
std::string fillIn(std::string s, const std::string& key, const std::string& v) {
  for (size_t p; (p = s.find(key)) != std::string::npos;) s.replace(p, key.size(), v);
  return s;
}
}  // namespace

Mail composeMail(const std::string& purpose, const std::string& lang, const std::string& to, const std::string& link,
                 const std::string& detail) {
  // An unknown purpose throws std::out_of_range, while an unknown language does not: "fr" gives
  // the "en" text, and the mail's lang then says "en".
  auto& table = templates().at(purpose);
  auto it = table.find(lang);
  std::string useLang = it == table.end() ? "en" : lang;
  const Text& t = table.at(useLang);
  Mail m;
  m.to = to;
  m.purpose = purpose;
  m.lang = useLang;
  m.subject = t.subject;
  m.body = fillIn(fillIn(t.body, "{link}", link), "{detail}", detail);
  m.link = link;
  return m;
}

}  // namespace ts
