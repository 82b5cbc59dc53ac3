#include "host/window/SdlWindow.h"

#include <string_view>

#include "host/sdl/SdlLibrary.h"
#include "host/window/WindowLayout.h"

namespace vyn::window {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's name for the renderer's own name

// Whether the renderer's OpenGL is Mesa's emulation of a graphics processor on the CPU (a
// display without one, a virtual frame buffer): SDL's own software renderer then shows the
// picture for a tenth of the processor time.
bool emulatedGraphics(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view renderer_name(reinterpret_cast<const char*>(name));
    for (const std::string_view emulator : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer_name.find(emulator) != std::string_view::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int scale, std::string* whyNot) {
    if (!sdl::loadSdl(whyNot)) return nullptr;
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    if (!w->create(title, scale, whyNot)) return nullptr;
    return w;
}

bool SdlWindow::create(const std::string& title, int scale, std::string* whyNot) {
    const auto fail = [&] {
        if (whyNot) *whyNot = SDL_GetError();
        return false;
    };
    // The host handles the signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop that dims or locks itself while the show runs would hide it.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail();
    subsystem_ = true;
    // Made for OpenGL from the start: else SDL makes the window anew for its OpenGL renderer,
    // after it has been shown.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const int width = scale * kPictureWidth, height = scale * kPictureHeight;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return fail();
    SDL_SetWindowMinimumSize(window_, kPictureWidth / 4, kPictureHeight / 4);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && emulatedGraphics(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // Else SDL would put the software renderer's frame through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail();
    return true;
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::pictureScale() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return placePicture(width, height).scale;
}

void SdlWindow::show(const Raster& picture, RowRange changed) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PicturePlacement place = placePicture(width, height);
    if (!texture_ || textureWidth_ != picture.width || textureHeight_ != picture.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
        textureWidth_ = picture.width;
        textureHeight_ = picture.height;
        changed = {0, picture.height - 1};
    }
    if (!texture_) return;
    SDL_SetTextureScaleMode(texture_, place.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (changed.first <= changed.last) {
        const SDL_Rect rows{0, changed.first, picture.width, changed.last - changed.first + 1};
        SDL_UpdateTexture(texture_, &rows, &picture.pixels[3u * static_cast<std::size_t>(changed.first * picture.width)],
                          3 * picture.width);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlWindow::waitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void SdlWindow::takeEvents(std::vector<WindowEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: events.push_back({WindowEvent::Kind::closed}); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                events.push_back({WindowEvent::Kind::exposed});
            break;
        case SDL_KEYDOWN:
            events.push_back({WindowEvent::Kind::key, event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0});
            break;
        default: break;
        }
    }
}

}  // namespace vyn::window
