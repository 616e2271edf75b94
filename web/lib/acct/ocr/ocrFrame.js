// The OCR page's own script. It runs inside a sandboxed frame with no network: the parent hands
// over the engine, the trained data and each image as bytes, and gets lines of words back.
// The fake base address and the worker code are filled in when the page is built.
(function () {
  'use strict';
  var FAKE = __FAKE__;
  var WORKER_CODE = __WORKER_CODE__;
  var MAX_PX = 4200000;
  var PROGRESS_MS = 1500;
  var SIMD_MODULE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

  var slots = Object.create(null);
  var urls = Object.create(null);
  var worker = null;
  var workerKey = '';
  var busy = false;
  var lastProgress = 0;

  function post(msg) {
    parent.postMessage({ tloOut: msg }, '*');
  }

  function capabilities() {
    var c = { wasm: typeof WebAssembly === 'object', worker: typeof Worker === 'function', blob: typeof Blob === 'function' && typeof URL === 'function' && typeof URL.createObjectURL === 'function', canvas: false, ds: typeof DecompressionStream === 'function', simd: false, lib: typeof Tesseract === 'object' && typeof Tesseract.createWorker === 'function' };
    try {
      c.canvas = !!document.createElement('canvas').getContext('2d');
    } catch (e) {}
    try {
      c.simd = c.wasm && WebAssembly.validate(SIMD_MODULE) && !!new WebAssembly.Module(SIMD_MODULE);
    } catch (e) {
      c.simd = false;
    }
    c.ok = c.wasm && c.worker && c.blob && c.canvas && c.simd && c.lib;
    return c;
  }
  var caps = capabilities();

  function put(name, buf) {
    if (urls[name]) {
      URL.revokeObjectURL(urls[name]);
      delete urls[name];
    }
    if (name === 'core' || name.indexOf('lang:') === 0) {
      // A new engine or language means a new worker.
      endWorker();
    }
    slots[name] = buf instanceof ArrayBuffer ? new Uint8Array(buf) : new Uint8Array(buf || 0);
    post({ type: 'put', name: name });
  }

  function fail(code) {
    var e = new Error(code);
    e.code = code;
    return e;
  }

  function gunzip(bytes) {
    if (typeof DecompressionStream !== 'function') return Promise.reject(fail('ds'));
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  function urlOf(name, bytes, type) {
    if (!urls[name]) {
      urls[name] = URL.createObjectURL(new Blob([bytes], { type: type }));
      delete slots[name];
    }
    return urls[name];
  }

  function coreUrl() {
    if (urls.core) return Promise.resolve(urls.core);
    var bytes = slots.core;
    if (!bytes) return Promise.reject(fail('nocore'));
    var gz = bytes.length > 2 && bytes[0] === 0x1f && bytes[1] === 0x8b;
    return (gz ? gunzip(bytes) : Promise.resolve(bytes)).then(function (b) { return urlOf('core', b, 'text/javascript'); });
  }

  function wrapperUrl(map) {
    var workerUrl = urls.workerCode || (urls.workerCode = URL.createObjectURL(new Blob([WORKER_CODE], { type: 'text/javascript' })));
    var src =
      '"use strict";var MAP=' + JSON.stringify(map) + ';var realFetch=self.fetch.bind(self);var realImport=self.importScripts.bind(self);' +
      'function mapped(u){u=String(u&&u.url||u);if(u.indexOf("blob:")===0)return u;return Object.prototype.hasOwnProperty.call(MAP,u)?MAP[u]:null;}' +
      'self.fetch=function(u,o){var m=mapped(u);if(!m)return Promise.reject(new Error("offline"));return realFetch(m,o);};' +
      'self.importScripts=function(){var a=[];for(var i=0;i<arguments.length;i++){var m=mapped(arguments[i]);if(!m)throw new Error("offline");a.push(m);}return realImport.apply(self,a);};' +
      'self.XMLHttpRequest=function(){throw new Error("offline");};' +
      'realImport(' + JSON.stringify(workerUrl) + ');';
    if (urls.wrapper) URL.revokeObjectURL(urls.wrapper);
    urls.wrapper = URL.createObjectURL(new Blob([src], { type: 'text/javascript' }));
    return urls.wrapper;
  }

  function endWorker() {
    var w = worker;
    worker = null;
    workerKey = '';
    if (w) w.then(function (x) { return x.terminate(); }).catch(function () {});
  }

  function ensureWorker(langs) {
    var key = langs.join('+');
    if (worker && workerKey === key) return worker;
    endWorker();
    var made = coreUrl().then(function (core) {
      var map = {};
      map[FAKE + 'core.js'] = core;
      for (var i = 0; i < langs.length; i++) {
        var name = 'lang:' + langs[i];
        if (!urls[name] && !slots[name]) throw fail('nolang:' + langs[i]);
        map[FAKE + 'lang/' + langs[i] + '.traineddata.gz'] = urlOf(name, slots[name], 'application/octet-stream');
      }
      return Tesseract.createWorker(langs, 1, {
        workerPath: wrapperUrl(map),
        workerBlobURL: false,
        corePath: FAKE + 'core.js',
        langPath: FAKE + 'lang',
        gzip: true,
        cacheMethod: 'none',
        logger: function () {
          var now = Date.now();
          if (now - lastProgress >= PROGRESS_MS) {
            lastProgress = now;
            post({ type: 'progress' });
          }
        },
        errorHandler: function () {},
      });
    });
    worker = made;
    workerKey = key;
    made.catch(function () {
      if (worker === made) endWorker();
    });
    return made;
  }

  function decode(bytes) {
    var blob = new Blob([bytes]);
    var viaElement = function () {
      return new Promise(function (resolve, reject) {
        var url = URL.createObjectURL(blob);
        var img = new Image();
        img.onload = function () {
          URL.revokeObjectURL(url);
          resolve(img);
        };
        img.onerror = function () {
          URL.revokeObjectURL(url);
          reject(fail('image'));
        };
        img.src = url;
      });
    };
    var p = typeof createImageBitmap === 'function' ? createImageBitmap(blob).catch(viaElement) : viaElement();
    return p.then(function (img) {
      var w = img.naturalWidth || img.width;
      var h = img.naturalHeight || img.height;
      if (!w || !h) throw fail('image');
      return { img: img, w: w, h: h };
    }, function () {
      throw fail('image');
    });
  }

  function scaleOf(w, h, maxSide) {
    var side = Number(maxSide) > 0 ? Number(maxSide) : 2000;
    side = Math.max(200, Math.min(4000, side));
    var k = Math.min(1, side / Math.max(w, h), Math.sqrt(MAX_PX / (w * h)));
    return { W: Math.max(1, Math.round(w * k)), H: Math.max(1, Math.round(h * k)) };
  }

  function pack(data) {
    var out = [];
    var blocks = (data && data.blocks) || [];
    for (var b = 0; b < blocks.length; b++) {
      var paras = blocks[b].paragraphs || [];
      for (var p = 0; p < paras.length; p++) {
        var lines = paras[p].lines || [];
        for (var l = 0; l < lines.length; l++) {
          var line = lines[l];
          var lb = line.bbox;
          if (!lb) continue;
          var words = [];
          var ws = line.words || [];
          for (var i = 0; i < ws.length; i++) {
            var w = ws[i];
            if (!w || !w.text || !w.bbox) continue;
            words.push([w.text, w.bbox.x0, w.bbox.y0, w.bbox.x1, w.bbox.y1, Math.round(w.confidence || 0)]);
          }
          if (words.length) out.push([lb.x0, lb.y0, lb.x1, lb.y1, words]);
        }
      }
    }
    return out;
  }

  function run(id, langsText, maxSide) {
    if (busy) return post({ type: 'error', id: id, code: 'busy' });
    if (!caps.ok) return post({ type: 'error', id: id, code: 'caps', msg: 'capabilities', fatal: true, caps: caps });
    var img = slots.img;
    delete slots.img;
    if (!img) return post({ type: 'error', id: id, code: 'noimg' });
    busy = true;
    var langs = String(langsText || 'eng').split('+').filter(function (x) { return !!x; });
    if (!langs.length) langs = ['eng'];
    var canvas = null;
    decode(img)
      .then(function (d) {
        var size = scaleOf(d.w, d.h, maxSide);
        canvas = document.createElement('canvas');
        canvas.width = size.W;
        canvas.height = size.H;
        var g = canvas.getContext('2d');
        g.fillStyle = '#fff';
        g.fillRect(0, 0, size.W, size.H);
        g.imageSmoothingEnabled = true;
        g.imageSmoothingQuality = 'high';
        g.drawImage(d.img, 0, 0, size.W, size.H);
        if (d.img.close) d.img.close();
        return ensureWorker(langs).then(function (w) {
          return w.recognize(canvas, {}, { blocks: true, text: false });
        }).then(function (res) {
          post({ type: 'result', id: id, W: size.W, H: size.H, lines: pack(res && res.data) });
        });
      })
      .catch(function (e) {
        var msg = String((e && (e.code || e.message)) || e || 'ocr');
        var code = msg === 'image' ? 'image' : msg === 'nocore' || msg === 'ds' || msg.indexOf('nolang:') === 0 ? msg : 'ocr';
        if (code === 'ocr') endWorker();
        post({ type: 'error', id: id, code: code, msg: String((e && e.message) || msg).slice(0, 200), fatal: code === 'ds' || code === 'nocore' });
      })
      .then(function () {
        busy = false;
        if (canvas) {
          canvas.width = 0;
          canvas.height = 0;
        }
      });
  }

  function stop() {
    endWorker();
    post({ type: 'stopped' });
  }

  window.addEventListener('message', function (e) {
    if (e.source !== parent || window === parent) return;
    var m = e.data;
    if (!m || typeof m !== 'object' || typeof m.tlo !== 'string') return;
    if (m.tlo === 'put' && typeof m.name === 'string') put(m.name, m.buf);
    else if (m.tlo === 'run') run(m.id, m.langs, m.maxSide);
    else if (m.tlo === 'stop') stop();
  });

  // For hosts that inject script instead of posting messages.
  var chunks = null;
  var chunkName = '';
  window.TLO = {
    begin: function (name) { chunkName = String(name); chunks = []; },
    chunk: function (b64) { if (chunks) chunks.push(String(b64)); },
    end: function () {
      if (!chunks) return;
      var bin = atob(chunks.join(''));
      var bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
      chunks = null;
      put(chunkName, bytes.buffer);
    },
    run: run,
    stop: stop,
  };

  post({ type: 'ready', caps: caps });
})();
