// Files that last in a web page: the packed Data/, Sprites/ and Wave/ are gone at every
// reload, so each file the game writes is copied into /saved, a folder kept in the browser's
// IndexedDB (Emscripten's IDBFS), as soon as it is in place; at the start the copies come back
// over the packed files. Only written files are kept: the packed ones always come fresh from
// the server.
#include <emscripten.h>

#include "platform/host.h"
#include "platform/web/host_web.h"

// clang-format off
EM_JS(void, web_storage_helpers, (), {
    if (Module.storage) return;
    Module.storage = {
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
        working: false
    };
});

EM_ASYNC_JS(void, web_storage_load_js, (), {
    var S = Module.storage;
    try {
        FS.mkdir('/saved');
        FS.mount(IDBFS, {}, '/saved');
        await S.sync(true);
        S.working = true;
    } catch (e) {
        console.warn('graboglumps: this browser keeps no files (' + e + '); the high score list lasts until the page is left');
        return;
    }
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
    try {
        S.makeFolders(to);
        FS.writeFile(to, FS.readFile(from));
        await S.sync(false);
    } catch (e) {
        console.warn('graboglumps: ' + from + ' could not be kept in the browser: ' + e);
    }
});
// clang-format on

void web_storage_load() {
    web_storage_helpers();
    web_storage_load_js();
}

void host_file_written(const char* path) {
    if (path) web_keep_file(path);
}
