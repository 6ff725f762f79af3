// The game's page: checks the browser, keeps one tab playing at a time, downloads the game with
// one loading bar over every file, starts it, and puts every failure into one sentence.
(function () {
  'use strict';

  // The canvas's backing pixels per CSS pixel, at most. Phones report 3 or more, which costs
  // 2.25 times the pixels of 2 for a picture few can tell apart. The address can set another:
  // ?dpr=N, from 1 to 4.
  var kDefaultMaxPixelRatio = 2;
  var kLockName = 'goblin-squash-play';
  var kChannelName = 'goblin-squash';
  var kTakeOverKey = 'goblin-squash-take-over';

  var release = window.gsRelease || { version: '', sizes: {} };
  var panel = document.getElementById('panel');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var detailLine = document.getElementById('detail');
  var action = document.getElementById('action');
  var noticeLine = document.getElementById('notice');
  var canvas = document.getElementById('canvas');

  var started = false;     // the game's first frame has run
  var stopped = false;     // a failure is on the page
  var errorLines = [];     // what the game said on stderr before its first frame

  function showPanel(kind, sentence, detail) {
    panel.classList.remove('hidden', 'error', 'asking');
    if (kind) panel.classList.add(kind);
    statusLine.textContent = sentence;
    detailLine.textContent = detail || '';
    detailLine.classList.toggle('hidden', !detail);
    action.classList.add('hidden');
  }

  // A game that stopped makes no more sound: SDL's audio callback would go on mixing, and the
  // runtime resumes a suspended context at the next tap. (Playing again reloads the page.)
  function silence() {
    var audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'closed') audio.close().catch(function () { /* closed already */ });
  }

  function fail(sentence, detail) {
    if (stopped) return;
    stopped = true;
    silence();
    showPanel('error', sentence, detail);
  }

  function ask(sentence, button, onClick) {
    showPanel('asking', sentence);
    action.textContent = button;
    action.classList.remove('hidden');
    action.onclick = function () {
      action.onclick = null;
      onClick();
    };
    action.focus();
  }

  // A line over the game that does not stop it (the storage's troubles), for long enough to read.
  var kNoticeMs = 12000;
  var noticeTimer = 0;
  function notice(sentence) {
    clearTimeout(noticeTimer);
    noticeLine.textContent = sentence || '';
    noticeLine.classList.toggle('hidden', !sentence);
    if (sentence) noticeTimer = setTimeout(function () { notice(''); }, kNoticeMs);
  }

  var errorText = function (e) { return String(e && e.message ? e.message : e); };

  // Anything else that goes wrong on the page.
  window.addEventListener('error', function (e) {
    fail('Something went wrong on the page, and the game stopped. Reload the page to play on.',
         e.message || (e.error && errorText(e.error)) || '');
  });
  window.addEventListener('unhandledrejection', function (e) {
    fail('Something went wrong on the page, and the game stopped. Reload the page to play on.', errorText(e.reason));
  });

  // --- What this browser must have ---------------------------------------------------------------
  var probe = document.createElement('canvas');
  if (!window.WebAssembly || !window.fetch || !probe.getContext('webgl2')) {
    fail('Goblin Squash needs WebGL 2, which this browser does not offer or has turned off. ' +
         'Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    return;
  }

  // --- The address -------------------------------------------------------------------------------
  // Options as on the command line, one "arg" each (?arg=--seed&arg=7). The game takes only a
  // short safe list of them and says so of any other; other parameters (a link shortener's) are
  // no business of the game.
  var params = new URLSearchParams(location.search);
  var args = params.getAll('arg');
  // The page's own test runs give their options by a script set before the page loads (never by
  // the address, which anyone can link to), after a word the game knows them by.
  var kTestRunWord = '--page-test-run';
  if (args.indexOf(kTestRunWord) >= 0) {
    fail('The address asks for ' + kTestRunWord + ', which only the game\'s own tests may give. Nothing was loaded.');
    return;
  }
  if (Array.isArray(window.gsTestRunArguments)) args = [kTestRunWord].concat(window.gsTestRunArguments.map(String));
  var maxPixelRatio = kDefaultMaxPixelRatio;
  if (params.has('dpr')) {
    var dpr = params.get('dpr');
    maxPixelRatio = /^[0-9]+(\.[0-9]+)?$/.test(dpr) ? Number(dpr) : NaN;
    if (!(maxPixelRatio >= 1 && maxPixelRatio <= 4)) {
      fail('The address asks for dpr=' + JSON.stringify(dpr).slice(1, -1).slice(0, 20) +
           ', but it takes a number of pixels per point from 1 to 4. Nothing was loaded.');
      return;
    }
  }

  // SDL sizes the canvas from the CSS size and window.devicePixelRatio: that is where the cap goes.
  (function capPixelRatio() {
    var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
    var inherited = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio') ||
                    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
    var desc = own && own.get ? own : inherited;
    var real = desc && desc.get ? function () { return desc.get.call(window); }
                                : function () { return own && typeof own.value === 'number' ? own.value : 1; };
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(real() || 1, maxPixelRatio); }
    });
  })();

  // --- Offline: the service worker keeps the release for the next visit ---------------------------
  // Registered under the release's name, before the game starts: a new release served since the
  // last visit is a new worker, which caches it at once. (Asking the browser to look for an update
  // later, while the game runs, can wait for a long time on a busy page.)
  if ('serviceWorker' in navigator && window.isSecureContext && release.version) {
    navigator.serviceWorker.register('sw.js?v=' + encodeURIComponent(release.version), { updateViaCache: 'none' })
      .catch(function (e) {
        console.warn('goblin-squash: the page will not be kept for offline play (' + errorText(e) + ')');
      });
  }

  // --- One tab at a time -------------------------------------------------------------------------
  // Each tab has its own copy of the saves in memory; two writing into one IndexedDB would each
  // overwrite the other's progress. The tab holding the lock plays; another one asks it to save and
  // stop (over a BroadcastChannel) and then waits for the lock, so that it reads the newest saves.
  var channel = window.BroadcastChannel ? new BroadcastChannel(kChannelName) : null;
  var releaseLock = null;  // set while this tab holds the lock
  var givenAway = false;   // this tab handed the game to another one
  var runtimeUp = false;
  var gameOver = false;      // the game exited or aborted: it writes nothing more
  var handedOverDone = null;  // what to do once the game has saved and stopped

  function handOver() {
    if (givenAway) return;
    givenAway = true;
    var done = function () {
      if (releaseLock) releaseLock();
      releaseLock = null;
      stopped = true;
      notice('');
      ask('Goblin Squash is now playing in another tab or window; this one saved its progress and stopped.',
          'Play here', takeOverAfterReload);
    };
    if (runtimeUp && !gameOver && Module._gs_hand_over) {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      silence();
      handedOverDone = done;
      Module._gs_hand_over();
    } else {
      done();  // the game never ran here: nothing to save
    }
  }
  function takeOverAfterReload() {
    try { sessionStorage.setItem(kTakeOverKey, '1'); } catch (e) { /* the question comes again */ }
    location.reload();
  }

  function waitForTheOtherTab() {
    showPanel('', 'Waiting for the other tab to save and stop…');
    var slow = setTimeout(function () {
      showPanel('', 'The other tab does not answer. Close it, and the game starts here.');
    }, 10000);
    if (channel) channel.postMessage({ type: 'take-over' });
    navigator.locks.request(kLockName, function () {
      clearTimeout(slow);
      return new Promise(function (resolve) {
        releaseLock = resolve;
        showPanel('', 'Loading…');
        load();
      });
    });
  }

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.type === 'take-over' && releaseLock) handOver();
    };
  }

  function play() {
    if (!navigator.locks) {
      console.warn('goblin-squash: this browser cannot tell other tabs that this one plays');
      load();
      return;
    }
    var takeOver = false;
    try {
      takeOver = sessionStorage.getItem(kTakeOverKey) === '1';
      sessionStorage.removeItem(kTakeOverKey);
    } catch (e) { /* no session storage: ask */ }
    if (takeOver) {
      waitForTheOtherTab();
      return;
    }
    navigator.locks.request(kLockName, { ifAvailable: true }, function (lock) {
      if (!lock) {
        ask('Goblin Squash is open in another tab or window. One of them plays at a time, so that neither ' +
            'overwrites the other\'s progress.', 'Play here', waitForTheOtherTab);
        return undefined;
      }
      return new Promise(function (resolve) {
        releaseLock = resolve;
        load();
      });
    });
  }

  // --- Downloading -------------------------------------------------------------------------------
  var files = ['goblin-squash.js', 'goblin-squash.wasm', 'goblin-squash.data'];
  var loaded = {};
  var total = 0;
  files.forEach(function (f) { loaded[f] = 0; total += (release.sizes && release.sizes[f]) || 0; });
  var url = function (f) { return release.version ? f + '?v=' + encodeURIComponent(release.version) : f; };

  function showProgress() {
    var done = 0;
    files.forEach(function (f) { done += loaded[f]; });
    if (total > 0) fill.style.width = Math.min(100, 100 * done / total).toFixed(1) + '%';
    statusLine.textContent = 'Downloading… ' + (done / 1e6).toFixed(1) + (total > 0 ? ' of ' + (total / 1e6).toFixed(1) : '') + ' MB';
  }

  // Reads a response to the end, counting its bytes (after the browser has uncompressed them).
  function readCounting(file, response) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (b) { loaded[file] = b.byteLength; showProgress(); return new Uint8Array(b); });
    }
    var reader = response.body.getReader();
    var chunks = [];
    var size = 0;
    return (function next() {
      return reader.read().then(function (r) {
        if (r.done) {
          var all = new Uint8Array(size);
          var at = 0;
          chunks.forEach(function (c) { all.set(c, at); at += c.length; });
          return all;
        }
        chunks.push(r.value);
        size += r.value.length;
        loaded[file] = size;
        showProgress();
        return next();
      });
    })();
  }

  function fetchFile(file) {
    return fetch(url(file)).then(function (response) {
      if (!response.ok) throw new Error(file + ': the server answered ' + response.status);
      return response;
    });
  }

  // The game's code: compiled while it downloads where the browser can (and the server says
  // application/wasm), else once it is all there.
  function fetchWasm() {
    var file = 'goblin-squash.wasm';
    return fetchFile(file).then(function (response) {
      var counted = readCounting(file, response.clone());
      var streamed = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response) : Promise.reject(null);
      return streamed.catch(function () {
        return counted.then(function (bytes) { return WebAssembly.compile(bytes); });
      }).then(function (module) { return counted.then(function () { return module; }); });
    });
  }

  function load() {
    if (givenAway) return;
    showProgress();
    var script = fetchFile(files[0]).then(function (r) { return readCounting(files[0], r); });
    var data = fetchFile(files[2]).then(function (r) { return readCounting(files[2], r); });
    var wasm = fetchWasm();
    Promise.all([script, wasm, data]).then(function (got) {
      if (givenAway) return;
      statusLine.textContent = 'Starting…';
      startGame(got[0], got[1], got[2]);
    }, function (e) {
      fail('The game could not be downloaded. Check the connection and reload the page.', errorText(e));
    });
  }

  // --- Running -----------------------------------------------------------------------------------
  function startGame(scriptBytes, wasmModule, dataBytes) {
    canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      fail('The browser took the graphics away from the game (WebGL context lost). Reload the page to play on.');
    }, false);

    window.Module = {
      canvas: canvas,
      arguments: args,
      print: function (text) { console.log(text); },
      printErr: function (text) {
        console.error(text);
        if (!started && /^goblin-squash: /.test(text)) errorLines.push(text.replace(/^goblin-squash: /, ''));
      },
      setStatus: function () { /* the page's own bar says it */ },
      // The files were fetched above, with the loading bar.
      instantiateWasm: function (imports, success) {
        WebAssembly.instantiate(wasmModule, imports).then(function (instance) {
          success(instance, wasmModule);
        }, function (e) {
          fail('This browser could not start the game\'s code.', errorText(e));
        });
        return {};
      },
      getPreloadedPackage: function (name) {
        return /goblin-squash\.data$/.test(name) ? dataBytes.buffer : null;
      },
      preRun: [function () {
        // Another tab took over while this one was loading: the game does not start here.
        if (givenAway) Module.addRunDependency('another tab plays');
      }],
      onRuntimeInitialized: function () { runtimeUp = true; },
      onGameStarted: function () {
        started = true;
        if (stopped) return;
        fill.style.width = '100%';
        panel.classList.add('hidden');
        canvas.focus();
      },
      onStorage: storageChanged,
      onAbort: function (what) {
        gameOver = true;
        fail('The game stopped with an error. Reload the page to try again.', what ? errorText(what) : '');
      },
      onExit: function (code) {
        gameOver = true;
        if (!started) {
          fail(code ? 'The game could not start: ' + (errorLines.join(' ') || 'the browser console says why') + '.'
                    : 'The game ended before it began. Reload the page to play.');
        } else {
          fail(code ? 'The game could not go on (exit code ' + code + '; the browser console says why).'
                    : 'The game has ended. Reload the page to play again.');
        }
      }
    };
    var tag = document.createElement('script');
    tag.src = URL.createObjectURL(new Blob([scriptBytes], { type: 'text/javascript' }));
    tag.onerror = function () { fail('The game\'s script could not be run. Reload the page to try again.'); };
    document.body.appendChild(tag);
  }

  // What the game says of the browser's storage.
  function storageChanged(what, detail) {
    switch (what) {
      case 'unavailable':
        notice('This browser will not keep your progress: its storage is turned off or blocked here. ' +
               'The game plays on, but leaving the page loses what you did.');
        break;
      case 'unreadable':
        notice('The progress this browser kept could not be read, so this visit plays without it and leaves it as it is.');
        break;
      case 'refused':
        notice('The browser refuses to keep your progress (is its storage full?). The game plays on and keeps trying.');
        break;
      case 'kept':
        notice('');
        break;
      case 'handed-over':
        if (handedOverDone) handedOverDone();
        handedOverDone = null;
        return;
      default:
        return;
    }
    if (detail) console.warn('goblin-squash: storage ' + what + ': ' + detail);
  }

  play();
})();
