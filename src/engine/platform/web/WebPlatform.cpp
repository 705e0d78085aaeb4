/*
 * Sets up a WebGL 2 context on the page's canvas, builds the renderer and sound device, and
 * connects browser events to them. Each callback receives the platform as its user data and passes
 * the event to the input source, or to the platform for size, visibility and leaving. The page's
 * script has no such pointer, so its two exported functions go through g_platform. Callbacks hold
 * raw pointers, so the destructor removes them before it frees anything.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/web/WebAudioDevice.h"

namespace engine {
namespace {

WebPlatform* g_platform = nullptr;  // the page has one; the back navigation reaches it through this

// The return value tells emscripten whether to suppress the browser's default action. Only the
// press is taken; releases and moves are reported to the game and still left to the page.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    WebInputSource& input = static_cast<WebPlatform*>(data)->input();
    const double x = static_cast<double>(e->targetX);
    const double y = static_cast<double>(e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input.MouseDown(e->button, x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            input.MouseUp(e->button, x, y);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input.MouseMove(x, y);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebInputSource& input = static_cast<WebPlatform*>(data)->input();
    // The last case covers both touchend and touchcancel, so a touch the system interrupts also
    // lifts its finger.
    const auto phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInputSource::TouchPhase::Start
                       : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInputSource::TouchPhase::Move
                                                            : WebInputSource::TouchPhase::End;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change. Without this test, putting down a
        // second finger would report the first as starting again.
        if (!t.isChanged) continue;
        input.Touch(t.identifier, phase, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    }
    // Taken, so the browser neither scrolls nor makes mouse events of its own from the touch.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    WebInputSource& input = static_cast<WebPlatform*>(data)->input();
    // Only keys the game has a name for are taken; the browser keeps its own behaviour for the
    // others, such as F13.
    return input.Key(e->code, e->key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    // Visibility stands in for focus here: a page that is still visible counts as focused even
    // when another window has the keyboard.
    static_cast<WebPlatform*>(data)->OnFocus(e->hidden == 0);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebPlatform*>(data)->UpdateSizes();
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void* data) {
    static_cast<WebPlatform*>(data)->OnLeave();
    return nullptr;  // no "leave the page?" question
}

}  // namespace

}  // namespace engine

// The page's back navigation (see the page's script): the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void stackworks_back() {
    // The script can call this before Open has finished or after the platform is gone, when the
    // pointer is null. C linkage and KEEPALIVE keep the function under a plain name that the
    // script can find.
    if (engine::g_platform) engine::g_platform->input().Back();
}

// The page is hidden for good (pagehide): the save is written now, as when leaving it.
extern "C" EMSCRIPTEN_KEEPALIVE void stackworks_leave() {
    // One departure may arrive both here and through OnBeforeUnload, and nothing filters the
    // second call, so the leave handler must cope with running more than once.
    if (engine::g_platform) engine::g_platform->OnLeave();
}

namespace engine {

std::unique_ptr<WebPlatform> WebPlatform::Open(const WebPlatformOptions& options, std::string& error) {
    std::unique_ptr<WebPlatform> platform(new WebPlatform());
    platform->m_canvas = options.canvas;
    platform->m_design = {options.renderer.designWidth, options.renderer.designHeight};
    // The init call fills in defaults, so it has to come before the fields set below.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;  // the renderer multisamples offscreen where it pays
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(platform->m_canvas.c_str(), &attributes);
    // Emscripten reports failure as zero or a negative result code; a real handle is positive.
    if (context <= 0) {
        error = "this browser gives the page no WebGL 2";
        return nullptr;
    }
    platform->m_context = static_cast<int>(context);
    // Must precede the renderer, whose GL calls go to whichever context is current.
    emscripten_webgl_make_context_current(context);
    platform->m_gl = std::make_unique<GlRenderer>(options.renderer);
    // No swap function is given: the browser shows the canvas by itself once the frame's callback
    // returns.
    platform->m_presenting = std::make_unique<PresentingRenderer>(*platform->m_gl, nullptr);
    platform->m_audio = std::make_unique<WebAudioDevice>();

    WebPlatform* self = platform.get();
    const char* canvas = platform->m_canvas.c_str();
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, OnMouse);
    // Moves and releases anywhere on the page: a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(canvas, self, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(self, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, OnResize);
    emscripten_set_beforeunload_callback(self, OnBeforeUnload);
    g_platform = self;
    // Gives the renderer and the pointer mapping their first sizes; the resize callback reports
    // only later changes.
    platform->UpdateSizes();
    EmscriptenVisibilityChangeEvent visibility;
    // Set directly, because the visibility callback hears only changes and would miss a page
    // opened in a background tab. No focus handler can be installed yet, so the caller has to read
    // the state after Open.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
        platform->m_focused = false;
    return platform;
}

WebPlatform::~WebPlatform() {
    // Cleared only if it still points here, so that destroying an older platform does not
    // disconnect a newer one.
    if (g_platform == this) g_platform = nullptr;
    // Comes before the members are freed, since a late resize event would call UpdateSizes on a
    // renderer that is gone.
    emscripten_html5_remove_all_event_listeners();
    // The renderer's GL objects go while the context is still current.
    m_presenting.reset();
    m_gl.reset();
    if (m_context > 0) emscripten_webgl_destroy_context(m_context);
}

void WebPlatform::UpdateSizes() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(m_canvas.c_str(), &cssWidth, &cssHeight);
    // A canvas that is not laid out yet, or is hidden, measures zero; the design size keeps the
    // drawable and the mapping from being empty.
    if (cssWidth < 1.0 || cssHeight < 1.0) {
        cssWidth = m_design.x;
        cssHeight = m_design.y;
    }
    // Drawn at the screen's own resolution (HiDPI), as the desktop's window is.
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    // A canvas of 450 by 800 CSS pixels at a ratio of 1.5 is drawn at 675 by 1200. Ratios below 1,
    // as when the page is zoomed out, count as 1.
    const glm::ivec2 drawable{static_cast<int>(std::lround(cssWidth * ratio)),
                              static_cast<int>(std::lround(cssHeight * ratio))};
    // Setting a canvas's size clears it even when the size is the same, so this happens only on a
    // real change.
    if (drawable != m_drawable) {
        m_drawable = drawable;
        emscripten_set_canvas_element_size(m_canvas.c_str(), drawable.x, drawable.y);
        m_gl->SetDrawableSize(drawable.x, drawable.y);
    }
    // Updated even when the drawable is unchanged: 450 CSS pixels at ratio 2 and 900 at ratio 1
    // both give 900, yet pointer positions scale differently.
    m_input.SetMapping(
        PointerMapping({static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight))},
                       drawable, m_design));
}

void WebPlatform::OnFocus(bool focused) {
    // Repeated reports of the same state stop here, so the handler hears only changes.
    if (focused == m_focused) return;
    m_focused = focused;
    if (m_onFocus) m_onFocus(focused);
}

void WebPlatform::OnLeave() {
    if (m_onLeave) m_onLeave();
}

}  // namespace engine
