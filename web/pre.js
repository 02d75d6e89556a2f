// Runs before the game: the saved progress is read back from the browser's storage before main starts,
// copied there again after every commit (and when the page is hidden), and the page's visibility is
// handed to the game at once, while a page that is going away can still save.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("tolva-saves");
  FS.syncfs(true, function (err) {
    if (err) console.error("[web] saved progress could not be read: " + err);
    removeRunDependency("tolva-saves");
  });
});

// One copy at a time; a commit during a copy asks for one more after it.
Module["tolvaSaves"] = {
  busy: false,
  again: false,
  copies: 0,
  failures: 0,
  sync: function () {
    var saves = Module["tolvaSaves"];
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    FS.syncfs(false, function (err) {
      saves.busy = false;
      if (err) {
        saves.failures++;
        console.error("[web] progress not copied to the browser's storage: " + err);
      } else {
        saves.copies++;
      }
      if (saves.again) {
        saves.again = false;
        saves.sync();
      }
    });
  },
};

(function () {
  function tell(visible) {
    if (Module["calledRun"] && Module["_tolva_page_visible"]) Module["_tolva_page_visible"](visible ? 1 : 0);
    if (!visible && Module["calledRun"]) Module["tolvaSaves"].sync();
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
