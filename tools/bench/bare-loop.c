/* The bare loop that the game's idle cost is measured against: an 800 by 600 OpenGL window that
   is cleared, presented and given a 1 ms sleep, pass after pass, until it is closed. */
#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(800, 600, 24, SDL_OPENGL) == NULL)
        return 1;
    SDL_WM_SetCaption("Pellumo bare loop", NULL);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) {
                SDL_Quit();
                return 0;
            }
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapBuffers();
        SDL_Delay(1);
    }
}
