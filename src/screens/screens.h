// SPDX-License-Identifier: GPL-3.0-or-later
// The per-frame function of every screen. Each draws the whole frame into
// surface (320x240) and moves the machine on by setting screen_state and
// screen_timer; false ends the program.
#pragma once

#include <SDL/SDL.h>

bool screen_presents(SDL_Surface* surface, int width, int height, const Uint8* keys);
void presents_reset();
bool screen_mainmenu(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_instructions(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_entertext(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_chooseship(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_levelintro(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_game(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_replaybrowser(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_replay(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_gameover(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_endofpack(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_redefinekeys(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_choosepack(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_levelcompleted(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_options(SDL_Surface* surface, int width, int height, const Uint8* keys);
bool screen_levelselect(SDL_Surface* surface, int width, int height, const Uint8* keys);
