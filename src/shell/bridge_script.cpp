/*
 * Holds the script that gives the page its way to the host, and fills in the two values that
 * differ per launch or settings. In the script, invoke sends JSON arguments and invokeRaw sends
 * bytes; both end in send, which parses the reply as JSON, turns an empty one into null and throws
 * the parsed value when the status is not a success. In the other direction, the host calls __emit
 * with an event name and JSON text, and the handlers added through listen receive the parsed
 * payload.
 */
#include "shell.hpp"

namespace tl::shell {

namespace {

// The page reaches the host only through window.__TALLORA__. The key stays in
// this closure; it is never a property the page can read. The script refuses
// to run anywhere but our own origin's top frame.
const char kBridge[] = R"js(
(() => {
  // blob: documents share our origin but are generated content: no bridge there.
  if (window.top !== window || location.protocol !== 'app:' || location.origin !== 'app://localhost') return;
  const KEY = __KEY__;
  // The cloud back end this host's settings (and content policy) allow.
  const CLOUD = __CLOUD__;
  const IPC = 'ipc://localhost/';
  const listeners = new Map();
  // The web view copies one large body between its processes more slowly
  // than several smaller ones at once: above this size a raw body goes as
  // parts of at least PART_MIN bytes, at most MAX_PARTS of them.
  const SPLIT_ABOVE = 2 * 1024 * 1024;
  const PART_MIN = 1024 * 1024;
  const MAX_PARTS = 8;
  async function send(cmd, body, headers) {
    const h = Object.assign({}, headers, { 'x-invoke-key': KEY });
    const r = await fetch(IPC + encodeURIComponent(cmd), { method: 'POST', headers: h, body });
    const text = await r.text();
    const value = text ? JSON.parse(text) : null;
    if (!r.ok) throw value;
    // 202: a part was taken; another part's request carries the answer.
    return { partial: r.status === 202, value };
  }
  async function post(cmd, body, headers) {
    return (await send(cmd, body, headers)).value;
  }
  function uploadId() {
    const b = new Uint8Array(16);
    crypto.getRandomValues(b);
    return Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('');
  }
  async function postParts(cmd, bytes, headers) {
    const total = bytes.byteLength;
    const count = Math.min(MAX_PARTS, Math.ceil(total / PART_MIN));
    const step = Math.ceil(total / count);
    const id = uploadId();
    const sends = [];
    for (let k = 0; k < count; k++) {
      const part = bytes.subarray(k * step, Math.min(total, (k + 1) * step));
      sends.push(send(cmd, part, Object.assign({}, headers, {
        'x-body-length': String(part.byteLength), 'x-upload-id': id, 'x-upload-part': String(k),
        'x-upload-count': String(count), 'x-upload-length': String(total),
      })));
    }
    // The first part to fail fails the command with its error.
    const answers = await Promise.all(sends);
    const whole = answers.find((a) => !a.partial);
    if (!whole) throw 'the host did not answer the request of command `' + cmd + '`';
    return whole.value;
  }
  async function invoke(cmd, args) {
    return post(cmd, JSON.stringify(args === undefined ? {} : args), { 'content-type': 'application/json' });
  }
  async function invokeRaw(cmd, bytes, headers) {
    // A Blob body is turned into bytes first: the web view cannot hand a Blob to the host.
    if (typeof Blob !== 'undefined' && bytes instanceof Blob) bytes = new Uint8Array(await bytes.arrayBuffer());
    else if (bytes instanceof ArrayBuffer) bytes = new Uint8Array(bytes);
    else if (ArrayBuffer.isView(bytes) && !(bytes instanceof Uint8Array))
      bytes = new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    // The host never sees a Content-Length; the stated length lets it read the body into one buffer.
    const sent = Object.assign({ 'content-type': 'application/octet-stream' }, headers || {});
    sent['x-body-length'] = String(bytes.byteLength);
    if (bytes.byteLength > SPLIT_ABOVE) return postParts(cmd, bytes, sent);
    return post(cmd, bytes, sent);
  }
  function listen(event, handler) {
    let set = listeners.get(event);
    if (!set) listeners.set(event, (set = new Set()));
    const entry = { handler };
    set.add(entry);
    return () => { set.delete(entry); };
  }
  function emit(event, payloadJson) {
    const set = listeners.get(event);
    if (!set) return;
    let payload;
    try { payload = JSON.parse(payloadJson); } catch (e) { return; }
    for (const entry of Array.from(set)) {
      try { entry.handler({ event, payload }); } catch (e) { console.error(e); }
    }
  }
  Object.defineProperty(window, '__TALLORA__', {
    value: Object.freeze({ invoke, invokeRaw, listen, cloudServer: CLOUD, __emit: emit }),
    enumerable: false, configurable: false, writable: false,
  });
})();
)js";

}  // namespace

// Works on a fresh copy of kBridge, so each call starts with both placeholders in place. A raw
// body of exactly 2 MiB still goes out whole; one of 20 MiB gives min(8, 20) = 8 parts of 2.5 MiB
// each, all sent at once under one upload id. The part whose reply is not 202 supplies the result.
std::string bridge_script(const std::string& invoke_key, const std::string& cloud_server) {
    std::string s(kBridge);
    // The Z85 alphabet has no quote or backslash; quoting still goes through JSON.
    auto pos = s.find("__KEY__");
    // The 7 is the length of __KEY__ and must change with it. The placeholder stands without
    // quotes in the script, so the replacement has to bring its own: the key abc becomes const KEY
    // = "abc".
    s.replace(pos, 7, json_quote(invoke_key));
    // The key is already in the text when this search runs. That does no harm, as Z85 has no
    // underscore and a key can therefore not contain this placeholder. The server text goes in
    // last and is not searched again.
    pos = s.find("__CLOUD__");
    // Both placeholders must stay in kBridge: when find returns npos, replace throws
    // std::out_of_range.
    s.replace(pos, 9, json_quote(cloud_server));
    return s;
}

}  // namespace tl::shell
