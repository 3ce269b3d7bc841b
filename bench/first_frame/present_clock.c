// Preloaded into the game: prints the milliseconds from the moment in BOLTFALL_T0 (the monotonic
// clock, in milliseconds, read just before the game was started) to the end of the first frame
// shown in the window (the first SDL_RenderPresent), then ends the game at once.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  const char* t0 = getenv("BOLTFALL_T0");
  const double now = (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
  fprintf(stderr, "first frame after %.1f ms\n", t0 ? now - atof(t0) : -1.0);
  _exit(0);
}
