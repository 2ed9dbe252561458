// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Sound on SDL_mixer: one channel, so a new sound cuts off the one playing, as the game
// expects. Without an audio device everything here is silent, until one appears.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/host_sdl.h"

namespace {

// waiting: no device yet, but one that appears is opened.
enum class AudioState { untried, open, waiting, unavailable };
AudioState audio = AudioState::untried;

// Loaded once per path; a path that failed keeps nullptr so it is not tried again.
std::unordered_map<std::string, Mix_Chunk*> chunks;
Mix_Chunk* beep = nullptr;

constexpr int SOUND_CHANNEL = 0;
constexpr int SOUND_VOLUME = MIX_MAX_VOLUME * 3 / 4;

void put_le(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A short 880 Hz tone, standing in for the system's alert sound.
Mix_Chunk* make_beep() {
    constexpr int RATE = 22050;
    constexpr int SAMPLES = RATE * 12 / 100;
    constexpr int FADE = RATE / 200;
    std::vector<uint8_t> wav;
    const char* riff = "RIFF";
    wav.insert(wav.end(), riff, riff + 4);
    put_le(wav, 36 + SAMPLES * 2, 4);
    const char* fmt = "WAVEfmt ";
    wav.insert(wav.end(), fmt, fmt + 8);
    put_le(wav, 16, 4);
    put_le(wav, 1, 2);  // PCM
    put_le(wav, 1, 2);  // mono
    put_le(wav, RATE, 4);
    put_le(wav, RATE * 2, 4);
    put_le(wav, 2, 2);
    put_le(wav, 16, 2);
    const char* data = "data";
    wav.insert(wav.end(), data, data + 4);
    put_le(wav, SAMPLES * 2, 4);
    for (int i = 0; i < SAMPLES; ++i) {
        const double edge = std::min(1.0, std::min(i, SAMPLES - 1 - i) / double(FADE));
        const double v = 9000.0 * edge * std::sin(2.0 * M_PI * 880.0 * i / RATE);
        put_le(wav, uint32_t(int32_t(std::lround(v))) & 0xFFFFu, 2);
    }
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
}

// Only RIFF/WAVE files count as sounds (the mixer would also decode other formats).
bool is_wav_file(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char head[12];
    const bool ok = std::fread(head, 1, 12, f) == 12 && std::memcmp(head, "RIFF", 4) == 0 &&
                    std::memcmp(head + 8, "WAVE", 4) == 0;
    std::fclose(f);
    return ok;
}

bool audio_ready() {
    if (audio == AudioState::untried) sound_open();
    return audio == AudioState::open;
}

void play(Mix_Chunk* chunk) {
    if (chunk) Mix_PlayChannel(SOUND_CHANNEL, chunk, 0);
}

}  // namespace

namespace {

// Opens the mixer on the default output device; false (and silent) without one.
bool open_device(bool say_why) {
    // Small buffers: a sound should start within a frame or two of the event.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (say_why) std::fprintf(stderr, "graboglumps: no sound for now: %s\n", Mix_GetError());
        return false;
    }
    Mix_Volume(-1, SOUND_VOLUME);
    beep = make_beep();
    return true;
}

// Sounds are held in the device's format: a new device loads them afresh.
void close_device() {
    Mix_HaltChannel(-1);
    for (auto& entry : chunks)
        if (entry.second) Mix_FreeChunk(entry.second);
    chunks.clear();
    if (beep) Mix_FreeChunk(beep);
    beep = nullptr;
    Mix_CloseAudio();
}

}  // namespace

void sound_open() {
    if (audio != AudioState::untried) return;
    audio = AudioState::unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "graboglumps: no sound: %s\n", SDL_GetError());
        return;
    }
    // Without a device now, the audio subsystem stays up to report one that appears.
    audio = open_device(true) ? AudioState::open : AudioState::waiting;
}

void sound_device_changed(bool added) {
    if (added) {
        if (audio == AudioState::waiting && open_device(false)) audio = AudioState::open;
        return;
    }
    // Only an open device is reported gone, and the only one open is the mixer's. Another
    // device may still be there (the speakers after the headset).
    if (audio != AudioState::open) return;
    close_device();
    audio = open_device(false) ? AudioState::open : AudioState::waiting;
}

void sound_close() {
    if (audio == AudioState::open) close_device();
    if (audio == AudioState::open || audio == AudioState::waiting)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = AudioState::unavailable;
}

void host_sound_play(const char* path) {
    if (!path || !audio_ready()) return;
    const auto found = chunks.find(path);
    Mix_Chunk* chunk;
    if (found != chunks.end()) {
        chunk = found->second;
    } else {
        chunk = is_wav_file(path) ? Mix_LoadWAV(path) : nullptr;
        chunks.emplace(path, chunk);
    }
    // Like the system call the game was made for: a sound that cannot be had is replaced by
    // the alert sound.
    play(chunk ? chunk : beep);
}

void host_alert() {
    if (audio_ready()) play(beep);
}
