// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the game's files are on Windows: the working folder, or the program's own folder.
#pragma once

// Makes the folder that holds the game's files the working folder: the working folder when
// it holds them (a double click), else the program's own folder (a shortcut, a command line).
// Only wide calls touch the folder's name, so it may hold letters that the ANSI code page
// lacks; the game's own paths stay relative ASCII. When neither folder holds them, says so
// once on stderr and in a message box naming `program` ("graboglumps.exe"), and the program
// plays on with what it has.
void enter_game_folder(const wchar_t* program);
