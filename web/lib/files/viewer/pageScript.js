// The document viewer's own script, run inside its sandboxed frame. It reads
// the renderer, its worker and their data from window.__TL_DATA (put there by
// the page build), talks to the window holding the frame by messages only and
// never touches the network.
(function () {
  'use strict';
  var DATA = window.__TL_DATA || {};
  var PAD = 12, MIN_S = 0.5, MAX_S = 6, FIT_MAX = 900, CANVAS_MAX = 5000000, DPR_MAX = 3, RENDER_MAX = 2;
  var RENDER_WAIT = 140, COUNTER_MS = 1400, FALLBACK_WAIT = 4000, DETAIL_MAX = 200, HEAD = 1024;
  var vp = document.getElementById('vp');
  var stage = document.getElementById('stage');
  var pgn = document.getElementById('pgn');
  var lib = null, workerUrl = null, inPageWorker = false;
  var doc = null, pages = [], scale = 1, fit = 1, quiet = false, kind = '', widest = 1;
  var renderTimer = 0, rendering = 0, observer = null, counterTimer = 0, scrollQueued = false, lastWidth = 0;

  function post(msg) {
    try {
      window.parent.postMessage({ tlvOut: msg }, '*');
    } catch (e) {
      /* nothing to tell */
    }
  }
  function bridge(msg) {
    // Hosts that inject script read each message as JSON text.
    try {
      if (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tlv) window.webkit.messageHandlers.tlv.postMessage(JSON.stringify(msg));
    } catch (e) {
      /* no bridge */
    }
  }
  function send(msg) {
    post(msg);
    bridge(msg);
  }
  function detail(e) {
    var t = e && (e.message || e.name) ? String(e.message || e.name) : String(e);
    return t.slice(0, DETAIL_MAX);
  }
  function blobUrl(text, type) {
    return URL.createObjectURL(new Blob([text], { type: type || 'text/javascript' }));
  }
  function b64bytes(b64) {
    var s = atob(b64), out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
    return out;
  }

  // Embedded CMaps and standard fonts, served by name to the renderer.
  function DataFactory() {}
  DataFactory.prototype.fetch = function (req) {
    var table = req.kind === 'cMapUrl' ? DATA.cmaps : req.kind === 'standardFontDataUrl' ? DATA.fonts : null;
    var b64 = table && table[req.filename];
    if (!b64) return Promise.reject(new Error('no embedded data ' + req.filename));
    return Promise.resolve(b64bytes(b64));
  };

  function hasMark(bytes) {
    var last = Math.min(bytes.length, HEAD) - 5;
    for (var i = 0; i <= last; i++) {
      if (bytes[i] === 0x25 && bytes[i + 1] === 0x50 && bytes[i + 2] === 0x44 && bytes[i + 3] === 0x46 && bytes[i + 4] === 0x2d) return true;
    }
    return false;
  }

  function codeOf(e) {
    var t = String((e && (e.name + ' ' + e.message)) || e);
    if (/password/i.test(t)) return 'password';
    if (/InvalidPDF|Invalid PDF|No PDF header/i.test(t)) return 'notPdf';
    return 'broken';
  }

  function runWorkerHere() {
    // A worker that cannot start: the same code runs in this page instead.
    if (inPageWorker) return Promise.resolve();
    inPageWorker = true;
    return Promise.race([
      import(workerUrl).then(function (m) {
        globalThis.pdfjsWorker = m;
      }),
      new Promise(function (_, reject) {
        setTimeout(function () {
          reject(new Error('worker code did not run'));
        }, FALLBACK_WAIT);
      }),
    ]);
  }

  function loadDoc(bytes) {
    var opts = {
      data: bytes.slice(),
      isEvalSupported: false,
      useSystemFonts: true,
      disableRange: true,
      disableStream: true,
      disableAutoFetch: true,
      useWasm: false,
      useWorkerFetch: false,
      cMapUrl: 'tl:cmaps/',
      cMapPacked: true,
      standardFontDataUrl: 'tl:fonts/',
      BinaryDataFactory: DataFactory,
      enableXfa: false,
    };
    // Without a password handler a protected document fails with a PasswordException.
    return lib.getDocument(opts).promise;
  }

  function clearDoc() {
    if (observer) observer.disconnect();
    observer = null;
    if (doc) doc.destroy();
    doc = null;
    pages = [];
    stage.textContent = '';
  }

  function openPdf(bytes) {
    if (!lib) return send({ type: 'error', code: 'libs', detail: 'no renderer' });
    loadDoc(bytes)
      .then(null, function (e) {
        if (!/worker/i.test(String(e && (e.message || e)))) throw e;
        return runWorkerHere().then(function () {
          return loadDoc(bytes);
        });
      })
      .then(function (d) {
        doc = d;
        var all = [];
        for (var i = 1; i <= d.numPages; i++) all.push(d.getPage(i));
        return Promise.all(all);
      })
      .then(function (list) {
        pages = list.map(function (p, i) {
          var v = p.getViewport({ scale: 1 });
          var box = document.createElement('div');
          box.className = 'pg';
          box.setAttribute('data-n', String(i + 1));
          stage.appendChild(box);
          return { n: i + 1, w: v.width, h: v.height, page: p, box: box, canvas: null, rs: 0, busy: false, near: false };
        });
        widest = Math.max.apply(null, pages.map(function (p) { return p.w; }).concat([1]));
        observe();
        layout();
        send({ type: 'loaded', pages: pages.length });
        showCounter();
      })
      .then(null, function (e) {
        clearDoc();
        send({ type: 'error', code: codeOf(e), detail: detail(e) });
      });
  }

  function open(k, buf) {
    try {
      clearDoc();
      kind = String(k || '');
      scale = 1;
      vp.scrollTo(0, 0);
      var bytes = new Uint8Array(buf || new ArrayBuffer(0));
      if (kind === 'pdf' && hasMark(bytes)) openPdf(bytes);
      else send({ type: 'error', code: 'notPdf', detail: '' });
    } catch (e) {
      send({ type: 'error', code: 'broken', detail: detail(e) });
    }
  }

  function observe() {
    if (typeof IntersectionObserver === 'undefined') {
      pages.forEach(function (p) { p.near = true; });
      return;
    }
    observer = new IntersectionObserver(
      function (entries) {
        entries.forEach(function (en) {
          var p = pages[Number(en.target.getAttribute('data-n')) - 1];
          if (!p) return;
          p.near = en.isIntersecting;
          if (!p.near && !p.busy && p.canvas) release(p);
        });
        schedule();
      },
      { root: vp, rootMargin: '120% 60% 120% 60%' },
    );
    pages.forEach(function (p) { observer.observe(p.box); });
  }

  function release(p) {
    if (p.canvas) p.canvas.remove();
    p.canvas = null;
    p.rs = 0;
  }

  function layout() {
    var avail = Math.max(50, Math.min(FIT_MAX, vp.clientWidth - 2 * PAD));
    fit = avail / widest;
    lastWidth = vp.clientWidth;
    pages.forEach(function (p) {
      p.box.style.width = Math.round(p.w * fit * scale) + 'px';
      p.box.style.height = Math.round(p.h * fit * scale) + 'px';
    });
    stage.style.width = Math.max(vp.clientWidth, Math.round(widest * fit * scale) + 2 * PAD) + 'px';
    schedule();
  }

  function current() {
    var mid = vp.scrollTop + vp.clientHeight / 2, cur = 0;
    for (var i = 0; i < pages.length; i++) if (pages[i].box.offsetTop <= mid) cur = i;
    return cur;
  }

  function schedule() {
    if (quiet) return;
    clearTimeout(renderTimer);
    renderTimer = setTimeout(renderSome, RENDER_WAIT);
  }

  function renderSome() {
    if (quiet || !pages.length) return;
    var cur = current();
    var order = pages.slice().sort(function (a, b) { return Math.abs(a.n - 1 - cur) - Math.abs(b.n - 1 - cur); });
    for (var i = 0; i < order.length && rendering < RENDER_MAX; i++) {
      var p = order[i];
      if (p.near && !p.busy && p.rs !== scale) renderPage(p);
    }
  }

  function renderPage(p) {
    p.busy = true;
    rendering++;
    var s = scale;
    var cssW = p.w * fit * s, cssH = p.h * fit * s;
    var ratio = Math.min(window.devicePixelRatio || 1, DPR_MAX);
    var pw = cssW * ratio, ph = cssH * ratio;
    if (pw * ph > CANVAS_MAX) {
      var k = Math.sqrt(CANVAS_MAX / (pw * ph));
      pw *= k;
      ph *= k;
    }
    var canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.floor(pw));
    canvas.height = Math.max(1, Math.floor(ph));
    var view = p.page.getViewport({ scale: canvas.width / p.w });
    p.page
      .render({ canvasContext: canvas.getContext('2d'), viewport: view, canvas: canvas })
      .promise.then(
        function () {
          if (p.near && s === scale) {
            if (p.canvas) p.canvas.remove();
            p.box.appendChild(canvas);
            p.canvas = canvas;
            p.rs = s;
          }
        },
        function () { /* a page that fails to draw stays blank */ },
      )
      .then(function () {
        p.busy = false;
        rendering--;
        if (!p.near && p.canvas) release(p);
        renderSome();
      });
  }

  function setScale(s, fx, fy) {
    s = Math.min(MAX_S, Math.max(MIN_S, s));
    if (Math.abs(s - scale) < 0.001 || !pages.length) return;
    var sw = stage.offsetWidth || 1, sh = stage.offsetHeight || 1;
    var rx = (vp.scrollLeft + fx) / sw, ry = (vp.scrollTop + fy) / sh;
    scale = s;
    layout();
    vp.scrollLeft = rx * stage.offsetWidth - fx;
    vp.scrollTop = ry * stage.offsetHeight - fy;
    send({ type: 'zoom', scale: scale });
  }

  function showCounter() {
    if (pages.length < 2) return;
    pgn.textContent = current() + 1 + ' / ' + pages.length;
    pgn.className = 'on';
    clearTimeout(counterTimer);
    counterTimer = setTimeout(function () { pgn.className = ''; }, COUNTER_MS);
  }

  vp.addEventListener('scroll', function () {
    if (scrollQueued) return;
    scrollQueued = true;
    requestAnimationFrame(function () {
      scrollQueued = false;
      showCounter();
      schedule();
    });
  });
  vp.addEventListener(
    'wheel',
    function (e) {
      if (!e.ctrlKey && !e.metaKey) return;
      e.preventDefault();
      var r = vp.getBoundingClientRect();
      setScale(scale * Math.exp(-0.01 * e.deltaY), e.clientX - r.left, e.clientY - r.top);
    },
    { passive: false },
  );
  window.addEventListener('resize', function () {
    if (pages.length && vp.clientWidth !== lastWidth) layout();
  });
  document.addEventListener('click', function (e) {
    if (e.target && e.target.closest && e.target.closest('a')) e.preventDefault();
  }, true);
  ['gesturestart', 'gesturechange'].forEach(function (n) {
    document.addEventListener(n, function (e) { e.preventDefault(); });
  });

  function pageText(p, i, n) {
    return p.getTextContent().then(function (tc) {
      var v = p.getViewport({ scale: 1 });
      var it = [];
      tc.items.forEach(function (item) {
        if (!item.str || !item.str.trim()) return;
        var m = lib.Util.transform(v.transform, item.transform);
        var h = Math.hypot(m[2], m[3]) || item.height || 1;
        var rtl = item.dir === 'rtl' || (item.dir !== 'ltr' && /[\u0590-\u05FF\u0600-\u06FF\u0750-\u077F\uFB1D-\uFDFF\uFE70-\uFEFF]/.test(item.str));
        var r1 = function (x) { return Math.round(x * 10) / 10; };
        it.push([item.str, r1(m[4]), r1(m[5] - h), r1(item.width), r1(h), rtl ? 1 : 0]);
      });
      send({ type: 'textPage', i: i, n: n, W: Math.round(v.width), H: Math.round(v.height), it: it });
    });
  }

  function text(maxPages, from) {
    if (!doc) return send({ type: 'textDone', pages: 0, n: 0 });
    var n = pages.length;
    var start = Math.max(0, Number(from) || 0);
    var mp = Number(maxPages) || n;
    var end = Math.min(n, start + Math.max(1, mp));
    var i = start;
    (function next() {
      if (i >= end) return send({ type: 'textDone', pages: Math.max(0, end - start), n: n });
      var k = i++;
      pageText(pages[k].page, k, n).then(next, function () {
        send({ type: 'textPage', i: k, n: n, err: true, it: [] });
        next();
      });
    })();
  }

  function thumbs(maxSide, q) {
    if (!doc) return send({ type: 'thumbsDone', pages: 0 });
    var side = Math.min(2400, Math.max(200, Number(maxSide) || 1600));
    var quality = Number(q) || 0.85;
    var i = 0;
    (function next() {
      if (i >= pages.length) return send({ type: 'thumbsDone', pages: pages.length });
      var k = i++;
      var p = pages[k].page;
      var v1 = p.getViewport({ scale: 1 });
      var v = p.getViewport({ scale: side / Math.max(v1.width, v1.height) });
      var c = document.createElement('canvas');
      c.width = Math.max(1, Math.floor(v.width));
      c.height = Math.max(1, Math.floor(v.height));
      var ctx = c.getContext('2d');
      ctx.fillStyle = '#FFFFFF';
      ctx.fillRect(0, 0, c.width, c.height);
      p.render({ canvasContext: ctx, viewport: v, canvas: c }).promise.then(
        function () {
          var url = c.toDataURL('image/jpeg', quality);
          send({ type: 'thumb', i: k, w: c.width, h: c.height, b64: url.slice(url.indexOf(',') + 1) });
          c.width = c.height = 0;
          next();
        },
        function () {
          send({ type: 'thumb', i: k, err: true });
          next();
        },
      );
    })();
  }

  function handle(m) {
    if (!m || typeof m !== 'object' || typeof m.tlv !== 'string') return;
    if (m.tlv === 'open') open(m.kind, m.buf);
    else if (m.tlv === 'zoom') setScale(scale * (m.dir > 0 ? 1.25 : 0.8), vp.clientWidth / 2, vp.clientHeight / 2);
    else if (m.tlv === 'quiet') quiet = true;
    else if (m.tlv === 'text') text(m.maxPages, m.from);
    else if (m.tlv === 'thumbs') thumbs(m.maxSide, m.q);
  }

  window.addEventListener('message', function (e) {
    if (window.top === window || e.source !== window.parent) return;
    handle(e.data);
  });

  var chunks = [];
  window.TLV = {
    begin: function () { chunks = []; },
    chunk: function (b64) { chunks.push(b64); },
    end: function (k) {
      var bytes = b64bytes(chunks.join(''));
      chunks = [];
      open(k, bytes.buffer);
    },
    open: function (k, buf) { open(k, buf); },
    zoom: function (dir) { handle({ tlv: 'zoom', dir: dir }); },
    quiet: function () { quiet = true; },
    thumbs: thumbs,
    text: text,
  };

  function start() {
    var libs = { pdf: false, worker: false };
    if (!DATA.pdf || !DATA.worker) return Promise.resolve(libs);
    workerUrl = blobUrl(DATA.worker);
    return import(blobUrl(DATA.pdf))
      .then(function (m) {
        lib = m;
        libs.pdf = true;
        // The renderer starts its worker from this address and falls back to running it here.
        lib.GlobalWorkerOptions.workerSrc = workerUrl;
        try {
          new Worker(workerUrl, { type: 'module' }).terminate();
          libs.worker = true;
        } catch (e) {
          libs.worker = false;
        }
        return libs;
      })
      .then(null, function () { return libs; });
  }

  start().then(function (libs) {
    send({ type: 'ready', libs: libs });
  });
})();
