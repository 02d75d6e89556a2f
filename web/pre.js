// Runs before the game: the saved progress is read back from the browser's storage before main starts,
// copied there again after every commit (and when the page is hidden), and the page's visibility is
// handed to the game at once, while a page that is going away can still save.
//
// Copying to IndexedDB takes several turns of the page's event loop, which a page being closed or
// reloaded does not get; so when the page is hidden the store's files are also written at once to
// local storage, and that copy wins at the next start until a copy to IndexedDB has caught up with it.
var STORE_FILES = ["settings.db", "settings.db-wal"];
var LAST_WORDS = "tolva-saves";

function writeLastWords() {
  var files = {};
  STORE_FILES.forEach(function (name) {
    try {
      var bytes = FS.readFile("/data/" + name), text = "";
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      files[name] = btoa(text);
    } catch (e) {}
  });
  try {
    localStorage.setItem(LAST_WORDS, JSON.stringify(files));
    return true;
  } catch (e) {
    console.error("[web] progress not written to local storage: " + e);
    return false;
  }
}

function restoreLastWords() {
  var saved = null;
  try {
    saved = JSON.parse(localStorage.getItem(LAST_WORDS) || "null");
  } catch (e) {
    console.error("[web] the progress in local storage is unreadable and was left alone: " + e);
  }
  if (!saved || !saved[STORE_FILES[0]]) return;
  Module["tolvaSaves"].lastWords = true; // until the next copy to IndexedDB takes it over
  STORE_FILES.forEach(function (name) {
    var path = "/data/" + name;
    if (saved[name]) {
      var text = atob(saved[name]), bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      FS.writeFile(path, bytes);
    } else if (FS.analyzePath(path).exists) {
      FS.unlink(path); // a log left from an older copy would be replayed over the newer file
    }
  });
}

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("tolva-saves");
  FS.syncfs(true, function (err) {
    if (err) console.error("[web] saved progress could not be read: " + err);
    restoreLastWords();
    removeRunDependency("tolva-saves");
  });
});

// One copy at a time; a commit during a copy asks for one more after it.
Module["tolvaSaves"] = {
  busy: false,
  again: false,
  copies: 0,
  failures: 0,
  // Whether local storage holds a copy newer than IndexedDB's.
  lastWords: false,
  sync: function () {
    var saves = Module["tolvaSaves"];
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    var overtakes = saves.lastWords;
    function done(err) {
      saves.busy = false;
      if (err) {
        saves.failures++;
        console.error("[web] progress not copied to the browser's storage: " + err);
      } else {
        saves.copies++;
        if (overtakes && !saves.again) {
          saves.lastWords = false;
          localStorage.removeItem(LAST_WORDS);
        }
      }
      if (saves.again) {
        saves.again = false;
        saves.sync();
      }
    }
    // A page being closed may refuse to open its database at all.
    try {
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
  },
};

(function () {
  function tell(visible) {
    if (!Module["calledRun"]) return;
    // The game commits what it has when it is sent to the background; that commit's own copy may fail
    // while the page goes away, and the copy to local storage is made whatever happened.
    try {
      Module["_tolva_page_visible"](visible ? 1 : 0);
    } finally {
      if (!visible) {
        var saves = Module["tolvaSaves"];
        if (writeLastWords()) saves.lastWords = true;
        saves.sync();
      }
    }
  }
  document.addEventListener("visibilitychange", function () {
    tell(document.visibilityState === "visible");
  });
  window.addEventListener("pagehide", function () {
    tell(false);
  });
  window.addEventListener("pageshow", function (e) {
    if (e.persisted) tell(true);
  });
})();
