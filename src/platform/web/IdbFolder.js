// The app folder's copy in the browser's IndexedDB (linked with --pre-js; IdbfsFolder.cpp drives it).
//
// Kept as Emscripten's IDBFS keeps a folder, so that what earlier builds saved reads as it was:
// one database named after the folder (version 21), one store "FILE_DATA" of
// { timestamp, mode, contents } by path, indexed by timestamp. What differs from IDBFS is the
// answers: every open, read and write calls back exactly once, with the browser's own error when
// it failed. (Emscripten 3.1.6's IDBFS reports an open that failed as a success, and a write the
// browser aborted, as a full store does, never calls back at all.)
//
// The folder is an ordinary in-memory folder (MEMFS) with a `syncfs`, so FS.syncfs(populate, cb)
// copies it: from IndexedDB when `populate` is true, to it when false.
var GsIdbFolder = {
  kVersion: 21,
  kStore: 'FILE_DATA',
  dbs: {},

  // The browser's IndexedDB, or why there is none: a sandboxed frame throws when it is read,
  // and some browsers (or their private windows) have none at all.
  factory: function () {
    var idb;
    try {
      idb = globalThis.indexedDB;
    } catch (e) {
      return { why: 'reading it throws: ' + (e && e.message ? e.message : String(e)) };
    }
    return idb ? { idb: idb } : { why: 'this browser offers none' };
  },

  // One callback, once: the first answer wins.
  once: function (callback) {
    var answered = false;
    return function (err, value) {
      if (answered) return;
      answered = true;
      callback(err || null, value);
    };
  },

  errorOf: function (e, fallback) {
    if (e && e.message) return e;
    if (e && e.name) return new Error(e.name);
    return new Error(fallback);
  },

  open: function (name, callback) {
    var done = GsIdbFolder.once(callback);
    if (GsIdbFolder.dbs[name]) return done(null, GsIdbFolder.dbs[name]);
    var found = GsIdbFolder.factory();
    if (!found.idb) return done(new Error('no IndexedDB (' + found.why + ')'));
    var req;
    try {
      req = found.idb.open(name, GsIdbFolder.kVersion);
    } catch (e) {
      return done(GsIdbFolder.errorOf(e, 'IndexedDB refused to open'));
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      var store = db.objectStoreNames.contains(GsIdbFolder.kStore)
                      ? req.transaction.objectStore(GsIdbFolder.kStore)
                      : db.createObjectStore(GsIdbFolder.kStore);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      var db = req.result;
      // Closed by the browser (its storage cleared, say): the next sync opens it again.
      db.onclose = function () { delete GsIdbFolder.dbs[name]; };
      db.onversionchange = function () { db.close(); delete GsIdbFolder.dbs[name]; };
      GsIdbFolder.dbs[name] = db;
      done(null, db);
    };
    req.onerror = function (e) {
      e.preventDefault();
      done(GsIdbFolder.errorOf(req.error, 'IndexedDB could not be opened'));
    };
  },

  // path -> { timestamp (ms), mode } of every file and folder under the mount.
  localSet: function (mount) {
    var entries = {};
    var check = [mount.mountpoint];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = PATH.join2(dir, name);
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) check.push(path);
        entries[path] = { timestamp: stat.mtime.getTime(), mode: stat.mode };
      });
    }
    return entries;
  },

  // One transaction over the store; `work(store, tx)` queues the requests. Answers once: when the
  // transaction completes, or with the error that made it fail (a request's, an abort's).
  transaction: function (db, mode, work, callback) {
    var done = GsIdbFolder.once(callback);
    var tx;
    try {
      tx = db.transaction([GsIdbFolder.kStore], mode);
    } catch (e) {
      return done(GsIdbFolder.errorOf(e, 'IndexedDB refused a transaction'));
    }
    var result = {};
    tx.oncomplete = function () { done(null, result); };
    tx.onerror = function (e) { done(GsIdbFolder.errorOf(e.target && e.target.error, 'an IndexedDB request failed')); };
    tx.onabort = function () { done(GsIdbFolder.errorOf(tx.error, 'the browser aborted the IndexedDB transaction')); };
    try {
      work(tx.objectStore(GsIdbFolder.kStore), result);
    } catch (e) {
      done(GsIdbFolder.errorOf(e, 'IndexedDB refused a request'));
      try { tx.abort(); } catch (ignored) { /* already over */ }
    }
  },

  // Reads every entry (IndexedDB to the folder): the folder then holds exactly what was kept.
  load: function (mount, db, callback) {
    GsIdbFolder.transaction(db, 'readonly', function (store, result) {
      var req = store.openCursor();
      result.entries = [];
      req.onsuccess = function () {
        var cursor = req.result;
        if (!cursor) return;
        result.entries.push({ path: cursor.key, value: cursor.value });
        cursor.continue();
      };
    }, function (err, result) {
      if (err) return callback(err);
      try {
        GsIdbFolder.writeLocal(mount, result.entries);
      } catch (e) {
        return callback(GsIdbFolder.errorOf(e, 'the kept files could not be written to memory'));
      }
      callback(null);
    });
  },

  writeLocal: function (mount, entries) {
    var kept = {};
    // Folders before the files in them.
    entries.sort(function (a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
    entries.forEach(function (e) {
      var v = e.value;
      if (typeof e.path !== 'string' || e.path.indexOf(mount.mountpoint + '/') !== 0 || !v) return;
      if (FS.isDir(v.mode)) {
        try { FS.mkdir(e.path, v.mode); } catch (ignored) { /* there already */ }
      } else if (FS.isFile(v.mode) && v.contents) {
        FS.writeFile(e.path, new Uint8Array(v.contents), { canOwn: true });
      } else {
        return;
      }
      FS.chmod(e.path, v.mode);
      var t = v.timestamp instanceof Date ? v.timestamp.getTime() : Number(v.timestamp);
      FS.utime(e.path, t, t);
      kept[e.path] = true;
    });
    // What the folder holds and the store does not is removed (deepest first).
    Object.keys(GsIdbFolder.localSet(mount)).sort().reverse().forEach(function (path) {
      if (kept[path]) return;
      if (FS.isDir(FS.stat(path).mode)) FS.rmdir(path); else FS.unlink(path);
    });
  },

  // Copies what changed (the folder to IndexedDB), in one transaction: all of it or none.
  store: function (mount, db, callback) {
    var local;
    try {
      local = GsIdbFolder.localSet(mount);
    } catch (e) {
      return callback(GsIdbFolder.errorOf(e, 'the folder could not be read'));
    }
    GsIdbFolder.transaction(db, 'readonly', function (store, result) {
      var req = store.index('timestamp').openKeyCursor();
      result.remote = {};
      req.onsuccess = function () {
        var cursor = req.result;
        if (!cursor) return;
        result.remote[cursor.primaryKey] = cursor.key instanceof Date ? cursor.key.getTime() : Number(cursor.key);
        cursor.continue();
      };
    }, function (err, result) {
      if (err) return callback(err);
      var put = Object.keys(local).filter(function (p) { return result.remote[p] !== local[p].timestamp; });
      var gone = Object.keys(result.remote).filter(function (p) { return !local[p]; });
      if (!put.length && !gone.length) return callback(null);
      GsIdbFolder.transaction(db, 'readwrite', function (store) {
        put.sort().forEach(function (p) {
          var e = { timestamp: new Date(local[p].timestamp), mode: local[p].mode };
          if (!FS.isDir(e.mode)) e.contents = FS.readFile(p);
          store.put(e, p);
        });
        gone.sort().reverse().forEach(function (p) { store.delete(p); });
      }, callback);
    });
  },

  type: {
    mount: function (mount) { return MEMFS.mount(mount); },
    syncfs: function (mount, populate, callback) {
      var done = GsIdbFolder.once(callback);
      GsIdbFolder.open(mount.mountpoint, function (err, db) {
        if (err) {
          err.gsOpenFailed = true;
          return done(err);
        }
        (populate ? GsIdbFolder.load : GsIdbFolder.store)(mount, db, done);
      });
    }
  }
};
