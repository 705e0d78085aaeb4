// The page's side of the game, run before the game starts (emcc --pre-js): one tab per save (Web Locks),
// the save's folder kept in IndexedDB (IDBFS), a script named by the address (?script=FILE&dt=SECONDS),
// the clipboard for the settings' export and import, the back navigation as the back key, and how the
// game's end or a refusal is shown.
var stackworksSaveDir = '/home/web_user/.local/share/stackworks';

function stackworksSay(text) {
  var box = document.getElementById('message');
  if (box) {
    box.textContent = text;
    box.hidden = false;
  }
}

Module.stackworksStatus = null;  // {status, message} once the game ended or could not start
Module.stackworksEnded = function (status, message) {
  Module.stackworksStatus = { status: status, message: message };
  if (status !== 0 || !new URLSearchParams(location.search).get('script')) stackworksSay(message);
};

// Writes the save's folder to IndexedDB; calls that come while one runs are folded into one more run.
(function () {
  var running = false, again = false, refused = false;
  // Whether a write to IndexedDB is under way or waiting.
  Module.stackworksSaving = function () { return running || again; };
  Module.stackworksSyncSave = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      // A file the game removed while the copy ran (a journal): the next run finds things settled.
      if (error && error.errno === 44) {
        error = null;
        again = true;
      }
      if (error && !refused) {
        // Said once; the game plays on from memory, and the next sync that works stores everything.
        refused = true;
        console.warn('stackworks: the browser refused to store the save (' + error + '); playing on');
        stackworksSay('This browser does not keep the save right now (storage full or refused). ' +
                      'The game plays on; keep the tab open.');
      } else if (!error && refused) {
        refused = false;
        var box = document.getElementById('message');
        if (box) box.hidden = true;
      }
      if (again) {
        again = false;
        Module.stackworksSyncSave();
      }
    });
  };
})();

// The settings' "Export save": to the clipboard where the browser allows it, else as a download.
Module.stackworksClipboardText = '';
Module.stackworksCopy = function (text) {
  Module.stackworksClipboardText = text;
  var download = function () {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text + '\n'], { type: 'text/plain' }));
    link.download = 'stackworks-save.txt';
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch(download);
  } else {
    download();
  }
};

// What the settings' "Import save" reads: a paste, or a save file dropped on the page. One that comes while
// the game is still loading is handed over when it starts.
(function () {
  var started = false, pending = null;
  Module.stackworksSetClipboard = function (text) {
    if (started) {
      Module.ccall('stackworks_set_clipboard', null, ['string'], [text]);
    } else {
      pending = text;
    }
  };
  Module.stackworksIsStarted = function () { return started; };
  Module.stackworksStarted = function () {
    started = true;
    var loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    if (pending !== null) Module.stackworksSetClipboard(pending);
    pending = null;
  };
})();
document.addEventListener('paste', function (event) {
  var text = event.clipboardData ? event.clipboardData.getData('text') : '';
  if (text) Module.stackworksSetClipboard(text);
});
document.addEventListener('dragover', function (event) { event.preventDefault(); });
document.addEventListener('drop', function (event) {
  event.preventDefault();
  var file = event.dataTransfer && event.dataTransfer.files[0];
  if (file) file.text().then(Module.stackworksSetClipboard);
});

// The browser's back navigation is the game's back key: the page keeps one entry of its own to go back from.
history.pushState({ stackworks: true }, '');
window.addEventListener('popstate', function () {
  if (Module._stackworks_back) Module._stackworks_back();
  history.pushState({ stackworks: true }, '');
});
// A tab closed or navigated away: the save is written now (visibility loss saves too).
window.addEventListener('pagehide', function () {
  if (Module._stackworks_leave) Module._stackworks_leave();
});

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var params = new URLSearchParams(location.search);
  if (params.get('dt')) ENV.STACKWORKS_DT = params.get('dt');
  var script = params.get('script');
  if (script) {
    addRunDependency('stackworks-script');
    fetch(script, { cache: 'no-store' })
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text();
      })
      .then(function (text) {
        FS.mkdirTree('/tmp');
        FS.writeFile('/tmp/script.txt', text);
        ENV.STACKWORKS_SCRIPT = '/tmp/script.txt';
        removeRunDependency('stackworks-script');
      })
      .catch(function (error) {
        Module.stackworksEnded(1, 'cannot fetch the script ' + script + ': ' + error);
      });
  }

  // One tab plays a save: a second one is refused before it reads anything (never two writers).
  addRunDependency('stackworks-save');
  var openSave = function () {
    FS.mkdirTree(stackworksSaveDir);
    FS.mount(IDBFS, {}, stackworksSaveDir);
    FS.syncfs(true, function (error) {
      if (error) console.warn('stackworks: the stored save could not be read (' + error + ')');
      removeRunDependency('stackworks-save');
    });
  };
  if (!navigator.locks) {
    console.warn('stackworks: this browser cannot tell whether another tab plays the save');
    openSave();
    return;
  }
  navigator.locks.request('stackworks-save', { ifAvailable: true }, function (lock) {
    if (!lock) {
      Module.stackworksEnded(1, 'Stackworks is already open in another tab of this browser. ' +
                                'Play on there, or close it and reload this page.');
      return undefined;
    }
    openSave();
    return new Promise(function () {});  // held for as long as the page lives
  });
});
