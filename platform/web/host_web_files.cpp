// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Files that last in a web page: the packed Data/, Sprites/ and Wave/ are gone at every
// reload, so each file the game writes is copied into /saved, a folder kept in the browser's
// IndexedDB (Emscripten's IDBFS), as soon as it is in place; at the start the copies come back
// over the packed files. Only written files are kept: the packed ones always come fresh from
// the server.
//
// Several tabs of the game share one IndexedDB: before the game reads a file again (the high
// score list, just before a new entry goes in) the copy that another tab kept meanwhile is
// fetched back (host_file_refresh).
//
// A browser without IndexedDB (window.indexedDB undefined: some private modes, locked-down
// embeddings), or whose IndexedDB does not answer, must not keep the page black: that is
// looked at before IDBFS is mounted (IDBFS would abort the program), the first load gets
// STORAGE_WAIT_MS, and the game then plays with files that last only until the page is left,
// said once in the console. Every later wait for IndexedDB has the same limit, and IndexedDB
// failing later has the same outcome: a tab that could not keep or fetch a file does not
// write its files over what other tabs keep.
#include <emscripten.h>

#include "platform/host.h"
#include "platform/web/host_web.h"

// clang-format off
EM_JS(void, web_storage_helpers, (), {
    if (Module.storage) return;
    var S = {
        // How long the game waits for IndexedDB at most, in milliseconds.
        waitMs: 3000,
        // Where a path of the game's (relative to the working folder) is.
        absolute: function(path) {
            if (path[0] === '/') return path;
            var cwd = FS.cwd();
            return (cwd === '/' ? "" : cwd) + '/' + path;
        },
        makeFolders: function(path) {
            var parts = path.split('/').slice(1, -1);
            var at = "";
            parts.forEach(function(p) {
                at += '/' + p;
                try { FS.mkdir(at); } catch (e) {}
            });
        },
        sync: function(populate) {
            return new Promise(function(resolve, reject) {
                FS.syncfs(populate, function(err) { err ? reject(err) : resolve(); });
            });
        },
        // Resolves with "ok" when the promise is fulfilled within waitMs, with "no answer
        // within N s" when it has not settled by then, else with the reason it failed. Never
        // rejects: a late failure is caught here too.
        within: function(promise) {
            return new Promise(function(resolve) {
                var timer = setTimeout(function() {
                    resolve('no answer within ' + S.waitMs / 1000 + ' s');
                }, S.waitMs);
                promise.then(function() { clearTimeout(timer); resolve('ok'); },
                             function(e) { clearTimeout(timer); resolve(String(e)); });
            });
        },
        // The files are kept only in the page from now on; said once.
        notKept: function(why) {
            S.working = false;
            if (S.warned) return;
            S.warned = true;
            console.warn('graboglumps: this browser keeps no files here (' + why +
                         '); the high score list lasts only until the page is left');
        },
        working: false,
        warned: false
    };
    Module.storage = S;
});

EM_ASYNC_JS(void, web_storage_load_js, (), {
    var S = Module.storage;
    // Reading window.indexedDB may itself throw where storage is blocked.
    var idb = null;
    try { idb = typeof indexedDB != 'undefined' ? indexedDB : null; } catch (e) {}
    if (!idb) {
        S.notKept('no IndexedDB');
        return;
    }
    var result;
    try {
        FS.mkdir('/saved');
        FS.mount(IDBFS, {}, '/saved');
        result = await S.within(S.sync(true));
    } catch (e) {
        result = String(e);
    }
    if (result !== 'ok') {
        S.notKept('IndexedDB: ' + result);
        return;
    }
    S.working = true;
    function restore(folder) {
        FS.readdir(folder).forEach(function(name) {
            if (name === '.' || name === '..') return;
            var path = folder + '/' + name;
            if (FS.isDir(FS.stat(path).mode)) {
                restore(path);
                return;
            }
            var target = path.substring('/saved'.length);
            S.makeFolders(target);
            FS.writeFile(target, FS.readFile(path));
        });
    }
    try {
        restore('/saved');
    } catch (e) {
        console.warn('graboglumps: the kept files could not be read back: ' + e);
    }
});

EM_ASYNC_JS(void, web_keep_file, (const char* path), {
    var S = Module.storage;
    if (!S || !S.working) return;
    var from = S.absolute(UTF8ToString(path));
    var to = '/saved' + from;
    var result;
    try {
        S.makeFolders(to);
        FS.writeFile(to, FS.readFile(from));
        result = await S.within(S.sync(false));
    } catch (e) {
        result = String(e);
    }
    if (result !== 'ok') S.notKept(from + ' could not be kept in IndexedDB: ' + result);
});

// The copy of the file in IndexedDB as it is now (another tab may have kept a newer one)
// over the file in the page; nothing when none is kept there.
EM_ASYNC_JS(void, web_refresh_file, (const char* path), {
    var S = Module.storage;
    if (!S || !S.working) return;
    var target = S.absolute(UTF8ToString(path));
    var result = await S.within(S.sync(true));
    if (result !== 'ok') {
        S.notKept(target + ' could not be read back from IndexedDB: ' + result);
        return;
    }
    var data;
    try {
        data = FS.readFile('/saved' + target);
    } catch (e) {
        return;
    }
    S.makeFolders(target);
    FS.writeFile(target, data);
});
// clang-format on

void web_storage_load() {
    web_storage_helpers();
    web_storage_load_js();
}

void host_file_written(const char* path) {
    if (path) web_keep_file(path);
}

void host_file_refresh(const char* path) {
    if (path) web_refresh_file(path);
}
