/*
 * Decides whether a caller may write, read or query a path, and answers false for whatever no rule
 * matches. canWrite splits the path and hands the document's before and after states to the check
 * for that collection. Those checks can also look up other documents through the Batch, before or
 * after it, so that several writes are judged as one step. canRead and canQuery consult the store
 * for membership when the path lies inside a share. Share access rests on roleIn, which
 * shareUpdateOk protects by allowing only a fixed set of membership changes.
 */
#include "rules.hpp"

#include <algorithm>
#include <regex>
#include <set>

namespace ts {

namespace {

using Strs = std::vector<std::string>;

// A missing value or a non-array gives an empty list, and elements that aren't strings are
// dropped. Callers that must notice dropped elements compare sizes: ["a", 5] gives one string from
// an array of two.
Strs strs(const Val* v) {
  Strs out;
  if (!v || !v->isArray()) return out;
  for (auto& e : v->arrRef())
    if (e.isString()) out.push_back(e.s);
  return out;
}
bool has(const Strs& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
// Keeps the order of a. Called both ways round it yields a diff: minus(after, before) is what was
// added, minus(before, after) what was removed.
Strs minus(const Strs& a, const Strs& b) {
  Strs out;
  for (auto& x : a)
    if (!has(b, x)) out.push_back(x);
  return out;
}
// Exact equality, not a tolerance: a stamp passes only when it equals the batch's own time, so a
// client can't backdate or postdate it.
bool isTimeNow(const Val* v, int64_t now) { return v && v->isTime() && v->i == now; }
const Val kNull;
// Returns a reference, hence the shared kNull for a missing document or key. The result is valid
// only as long as d is, and callers see an absent field and a stored null alike.
const Val& field(const std::optional<Doc>& d, const std::string& k) {
  if (!d) return kNull;
  auto* v = d->data.get(k);
  return v ? *v : kNull;
}
// Limits which keys may appear but doesn't require them, so mandatory fields need their own test.
// Nested values are tested with isMap before they are passed here.
bool keysWithin(const Val& m, std::initializer_list<const char*> allowed) {
  for (auto& [k, _] : m.mapRef()) {
    bool ok = false;
    for (auto* a : allowed)
      if (k == a) ok = true;
    if (!ok) return false;
  }
  return true;
}
// Both length bounds are inclusive. The unsigned char matters because std::isalnum is undefined
// for negative values, which bytes above 127 can be in a plain char.
bool alnumId(const std::string& s, size_t lo, size_t hi) {
  if (s.size() < lo || s.size() > hi) return false;
  for (unsigned char ch : s)
    if (!std::isalnum(ch)) return false;
  return true;
}
// Capitals are refused because addresses are later compared byte for byte. The length test comes
// before the regex so that it only runs on short input.
bool validEmail(const std::string& e) {
  static const std::regex re(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)");
  if (e.size() > 200) return false;
  for (unsigned char ch : e)
    if (std::isupper(ch)) return false;
  return std::regex_match(e, re);
}
// The limit counts bytes of the stored string, not characters.
bool shortText(const Val* v, size_t max) { return v && v->isString() && v->s.size() <= max; }
// An unverified address becomes "", so it can't be used to claim an invitation or offer addressed
// to it. Where "" itself might match, callers test for it first.
std::string verifiedEmail(const Caller& c) { return c.emailVerified ? c.email : std::string(); }

// Orders the roles for comparison; an unknown or empty role ranks 0. A rank above 0 and below 3
// therefore means edit or view.
int roleRank(const std::string& r) { return r == "owner" ? 3 : r == "edit" ? 2 : r == "view" ? 1 : 0; }

// The caller's role in a share document, or "" when not a member.
std::string roleIn(const std::optional<Doc>& share, const std::string& uid) {
  // Both structures must agree: an entry in members gives no role unless the uid is also in
  // memberIds.
  if (!share || uid.empty()) return "";
  if (!has(strs(share->data.get("memberIds")), uid)) return "";
  auto* m = share->data.get("members");
  auto* e = m ? m->get(uid) : nullptr;
  return e ? getStr(*e, "role") : "";
}

// ---- user scope ----

bool itemDocOk(const Caller& c, const Val& d, int64_t now) {
  if (!keysWithin(d, {"j", "at", "by"})) return false;
  auto* j = d.get("j");
  if (!j || !j->isString() || j->s.size() > kMaxRecordJson) return false;
  if (!isTimeNow(d.get("at"), now)) return false;
  auto* by = d.get("by");
  // The author field may be left out, but when present it must name the caller.
  return !by || (by->isString() && by->s == c.uid);
}

// Only new or altered marks must carry the batch time; untouched ones keep their older stamps.
// With now = 200 and {a: 100} stored, {a: 100, b: 200} passes and {a: 150} fails.
bool deletesDocOk(const std::optional<Doc>& before, const Val& d, int64_t now) {
  if (!keysWithin(d, {"d", "full"})) return false;
  auto* marks = d.get("d");
  if (marks && !marks->isMap()) return false;
  const Val* old = before ? before->data.get("d") : nullptr;
  if (marks)
    for (auto& [k, v] : marks->mapRef()) {
      const Val* was = old ? old->get(k) : nullptr;
      if (was && *was == v) continue;
      if (!isTimeNow(&v, now)) return false;
    }
  auto* full = d.get("full");
  const Val* wasFull = before ? before->data.get("full") : nullptr;
  if (full && !(wasFull && *wasFull == *full) && !isTimeNow(full, now)) return false;
  return true;
}

// Tests only the fields named here and only when they change, so an old updatedAt may stay as it
// is in a later write. Apart from deleteAt, these fields may also be removed.
bool userDocOk(const std::optional<Doc>& before, const Val& d, int64_t now) {
  // A field present on one side only counts as changed. When the document is created there is no
  // before, so each guarded field it brings is tested.
  auto changed = [&](const char* k) {
    const Val* a = d.get(k);
    const Val* b = before ? before->data.get(k) : nullptr;
    if (!a && !b) return false;
    if (!a || !b) return true;
    return *a != *b;
  };
  if (changed("deleteAt")) return false;  // only the server marks an account for deletion
  if (changed("updatedAt") && d.get("updatedAt") && !isTimeNow(d.get("updatedAt"), now)) return false;
  if (changed("origin") && d.get("origin")) {
    auto o = getStr(d, "origin");
    if (o != "owner" && o != "store") return false;
  }
  if (changed("originInfo") && d.get("originInfo")) {
    auto* oi = d.get("originInfo");
    if (!oi->isMap() || !isTimeNow(oi->get("at"), now)) return false;
  }
  if (changed("lang") && d.get("lang")) {
    auto* l = d.get("lang");
    if (!l->isMap() || !shortText(l->get("code"), 20)) return false;
  }
  return true;
}

// ---- shares ----

bool shareCreateOk(const Caller& c, const std::string& sid, const Val& d, const Batch& b) {
  if (getStr(d, "owner") != c.uid) return false;
  Strs ids = strs(d.get("memberIds"));
  // The test of ids.size() comes first and guards the dereference after it: one string found means
  // that memberIds exists and is an array. The raw size then rejects extra elements that strs
  // dropped.
  if (ids.size() != 1 || ids[0] != c.uid || d.get("memberIds")->arrRef().size() != 1) return false;
  auto* members = d.get("members");
  if (!members || !members->isMap() || members->mapRef().size() != 1) return false;
  auto* me = members->get(c.uid);
  if (!me || !me->isMap() || !keysWithin(*me, {"role", "name", "email"}) || getStr(*me, "role") != "owner") return false;
  if (me->get("name") && !shortText(me->get("name"), 100)) return false;
  if (me->get("email") && !shortText(me->get("email"), 200)) return false;
  auto* admins = d.get("adminIds");
  if (admins && !(admins->isArray() && admins->arrRef().empty())) return false;
  if (!isTimeNow(d.get("createdAt"), b.now)) return false;
  auto kind = getStr(d, "kind");
  if (kind != "list" && kind != "group") return false;
  if (!keysWithin(d, {"owner", "kind", "task", "cabinet", "cab", "core", "coreMeta", "rootId", "parent", "memberIds",
                      "members", "adminIds", "createdAt"}))
    return false;
  // A child's id must begin with the parent's id and "_", so parent P allows "P_x". The parent is
  // read from the after-state, which lets one batch create both. A top-level id is exactly 20
  // letters or digits, so without an underscore it can't pass for a child's.
  if (auto* parent = d.get("parent")) {
    if (!parent->isString() || parent->s.empty()) return false;
    if (sid.rfind(parent->s + "_", 0) != 0) return false;
    auto p = b.after("shares/" + parent->s);
    if (!p || getStr(p->data, "owner") != c.uid) return false;
  } else if (!alnumId(sid, 20, 20)) {
    return false;
  }
  return true;
}

// The parent share through which a child share hands out automatic membership.
bool isViaOf(const std::string& sid, const Val& shareBefore, const std::string& via) {
  // Either the recorded parent or the id prefix is enough to link a child to its parent. An empty
  // via names no parent and is turned away first.
  if (via.empty()) return false;
  return getStr(shareBefore, "parent") == via || sid.rfind(via + "_", 0) == 0;
}

// Works in three stages: refuse changes to fixed fields, check the shape of the after-state, then
// compute what changed and look for one numbered case that allows exactly that. A write that mixes
// changes from different cases is refused, even if each would pass alone.
bool shareUpdateOk(const Caller& c, const std::string& sid, const Doc& B, const Doc& A, const Batch& b) {
  const Val& bd = B.data;
  const Val& ad = A.data;
  static const std::set<std::string> dynamic = {"memberIds", "members", "adminIds", "owner", "cab", "coreMeta"};
  // The union of keys from both states, so a fixed field that is dropped or newly added is caught
  // as well as an altered one.
  std::set<std::string> keys;
  for (auto& [k, _] : bd.mapRef()) keys.insert(k);
  for (auto& [k, _] : ad.mapRef()) keys.insert(k);
  for (auto& k : keys) {
    if (dynamic.count(k)) continue;
    const Val* x = bd.get(k);
    const Val* y = ad.get(k);
    if (!x || !y || *x != *y) return false;  // kind, rootId, parent, task, ... never change
  }

  // Shape of the after-state.
  auto* aIdsV = ad.get("memberIds");
  if (!aIdsV || !aIdsV->isArray()) return false;
  // Together these tests tie memberIds and members one to one: the ids are unique strings, both
  // have the same size, and each id has a map entry. So no entry in members can lack its id, and
  // the later cases may dereference aMembers->get(u) for u in ma.
  Strs ma = strs(aIdsV);
  if (ma.size() != aIdsV->arrRef().size()) return false;
  if (std::set<std::string>(ma.begin(), ma.end()).size() != ma.size()) return false;
  if (int(ma.size()) > kShareMax) return false;
  auto* aMembers = ad.get("members");
  if (!aMembers || !aMembers->isMap() || aMembers->mapRef().size() != ma.size()) return false;
  for (auto& u : ma)
    if (!aMembers->get(u) || !aMembers->get(u)->isMap()) return false;
  std::string ownerB = getStr(bd, "owner"), ownerA = getStr(ad, "owner");
  // Holds for each case below: a share can't be left with an owner who isn't a member.
  if (!has(ma, ownerA)) return false;
  if (ad.get("adminIds") && !ad.get("adminIds")->isArray()) return false;

  Strs mb = strs(bd.get("memberIds"));
  const Val* bMembersP = bd.get("members");
  Val bMembers = bMembersP && bMembersP->isMap() ? *bMembersP : Val::map();
  Strs added = minus(ma, mb), removed = minus(mb, ma);
  Strs aB = strs(bd.get("adminIds")), aA = strs(ad.get("adminIds"));
  Strs adminsAdded = minus(aA, aB), adminsRemoved = minus(aB, aA);
  // Holds only members present on both sides; newcomers and leavers are in added and removed, so
  // the three lists never overlap.
  Strs changedMembers;
  for (auto& u : ma)
    if (has(mb, u) && bMembers.get(u) && *bMembers.get(u) != *aMembers->get(u)) changedMembers.push_back(u);
  for (auto& u : ma)
    if (has(mb, u) && !bMembers.get(u)) changedMembers.push_back(u);
  bool ownerChanged = ownerA != ownerB;
  auto fieldChanged = [&](const char* k) {
    const Val* x = bd.get(k);
    const Val* y = ad.get(k);
    if (!x && !y) return false;
    return !x || !y || *x != *y;
  };
  bool metaChanged = fieldChanged("cab") || fieldChanged("coreMeta");
  bool orderChanged = false;  // the surviving members keep their joining order
  {
    // Compares the survivors in both orders. From [a, b, c] to [a, c, d] both lists are [a, c],
    // which passes; [c, a, d] gives [c, a] and is refused.
    Strs keptB, keptA;
    for (auto& u : mb)
      if (has(ma, u)) keptB.push_back(u);
    for (auto& u : ma)
      if (has(mb, u)) keptA.push_back(u);
    orderChanged = keptA != keptB;
  }
  if (orderChanged) return false;
  bool callerIsOwner = c.uid == ownerB;
  // Being listed in adminIds isn't enough; the caller must also have been a member before the
  // write.
  bool callerIsAdmin = has(aB, c.uid) && has(mb, c.uid);
  // The new member's entry when exactly one was added, otherwise an empty value that fails the
  // isMap tests below. That value is static because the lambda returns a reference.
  const Val& entry = [&]() -> const Val& {
    static const Val none;
    if (added.size() == 1 && aMembers->get(added[0])) return *aMembers->get(added[0]);
    return none;
  }();

  // Each flag permits one kind of change, in order: members added, removed, altered, admins added,
  // admins removed, owner, then cab or coreMeta. A false flag demands that there be none. It
  // permits without requiring, so the cases also test that their change really happened.
  auto only = [&](bool add, bool rem, bool chg, bool adm, bool admRem, bool own, bool meta) {
    return (add || added.empty()) && (rem || removed.empty()) && (chg || changedMembers.empty()) &&
           (adm || adminsAdded.empty()) && (admRem || adminsRemoved.empty()) && (own || !ownerChanged) &&
           (meta || !metaChanged);
  };

  // 1. Join through an invitation, marked used in the same batch.
  if (only(true, false, false, false, false, false, false) && added.size() == 1 && added[0] == c.uid &&
      entry.isMap() && keysWithin(entry, {"role", "name", "email", "via"}) && entry.get("via")) {
    // The invitation must be open before the batch and used by this caller after it, so joining
    // and spending it succeed together and a second join finds usedBy set. Its role must be copied
    // exactly, and be edit or view. If it names an address, the caller's verified one must match.
    std::string token = getStr(entry, "via");
    auto invB = b.before("invites/" + token);
    auto invA = b.after("invites/" + token);
    if (invB && invA && getStr(invB->data, "shareId") == sid && field(invB, "usedBy").isNull() &&
        field(invB, "expiresAt").isTime() && field(invB, "expiresAt").i > b.now &&
        (field(invB, "email").isNull() || getStr(invB->data, "email") == verifiedEmail(c)) &&
        getStr(invA->data, "usedBy") == c.uid && isTimeNow(invA->data.get("usedAt"), b.now) &&
        !invA->data.get("declined") && getStr(entry, "role") == getStr(invB->data, "role") &&
        roleRank(getStr(entry, "role")) > 0 && roleRank(getStr(entry, "role")) < 3 &&
        (!entry.get("name") || shortText(entry.get("name"), 100)) &&
        (!entry.get("email") || getStr(entry, "email").empty() || getStr(entry, "email") == c.email))
      return true;
  }
  // 2. Automatic join into a child share through its parent.
  if (only(true, false, false, false, false, false, false) && added.size() == 1 && added[0] == c.uid &&
      entry.isMap() && keysWithin(entry, {"role", "name", "email", "auto"})) {
    // A parent role of view gives view; edit and owner both give edit, so owning the parent never
    // makes someone owner of the child. Reading the parent's after-state lets one batch join both.
    std::string via = getStr(entry, "auto");
    if (isViaOf(sid, bd, via)) {
      std::string parentRole = roleIn(b.after("shares/" + via), c.uid);
      std::string want = parentRole == "view" ? "view" : "edit";
      if (!parentRole.empty() && getStr(entry, "role") == want &&
          (!entry.get("name") || shortText(entry.get("name"), 100)) &&
          (!entry.get("email") || getStr(entry, "email").empty() || getStr(entry, "email") == c.email))
        return true;
    }
  }
  // 3. The owner adds members of the parent share automatically.
  if (callerIsOwner && !added.empty() && only(true, false, false, false, false, false, false)) {
    bool ok = true;
    for (auto& u : added) {
      auto& e = *aMembers->get(u);
      std::string via = getStr(e, "auto");
      std::string role = getStr(e, "role");
      auto viaShare = b.after("shares/" + via);
      // The parent of a child share, or a folder share of the same owner holding this list.
      bool viaOk = isViaOf(sid, bd, via) || (viaShare && via != sid && getStr(viaShare->data, "owner") == c.uid);
      if (!keysWithin(e, {"role", "name", "email", "auto"}) || !viaOk || (role != "edit" && role != "view")) {
        ok = false;
        break;
      }
      // Nobody gets more here than in the share they come through: edit (2) for someone with view
      // (1) there is refused. A missing share or a non-member gives an empty role and fails as
      // well.
      std::string theirs = roleIn(viaShare, u);
      if (theirs.empty() || roleRank(role) > roleRank(theirs)) {
        ok = false;
        break;
      }
    }
    if (ok) return true;
  }
  // 4. The owner changes roles.
  if (callerIsOwner && !changedMembers.empty() && only(false, false, true, false, false, false, false)) {
    bool ok = true;
    for (auto& u : changedMembers) {
      // Removes the role from copies of both entries and compares the rest, so nothing else can
      // change along with it. The owner's own entry is excluded; ownership moves only through case
      // 8.
      Val x = *bMembers.get(u), y = *aMembers->get(u);
      std::string role = getStr(y, "role");
      x.mapMut().erase("role");
      y.mapMut().erase("role");
      if (u == ownerB || x != y || (role != "edit" && role != "view")) ok = false;
    }
    if (ok) return true;
  }
  // 5. Admins are made by the owner, or by an admin.
  if (!adminsAdded.empty() && only(false, false, false, true, false, false, false) && (callerIsOwner || callerIsAdmin)) {
    bool ok = true;
    // An admin must be a member in the after-state.
    for (auto& u : adminsAdded)
      if (!has(ma, u)) ok = false;
    if (ok) return true;
  }
  // 6. Removing members (never the owner; an admin removes only non-admins).
  if (!removed.empty() && only(false, true, false, false, true, false, false) && !has(removed, c.uid)) {
    bool ok = callerIsOwner || callerIsAdmin;
    for (auto& u : removed)
      if (u == ownerB || (!callerIsOwner && has(aB, u))) ok = false;
    // Admin rights may vanish here only together with the membership, so this case can't demote an
    // admin who stays.
    for (auto& u : adminsRemoved)
      if (!has(removed, u)) ok = false;
    if (ok) return true;
  }
  // 7. Leaving.
  if (removed.size() == 1 && removed[0] == c.uid && c.uid != ownerB &&
      only(false, true, false, false, true, false, false)) {
    // The leaver's own admin id may go along, but nobody else's. An owner can't leave this way and
    // has to hand over first.
    if (adminsRemoved.empty() || (adminsRemoved.size() == 1 && adminsRemoved[0] == c.uid)) return true;
  }
  // 8. The owner hands the share over and leaves.
  if (callerIsOwner && ownerChanged && has(mb, ownerA) && removed.size() == 1 && removed[0] == c.uid &&
      only(false, true, true, false, true, true, false)) {
    // For example, [o, m] becomes [m], owner changes from o to m, and m's role becomes owner. The
    // successor must already be a member, and its role is the only thing in its entry that may
    // change. Admin ids may be dropped for these two people only.
    bool ok = changedMembers.size() == 1 && changedMembers[0] == ownerA;
    for (auto& u : adminsRemoved)
      if (u != c.uid && u != ownerA) ok = false;
    if (ok) {
      Val x = *bMembers.get(ownerA), y = *aMembers->get(ownerA);
      ok = getStr(y, "role") == "owner";
      x.mapMut().erase("role");
      y.mapMut().erase("role");
      if (ok && x == y) return true;
    }
  }
  // 9. A member renames itself.
  if (changedMembers.size() == 1 && changedMembers[0] == c.uid && only(false, false, true, false, false, false, false)) {
    // The new name must be present and short; with it taken out, both entries must match, so a
    // member can't raise its own role while renaming.
    Val x = *bMembers.get(c.uid), y = *aMembers->get(c.uid);
    bool ok = shortText(y.get("name"), 100);
    x.mapMut().erase("name");
    y.mapMut().erase("name");
    if (ok && x == y) return true;
  }
  // 10. The owner updates drawer or core metadata.
  if (callerIsOwner && metaChanged && only(false, false, false, false, false, false, true)) return true;
  return false;
}

// ---- invitations ----

bool inviteCreateOk(const Caller& c, const std::string& token, const Val& d, const Batch& b) {
  if (!alnumId(token, 20, 64)) return false;
  if (!keysWithin(d, {"shareId", "owner", "ownerName", "kind", "title", "role", "createdAt", "expiresAt", "usedBy",
                      "usedAt", "declined", "email"}))
    return false;
  if (getStr(d, "owner") != c.uid) return false;
  std::string sid = getStr(d, "shareId");
  if (sid.empty()) return false;
  // Reads the share as it will be after the batch, so a share and its first invitation can be
  // created together.
  std::string myRole = roleIn(b.after("shares/" + sid), c.uid);
  if (myRole.empty()) return false;
  std::string role = getStr(d, "role");
  if (role != "edit" && role != "view") return false;
  // A viewer can pass on only view, while an editor or the owner may offer either role.
  if (myRole == "view" && role != "view") return false;
  static const std::set<std::string> kinds = {"list", "group", "task", "event", "cabinet", "core"};
  if (!kinds.count(getStr(d, "kind"))) return false;
  if (d.get("title") && !shortText(d.get("title"), 800)) return false;  // 200 UTF-16 units
  if (d.get("ownerName") && !shortText(d.get("ownerName"), 400)) return false;
  if (!isTimeNow(d.get("createdAt"), b.now)) return false;
  auto* exp = d.get("expiresAt");
  // The expiry must lie after now and at most kInviteMaxMs ahead, with that last moment included.
  if (!exp || !exp->isTime() || exp->i <= b.now || exp->i > b.now + kInviteMaxMs) return false;
  // The used fields may be present as null, but an invitation can't start out used or declined.
  if (d.get("usedBy") && !d.get("usedBy")->isNull()) return false;
  if (d.get("usedAt") && !d.get("usedAt")->isNull()) return false;
  if (d.get("declined")) return false;
  if (d.get("email") && !(d.get("email")->isString() && validEmail(d.get("email")->s))) return false;
  return true;
}

// Covers both taking up and declining, each by someone other than the inviter, once and before
// expiry. Declining fills usedBy and usedAt too, so it spends the invitation, and case 1 of
// shareUpdateOk refuses a declined one.
bool inviteUpdateOk(const Caller& c, const Doc& B, const Doc& A, const Batch& b) {
  const Val& bd = B.data;
  const Val& ad = A.data;
  if (getStr(bd, "owner") == c.uid) return false;
  if (bd.get("usedBy") && !bd.get("usedBy")->isNull()) return false;
  auto* exp = bd.get("expiresAt");
  if (!exp || !exp->isTime() || exp->i <= b.now) return false;
  if (bd.get("email") && getStr(bd, "email") != verifiedEmail(c)) return false;
  if (getStr(ad, "usedBy") != c.uid || !isTimeNow(ad.get("usedAt"), b.now)) return false;
  if (ad.get("declined") && !(ad.get("declined")->kind == Kind::Bool && ad.get("declined")->b)) return false;
  // With the three answer fields taken out, both states must be equal, so the role, share or
  // expiry can't be altered while answering.
  Val x = bd, y = ad;
  for (auto* k : {"usedBy", "usedAt", "declined"}) {
    x.mapMut().erase(k);
    y.mapMut().erase(k);
  }
  return x == y;
}

// ---- file offers ----

bool offerMine(const Caller& c, const Val& d) {
  // Three ways to be a party: the sender, the addressee by verified address, or the recipient
  // recorded on acceptance. The empty tests keep a caller without a verified address or uid from
  // matching a blank field.
  if (getStr(d, "from") == c.uid) return true;
  if (!verifiedEmail(c).empty() && getStr(d, "email") == verifiedEmail(c)) return true;
  return getStr(d, "to") == c.uid && !c.uid.empty();
}

// Acceptance works once, since got must still be null, and only before expiry. It must remove
// expiresAt and set to and got; other fields have to stay as they were.
bool offerAcceptOk(const Caller& c, const Doc& B, const Doc& A, const Batch& b) {
  const Val& bd = B.data;
  const Val& ad = A.data;
  if (verifiedEmail(c).empty() || getStr(bd, "email") != verifiedEmail(c)) return false;
  if (!field(B, "got").isNull()) return false;
  auto* exp = bd.get("expiresAt");
  if (!exp || !exp->isTime() || exp->i <= b.now) return false;
  if (getStr(ad, "to") != c.uid || !isTimeNow(ad.get("got"), b.now) || ad.get("expiresAt")) return false;
  Val x = bd, y = ad;
  for (auto* k : {"to", "got", "expiresAt"}) {
    x.mapMut().erase(k);
    y.mapMut().erase(k);
  }
  return x == y;
}

}  // namespace

// An empty before means creation and an empty after means deletion; each branch tells its
// operations apart by these two.
bool canWrite(const Caller& c, const std::string& path, const std::optional<Doc>& before,
              const std::optional<Doc>& after, const Batch& b) {
  if (c.uid.empty()) return false;
  auto s = splitPath(path);
  // users/{uid}...
  if (s[0] == "users") {
    if (s[1] != c.uid) return false;
    // The user document itself can't be deleted by a client, unlike the items below it.
    if (s.size() == 2) return after.has_value() && userDocOk(before, after->data, b.now);
    if (s.size() == 4 && (s[2] == "items" || s[2] == "fitems"))
      return !after || itemDocOk(c, after->data, b.now);
    if (s.size() == 4 && s[2] == "meta" && (s[3] == "deletes" || s[3] == "fdeletes"))
      return !after || deletesDocOk(before, after->data, b.now);
    return false;
  }
  if (s[0] == "shares") {
    const std::string& sid = s[1];
    if (s.size() == 2) {
      if (!before && after) return shareCreateOk(c, sid, after->data, b);
      if (before && !after) return getStr(before->data, "owner") == c.uid;
      if (before && after) return shareUpdateOk(c, sid, *before, *after, b);
      return false;
    }
    bool items = s.size() == 4 && s[2] == "items";
    bool marks = s.size() == 4 && s[2] == "meta" && s[3] == "deletes";
    if (!items && !marks) return false;
    // The after-state comes first, so items can be written in the batch that creates their share,
    // and someone who loses edit rights in it can't write. If the batch deletes the share, the
    // before-state still supplies the role needed to delete its items.
    auto share = b.after("shares/" + sid);
    if (!share) share = b.before("shares/" + sid);
    std::string role = roleIn(share, c.uid);
    if (role != "owner" && role != "edit") return false;
    if (!after) return true;
    return items ? itemDocOk(c, after->data, b.now) : deletesDocOk(before, after->data, b.now);
  }
  if (s[0] == "invites" && s.size() == 2) {
    if (!before && after) return inviteCreateOk(c, s[1], after->data, b);
    if (before && after) return inviteUpdateOk(c, *before, *after, b);
    if (before && !after) {
      // Besides its author, the owner of the share may withdraw an invitation. The share is read
      // from before the batch, so this also works when the batch deletes it.
      if (getStr(before->data, "owner") == c.uid) return true;
      std::string sid = getStr(before->data, "shareId");
      auto share = b.before("shares/" + sid);
      return share && getStr(share->data, "owner") == c.uid;
    }
    return false;
  }
  if (s[0] == "fshares" && s.size() == 2) {
    if (before && after) return offerAcceptOk(c, *before, *after, b);
    if (before && !after) return offerMine(c, before->data);
    return false;  // offers are written by the shareFile function only
  }
  return false;
}

bool canRead(const Caller& c, const std::string& path, const std::optional<Doc>& doc, DocStore& store) {
  if (c.uid.empty()) return false;
  auto s = splitPath(path);
  if (s[0] == "users") {
    if (s[1] != c.uid) return false;
    if (s.size() == 2) return true;
    if (s.size() == 4 && (s[2] == "items" || s[2] == "fitems" || s[2] == "meta")) return true;
    return false;
  }
  if (s[0] == "shares") {
    // A share that doesn't exist can be read as missing by a signed-in caller; an existing one
    // needs the caller in memberIds.
    if (s.size() == 2) return !doc || has(strs(doc->data.get("memberIds")), c.uid);
    // The passed doc is the item, which says nothing about membership, so the share is fetched
    // from the store.
    if (s.size() == 4 && (s[2] == "items" || (s[2] == "meta" && s[3] == "deletes")))
      return !roleIn(store.get("shares/" + s[1]), c.uid).empty();
    return false;
  }
  if (s[0] == "invites" && s.size() == 2) return true;  // the token is the capability
  if (s[0] == "fshares" && s.size() == 2) return !doc || offerMine(c, doc->data);
  return false;
}

bool canQuery(const Caller& c, const Query& q, DocStore& store) {
  if (c.uid.empty()) return false;
  auto s = splitPath(q.parent);
  // Looks for an equality filter on a top-level field with exactly this string value.
  auto eq = [&](const char* f, const std::string& v) {
    for (auto& w : q.where)
      if (w.op == "==" && w.field.size() == 1 && w.field[0] == f && w.value.isString() && w.value.s == v) return true;
    return false;
  };
  // Collection paths have an odd number of parts, such as users/U/items with three, while the
  // document paths above have two or four.
  if (s.size() == 3 && s[0] == "users") return s[1] == c.uid && (s[2] == "items" || s[2] == "fitems" || s[2] == "meta");
  if (s.size() == 3 && s[0] == "shares")
    return (s[2] == "items" || s[2] == "meta") && !roleIn(store.get("shares/" + s[1]), c.uid).empty();
  // Results aren't inspected here, so the query itself must be limited to the caller's own
  // documents. A query without the memberIds filter is refused even if each match would be
  // readable.
  if (s.size() == 1 && s[0] == "shares") {
    for (auto& w : q.where)
      if (w.op == "array-contains" && w.field.size() == 1 && w.field[0] == "memberIds" && w.value.isString() &&
          w.value.s == c.uid)
        return true;
    return false;
  }
  // The address filter counts only for a verified address; the test for "" stops an unverified
  // caller from asking for documents with an empty email.
  if (s.size() == 1 && s[0] == "invites")
    return eq("owner", c.uid) || (!verifiedEmail(c).empty() && eq("email", verifiedEmail(c)));
  if (s.size() == 1 && s[0] == "fshares")
    return eq("from", c.uid) || (!verifiedEmail(c).empty() && eq("email", verifiedEmail(c))) || eq("to", c.uid);
  return false;
}

}  // namespace ts
