// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Sound with Web Audio: every WAV file decoded once, one sound at a time, a new one cutting
// off the one that plays. Browsers let a page play sound only after a key or a click, so
// sounds before the first are not heard. Making the audio context takes tens of
// milliseconds, so it is made, and the sounds decoded, before the game starts (waiting, as
// browsers want it, for the first key or click to play); that key's handler only resumes it.
#include <emscripten.h>

#include "platform/host.h"
#include "platform/web/host_web.h"

// clang-format off
EM_JS(void, web_audio_prepare, (), {
    var A = Module.audio || (Module.audio = {buffers: {}, source: null, turn: 0, last: ""});
    if (!A.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            if (!A.said) console.warn('graboglumps: no sound: this browser has no Web Audio');
            A.said = true;
            return;
        }
        A.context = new Context();
        A.output = A.context.createGain();
        A.output.gain.value = 0.75;
        A.output.connect(A.context.destination);
        // A short 880 Hz tone, standing in for the system's alert sound.
        A.beep = function() {
            if (A.beepBuffer) return A.beepBuffer;
            var rate = 22050, n = Math.floor(rate * 0.12), fade = rate / 200;
            var b = A.context.createBuffer(1, n, rate), d = b.getChannelData(0);
            for (var i = 0; i < n; ++i)
                d[i] = 0.275 * Math.min(1, Math.min(i, n - 1 - i) / fade) * Math.sin(2 * Math.PI * 880 * i / rate);
            return A.beepBuffer = b;
        };
        // The decoded sound of a file, once per path; a file that is no WAV or cannot be
        // decoded sounds as the alert.
        A.load = function(path) {
            if (path[0] !== '/') path = '/' + path;
            if (A.buffers[path]) return A.buffers[path];
            var bytes = null;
            try { bytes = FS.readFile(path); } catch (e) {}
            var tag = function(at) { return String.fromCharCode.apply(null, bytes.subarray(at, at + 4)); };
            var wav = bytes && bytes.length >= 12 && tag(0) === 'RIFF' && tag(8) === 'WAVE';
            var decoded = wav ? A.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
                              : Promise.resolve(A.beep());
            return A.buffers[path] = decoded.catch(function() { return A.beep(); });
        };
        A.play = function(sound) {
            var turn = ++A.turn;
            A.stop();
            Promise.resolve(sound).then(function(buffer) {
                if (turn !== A.turn) return;
                var source = A.context.createBufferSource();
                source.buffer = buffer;
                source.connect(A.output);
                source.start();
                A.source = source;
            });
        };
        A.stop = function() {
            if (A.source) {
                try { A.source.stop(); } catch (e) {}
                A.source = null;
            }
        };
        try {
            FS.readdir('/Wave').forEach(function(name) {
                if (name.toLowerCase().endsWith('.wav')) A.load('/Wave/' + name);
            });
        } catch (e) {}
    }
});

EM_JS(void, web_audio_unlock, (), {
    var A = Module.audio;
    if (A && A.context && A.context.state === 'suspended') A.context.resume();
});

EM_JS(void, web_sound_play, (const char* path), {
    var A = Module.audio;
    var p = UTF8ToString(path);
    if (A) A.last = p;
    if (!A || !A.context || A.context.state !== 'running') return;
    A.play(A.load(p));
});

EM_JS(void, web_alert, (), {
    var A = Module.audio;
    if (A && A.context && A.context.state === 'running') A.play(A.beep());
});

EM_JS(void, web_sound_stop, (), {
    var A = Module.audio;
    if (A && A.context) {
        ++A.turn;
        A.stop();
    }
});
// clang-format on

void host_sound_play(const char* path) {
    if (path) web_sound_play(path);
}

void host_alert() {
    web_alert();
}
