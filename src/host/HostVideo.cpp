#include "host/HostVideo.h"

#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostCursor.h"
#include "host/HostDrawOrder.h"
#include "host/HostFrame.h"
#include "host/HostGlState.h"
#include "host/HostPaths.h"
#include "host/HostPictureFile.h"
#include "host/HostSound.h"
#include "host/HostTestSeams.h"
#include "host/HostTexture.h"
#include "host/HostWindowFocus.h"
#include "host/HostWindowSize.h"

HostSurface* screenSurface = nullptr;
HostSurface* backgroundImage = nullptr;
HostSurface* tileImage = nullptr;
HostSurface* frameImage = nullptr;
HostSurface* cursorImage = nullptr;
HostSurface* smallCircleImage = nullptr;
HostSurface* bigCircleImage = nullptr;

namespace {

const char* const TITLE = "Pellumo Demo";
const char* const VERSION = "1.0.1";
const char* const BUILD = "13";
const char* const ICON_FILE = "res/pc/icon.png";
const char* const WINDOW_POSITION = "SDL_VIDEO_WINDOW_POS";

// The reason is printed once SDL has shut down: a text-mode driver would hide it otherwise.
[[noreturn]] void failVideo(const char* what)
{
    std::string reason = std::string(what) + ": " + SDL_GetError();
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
        reason += " (there is no X display: DISPLAY is not set)";
    SDL_Quit();
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(1);
}

// Mesa's software renderer takes some megabytes for each frame and gives them back at its end;
// at the allocator's default trim threshold they go back to the system every time and each page
// faults in anew on the next frame (half the time of composing a busy frame). Keeping up to 32 MB
// of free heap spares that.
void keepRendererMemory()
{
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

// The renderer's frame memory that a mode switch leaves free stays in the heap: blocks taken
// while the mode changes pin its top, and the threshold above keeps the rest, so that every
// switch would raise the program's resident memory. A switch is rare; the pages go back at
// its end and the next frames take what they need.
void giveBackRendererMemory()
{
    malloc_trim(0);
}

void startSdl()
{
    keepRendererMemory();
    setenv(WINDOW_POSITION, "center", 1);
    // Without a display SDL would fall back to a text-mode driver; the game needs X.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0)
        failVideo("Cannot start the video");
    stopAtStartStep("window");
    // The game plays without sound when there is no audio device.
    startAudio();
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr && info->current_w > 0 && info->current_h > 0) {
        desktopWidth = info->current_w;
        desktopHeight = info->current_h;
    }
}

// Set before every mode change; SDL keeps it for the window it makes.
void setWindowIcon()
{
    SDL_Surface* icon = loadPictureFile(programFilePath(ICON_FILE).c_str());
    if (icon == nullptr)
        return;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

void setUpContext(int width, int height)
{
    // A new context: what the host last set belongs to the one before.
    forgetGlState();
    // A first black swap: some drivers learn the new window size only at a swap.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapBuffers();
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    setVirtualProjection(width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void loadBackdrop()
{
    backgroundImage = loadImageTexture("res/pc/background.png");
    tileImage = loadImageTexture("res/pc/tile.png");
    frameImage = loadImageTexture("res/pc/frame.png");
    cursorImage = loadImageTexture("res/pc/cursor.png");
    smallCircleImage = loadTurnedTexture("res/pc/atomic-circle-smal.png");
    bigCircleImage = loadTurnedTexture("res/pc/atomic-circle-big.png");
    if (cursorImage == nullptr)
        ownCursorActive = false;
}

int compareVideoModePointers(const void* a, const void* b)
{
    return compareVideoModes(static_cast<const SDL_Rect*>(a), static_cast<const SDL_Rect*>(b));
}

int aspectOf(int width, int height)
{
    return height > 0 ? width * 100 / height : 0;
}

// Between two OpenGL modes of one depth SDL only resizes its window and keeps the context, and
// with it every texture; a driver that makes a new context has none of the old names.
bool renderTextureKept()
{
    return screenSurface != nullptr && screenSurface->textureName != 0
        && glIsTexture(screenSurface->textureName) == GL_TRUE;
}

// The textures of the context before are gone with it.
void refillNewContext()
{
    forgetBackdropCache();
    // Images first, under their old names, so that the new render texture cannot take one.
    reloadAllTextures();
    if (screenSurface != nullptr) {
        screenSurface->textureName = 0;
        screenSurface->textureWidth = -1;
        screenSurface->textureHeight = -1;
    }
}

Uint32 videoModeFlags(bool windowedMode)
{
    return SDL_OPENGL | (windowedMode ? 0 : SDL_FULLSCREEN);
}

} // namespace

void setVirtualProjection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

int nextPowerOfTwo(int n)
{
    int power = 1;
    while (power < n)
        power *= 2;
    return power;
}

void copyResourcePath(char* destination, const char* name)
{
    std::strcpy(destination, name[0] == '/' ? name + 1 : name);
}

const char* formatWindowCaption(int frames)
{
    static char caption[128];
    if (frames == 0)
        std::snprintf(caption, sizeof(caption), "%s %s", TITLE, VERSION);
    else
        std::snprintf(caption, sizeof(caption), "%s %s build %s (%d FPS)", TITLE, VERSION, BUILD, frames);
    return caption;
}

int compareVideoModes(const SDL_Rect* a, const SDL_Rect* b)
{
    const int desktopAspect
        = desktopHeight > 0 ? aspectOf(desktopWidth, desktopHeight) : aspectOf(windowWidth, windowHeight);
    const int distanceA = std::abs(aspectOf(a->w, a->h) - desktopAspect) / 10 * 10;
    const int distanceB = std::abs(aspectOf(b->w, b->h) - desktopAspect) / 10 * 10;
    if (distanceA != distanceB)
        return distanceA - distanceB;
    const int heightA = a->h < windowHeight ? 2147483647 : a->h - windowHeight;
    const int heightB = b->h < windowHeight ? 2147483647 : b->h - windowHeight;
    // Compared, not subtracted: the largest int minus a small distance must stay positive.
    return heightA < heightB ? -1 : (heightA > heightB ? 1 : 0);
}

void chooseFromVideoModes(SDL_Rect* modes, int count, int currentWidth, int currentHeight)
{
    std::printf("Available fullscreen modes:\n\n");
    if (count > 0)
        std::qsort(modes, static_cast<std::size_t>(count), sizeof(SDL_Rect), compareVideoModePointers);
    for (int i = 0; i < count; ++i) {
        const bool current = modes[i].w == currentWidth && modes[i].h == currentHeight;
        std::printf("%s%d x %d (%.2f)\n", current ? "* " : "  ", modes[i].w, modes[i].h,
            modes[i].h > 0 ? static_cast<double>(modes[i].w) / modes[i].h : 0.0);
    }
    if (count > 0) {
        fullscreenWidth = modes[0].w;
        fullscreenHeight = modes[0].h;
    }
}

void chooseFullscreenMode()
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const int currentWidth = info != nullptr ? info->current_w : 0;
    const int currentHeight = info != nullptr ? info->current_h : 0;
    std::printf("Desktop resolution is %dx%d (%.2f)\n\n", currentWidth, currentHeight,
        currentHeight > 0 ? static_cast<double>(currentWidth) / currentHeight : 0.0);
    SDL_Rect** listed = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
    if (listed == reinterpret_cast<SDL_Rect**>(-1)) {
        std::printf("All resolutions available.\n");
        return;
    }
    std::vector<SDL_Rect> modes;
    for (int i = 0; listed != nullptr && listed[i] != nullptr; ++i)
        modes.push_back(*listed[i]);
    // With no mode listed the fullscreen size stays as it was.
    chooseFromVideoModes(modes.data(), static_cast<int>(modes.size()), currentWidth, currentHeight);
}

void setVideoMode(bool windowedMode, bool reinitialise)
{
    if (!reinitialise) {
        startSdl();
        forgetCursors();
        useOwnCursor();
    }
    SDL_EnableKeyRepeat(500, 30);
    SDL_EnableUNICODE(1);
    SDL_WM_SetCaption(formatWindowCaption(0), nullptr);
    if (scaleMode != 0) {
        fullscreenWidth = desktopWidth;
        fullscreenHeight = desktopHeight;
    } else {
        chooseFullscreenMode();
    }
    const int modeWidth = windowedMode ? windowWidth : fullscreenWidth;
    const int modeHeight = windowedMode ? windowHeight : fullscreenHeight;
    setWindowIcon();
    // What waits to be drawn belongs to the context before the mode change.
    if (reinitialise)
        beginImmediateDraw();
    else
        forgetBackdropCache();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The swap waits for the display where the driver offers it, instead of rendering as fast
    // as it can.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
    // Before the mode: the focus moves while SDL sets it, and Xlib may read that at once.
    holdFocusInFullscreen(!windowedMode);
    if (SDL_SetVideoMode(modeWidth, modeHeight, 24, videoModeFlags(windowedMode)) == nullptr)
        failVideo("Cannot open an OpenGL window");
    const bool contextKept = reinitialise && renderTextureKept();
    setUpContext(modeWidth, modeHeight);
    if (reinitialise) {
        if (!contextKept)
            refillNewContext();
        setViewportSize(modeWidth, modeHeight, scaleMode != 0);
    } else {
        loadBackdrop();
    }
    watchWindowSize();
    SDL_SetEventFilter(sdlEventFilter);
    useSystemCursor();
    if (reinitialise)
        giveBackRendererMemory();
}

void setViewportSize(int width, int height, bool scale)
{
    if (screenSurface == nullptr || width <= 0 || height <= 0)
        return;
    const int virtualWidth = scale ? width * windowHeight / height : width;
    const int virtualHeight = scale ? windowHeight : height;
    const int textureWidth = nextPowerOfTwo(virtualWidth);
    const int textureHeight = nextPowerOfTwo(virtualHeight);
    gameScreenSize(virtualWidth, virtualHeight);
    screenSurface->width = virtualWidth;
    screenSurface->height = virtualHeight;
    screenSurface->outputWidth = width;
    screenSurface->outputHeight = height;
    if (textureWidth != screenSurface->textureWidth || textureHeight != screenSurface->textureHeight) {
        createRenderTexture(screenSurface, textureWidth, textureHeight);
        screenSurface->textureWidth = textureWidth;
        screenSurface->textureHeight = textureHeight;
    }
    setVirtualProjection(virtualWidth, virtualHeight);
}

void followWindowSize(int width, int height)
{
    const SDL_Surface* video = SDL_GetVideoSurface();
    if (screenSurface == nullptr || video == nullptr || windowed == 0 || width <= 0 || height <= 0)
        return;
    const bool sameMode = video->w == width && video->h == height;
    if (sameMode && screenSurface->outputWidth == width && screenSurface->outputHeight == height)
        return;
    // SDL draws into a window of the size of its last mode: without a new mode the picture
    // would stay that size, cut off or short of the window. Between windows of one kind SDL only
    // resizes, and the context keeps its textures.
    if (!sameMode) {
        const char* const position = std::getenv(WINDOW_POSITION);
        const std::string kept = position != nullptr ? position : "";
        // The window stays where it was put instead of going back to the centre.
        unsetenv(WINDOW_POSITION);
        SDL_Surface* resized = SDL_SetVideoMode(width, height, 24, videoModeFlags(true));
        if (position != nullptr)
            setenv(WINDOW_POSITION, kept.c_str(), 1);
        if (resized == nullptr)
            failVideo("Cannot resize the OpenGL window");
    }
    setViewportSize(width, height, scaleMode != 0);
}

HostSurface* createScreenSurface()
{
    setVideoMode(windowed != 0, false);
    screenSurface = newHostSurface(startupScreenWidth, startupScreenHeight);
    return screenSurface;
}
