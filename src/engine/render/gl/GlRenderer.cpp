#include "engine/render/gl/GlRenderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/UiDraw.h"
#include "engine/render/frontend/SceneFrontEnd.h"
#include "engine/render/gl/FontLibrary.h"
#include "engine/render/gl/FrameTargets.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/InterfaceDrawer.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/SceneDrawer.h"
#include "engine/render/gl/SceneTarget.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/TextDrawer.h"
#include "engine/render/gl/UiAtlas.h"
#include "engine/render/gl/UiBatch.h"

namespace engine {
namespace {

// Mesa's CPU rasterisers: everything a pixel costs is CPU time there.
bool SoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("SWR") != std::string::npos;
}

// Equal to within one 8-bit step per channel: a difference of 1/255 passes, 2/255 does not. Alpha
// is not compared.
bool SameColor(const Color& a, const Color& b) {
    const float e = 1.5f / 255.0f;
    return std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e;
}

}  // namespace

struct GlRenderer::Impl {
    explicit Impl(const GlRendererOptions& o)
        : options(o),
          fonts(o.textFont, o.emojiFont),
          atlas(fonts),
          sprites(fonts, atlas),
          text(fonts, atlas, batch),
          interface(sprites, text, batch),
          software(SoftwareRasterizer()),
          scene(meshes, sprites, batch, text, interface, fonts, software ? 1024 : 2048) {}

    GlRendererOptions options;
    int width = 1;
    int height = 1;
    Letterbox letterbox;
    FontLibrary fonts;
    UiAtlas atlas;
    SpriteCache sprites;
    UiBatch batch;
    TextDrawer text;
    InterfaceDrawer interface;
    MeshCache meshes;
    bool software;  // a CPU rasteriser: fewer pixels where they do not show
    SceneDrawer scene;
    SceneFrontEnd front;  // what each camera draws, gathered from the scene
    SkyPass sky;
    FrameTargets targets;
    SceneTarget sceneTarget;
    float sceneScale = 1.0f;
    GlRenderStats stats;
    GLuint window = 0;  // the framebuffer the frame goes to, as bound when it began
    bool inFrame = false;
    bool clearPending = false;  // the frame's clear waits for the first drawing into it
    bool skyDrawn = false;
    int samples = 0;
    bool hasFrame = false;
    // RGB rows, top row first. Filled by EndFrame when there is no offscreen target, otherwise by
    // SaveScreenshot.
    std::vector<std::uint8_t> pixels;

    void Viewport(const Letterbox& box) { glViewport(box.x, box.y, box.width, box.height); }
    // Binds the frame's own target again (the kept frame, or the window).
    void BindFrame() {
        if (targets.ready()) {
            targets.BindForDrawing();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, window);
        }
    }
    void WholeViewport() { glViewport(0, 0, width, height); }
    bool offscreen() const { return options.keepFrames || samples > 1; }
    // Clears the frame's target when nothing has been drawn into it yet. Left until then so that the
    // sun's map, drawn first, does not make a CPU rasteriser finish the cleared frame before it starts.
    // Callers set their own viewport after it.
    void ClearFrame() {
        if (!clearPending) return;
        clearPending = false;
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(SkyPass::kTop.r, SkyPass::kTop.g, SkyPass::kTop.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    void AddSceneStats() {
        const SceneStats& s = scene.stats();
        stats.meshes += s.meshes;
        stats.meshDraws += s.meshDraws;
        stats.translucent += s.translucent;
        stats.shadowCasters += s.shadowCasters;
        stats.triangles += s.triangles;
        stats.shadowTriangles += s.shadowTriangles;
        ++stats.cameras;
    }
    void PlainSky() {
        if (skyDrawn) return;
        ClearFrame();
        WholeViewport();
        sky.Draw(SkyPass::kTop, SkyPass::kBottom, height, false);
        skyDrawn = true;
    }
};

GlRenderer::GlRenderer(const GlRendererOptions& options) : m_impl(std::make_unique<Impl>(options)) {
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    SetDrawableSize(viewport[2], viewport[3]);
    Impl& d = *m_impl;
    d.samples = options.msaaSamples >= 0 ? options.msaaSamples : (d.software ? 0 : 4);
    const float scale = options.sceneScale >= 0.0f ? options.sceneScale
                                                   : (d.software ? GlRendererOptions::kSoftwareScale : 1.0f);
    d.sceneScale = std::clamp(scale, 0.25f, 1.0f);
    SceneFrontEnd::Options front;
    front.shadowMapSize = d.scene.shadowMapSize();
    front.shadowEvery = options.shadowEvery >= 1 ? options.shadowEvery : (d.software ? 2 : 1);
    front.sphereImpostors = d.scene.spheresReady();
    SpriteCache* sprites = &d.sprites;
    front.translucentTexture = [sprites](const std::string& name) { return sprites->Get(name).translucent; };
    d.front.SetOptions(std::move(front));
    // Everything before the atlas's texture moves must be drawn with the positions it was given.
    d.atlas.SetBeforeChange([&d] { d.batch.Flush(); });
    d.batch.SetBeforeDraw([&d] { d.atlas.Prepare(); });
    // The built-in sprites and the atlas's first mipmaps now rather than in the first frame (the driver
    // sets up its mipmap maker on first use, which belongs with the rest of start-up).
    d.sprites.Get("");
    d.sprites.Dot();
    d.atlas.Prepare();
    if (d.fonts.hasTextFont()) {
        FontLibrary* fonts = &d.fonts;
        InstalledTextMeasure::Set(
            [fonts](std::string_view plain, int size) { return MeasureText(plain, size, *fonts); });
    }
    if (!ready())
        Log::Error("The OpenGL renderer could not build its shaders; frames show only the sky colour");
}

GlRenderer::~GlRenderer() {
    // Runs before m_impl is freed, while the font pointer held by the callback is still valid.
    if (m_impl->fonts.hasTextFont()) InstalledTextMeasure::Set({});
}

bool GlRenderer::ready() const {
    return m_impl->batch.ready() && m_impl->scene.ready() && m_impl->sky.ready();
}

const GlRenderStats& GlRenderer::stats() const {
    return m_impl->stats;
}

void GlRenderer::SetDrawableSize(int width, int height) {
    // A minimised window can report a size of 0. At least one pixel keeps the targets and the
    // letterbox arithmetic valid. The targets themselves are resized in the next BeginFrame.
    m_impl->width = std::max(1, width);
    m_impl->height = std::max(1, height);
    m_impl->letterbox = Letterbox::Fit(m_impl->options.designWidth, m_impl->options.designHeight,
                                       m_impl->width, m_impl->height);
}

const Letterbox& GlRenderer::letterbox() const {
    return m_impl->letterbox;
}

void GlRenderer::BeginFrame() {
    Impl& d = *m_impl;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    d.window = static_cast<GLuint>(bound);
    if (!d.offscreen()) {
        d.targets.Release();
    } else if (d.targets.width() != d.width || d.targets.height() != d.height || !d.targets.ready()) {
        d.targets.Resize(d.width, d.height, d.samples);
    }
    if (d.targets.ready()) d.targets.BindForDrawing();
    d.inFrame = true;
    d.clearPending = true;
    d.skyDrawn = false;
    d.stats = {};
    d.batch.ResetStats();
    d.WholeViewport();
}

void GlRenderer::DrawScene(const Scene& scene, const UiDrawRecords& interface) {
    Impl& d = *m_impl;
    if (!d.inFrame || !d.scene.ready()) return;
    d.front.Collect(scene);
    const std::vector<const Camera*>& cameras = d.front.camerasBehindInterface();
    if (cameras.empty()) d.PlainSky();
    // Fewer pixels for the scene: it is drawn into a target of its own and scaled up into the frame.
    const bool scaled =
        !cameras.empty() && d.sceneScale < 1.0f &&
        d.sceneTarget.Resize(static_cast<int>(std::lround(d.letterbox.width * d.sceneScale)),
                             static_cast<int>(std::lround(d.letterbox.height * d.sceneScale)));
    const int viewportHeight = scaled ? d.sceneTarget.height() : d.letterbox.height;
    for (const Camera* camera : cameras) {
        const SceneDrawList& list = d.front.Prepare(interface, *camera, viewportHeight);
        // The first camera's sky (its background at the top) fills the drawable behind its scene.
        SceneDrawer::Sky sky;
        if (!d.skyDrawn) {
            const Color top = list.view.background;
            const bool art = SameColor(top, SkyPass::kTop);
            sky = {&d.sky, art ? SkyPass::kTop : top, art ? SkyPass::kBottom : SkyPass::BottomFor(top),
                   d.width, d.height};
            if (scaled) {
                sky.drawableWidth = d.sceneTarget.width();
                sky.drawableHeight = d.sceneTarget.height();
            }
            d.skyDrawn = true;
        }
        d.scene.Prepare(list);
        if (scaled) {
            d.sceneTarget.BindForDrawing();
            glViewport(0, 0, d.sceneTarget.width(), d.sceneTarget.height());
        } else {
            d.ClearFrame();
            d.Viewport(d.letterbox);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
        d.scene.Draw(list, interface, sky);
        d.AddSceneStats();
    }
    if (scaled) {
        d.BindFrame();
        d.ClearFrame();
        // Bars beside the picture show the art's sky.
        if (d.letterbox.width < d.width || d.letterbox.height < d.height) {
            d.WholeViewport();
            d.sky.Draw(SkyPass::kTop, SkyPass::kBottom, d.height, false);
        }
        d.Viewport(d.letterbox);
        d.sceneTarget.DrawScaled(d.letterbox.width, d.letterbox.height);
    }
    d.stats.drawCalls = d.batch.drawCalls();
}

void GlRenderer::DrawInterface(const UiDrawRecords& interface) {
    Impl& d = *m_impl;
    if (!d.inFrame || !d.batch.ready()) return;
    d.PlainSky();
    int items = 0;
    for (const UiCanvasRecord& canvas : interface.canvases) {
        if (canvas.space == UiCanvasSpace::Screen) items += static_cast<int>(canvas.itemCount);
    }
    d.stats.interfaceItems = items;
    if (items == 0) return;
    d.Viewport(d.letterbox);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Screen canvases place their world in screen pixels, origin bottom-left.
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    d.batch.Begin(glm::ortho(0.0f, w, 0.0f, h, -100000.0f, 100000.0f));
    for (const UiCanvasRecord& canvas : interface.canvases) {
        if (canvas.space == UiCanvasSpace::Screen)
            d.interface.Draw(interface, canvas, static_cast<float>(d.letterbox.width) / w);
    }
    d.batch.Flush();
    glDisable(GL_BLEND);
    // Cameras over the interface: their meshes on top of every canvas, with a depth buffer of their own.
    for (const Camera* camera : d.front.camerasOverInterface()) {
        const SceneDrawList& list = d.front.Prepare(interface, *camera, d.letterbox.height);
        d.scene.Prepare(list);
        d.Viewport(d.letterbox);
        glClear(GL_DEPTH_BUFFER_BIT);
        d.scene.Draw(list, interface, SceneDrawer::Sky{});
        glDisable(GL_DEPTH_TEST);
        ++d.stats.cameras;
    }
    d.stats.drawCalls = d.batch.drawCalls();
}

void GlRenderer::EndFrame() {
    Impl& d = *m_impl;
    if (!d.inFrame) return;
    d.PlainSky();
    d.inFrame = false;
    if (!d.offscreen()) return;
    d.targets.Finish(d.window);
    d.hasFrame = d.targets.ready();
    if (!d.targets.ready()) {
        // No offscreen target: the frame went straight to the window; keep a copy now, before the swap.
        d.pixels.resize(static_cast<size_t>(d.width) * d.height * 3);
        std::vector<std::uint8_t> rows(d.pixels.size());
        GlReadRgbPixels(0, 0, d.width, d.height, rows.data());
        const size_t row = static_cast<size_t>(d.width) * 3;
        for (int y = 0; y < d.height; ++y)
            std::copy_n(rows.data() + static_cast<size_t>(d.height - 1 - y) * row, row,
                        d.pixels.data() + static_cast<size_t>(y) * row);
        d.hasFrame = true;
    }
}

bool GlRenderer::SaveScreenshot(const std::string& file) {
    Impl& d = *m_impl;
    if (!d.offscreen()) {
        Log::Error("No screenshot: this renderer draws straight into the window and keeps no frame");
        return false;
    }
    if (!d.hasFrame) return false;
    if (d.targets.ready() && !d.targets.Read(d.pixels)) return false;
    const int w = d.targets.ready() ? d.targets.width() : d.width;
    const int h = d.targets.ready() ? d.targets.height() : d.height;
    const int ok = stbi_write_png(file.c_str(), w, h, 3, d.pixels.data(), w * 3);
    if (!ok) Log::Error("Could not write the screenshot {}", file);
    return ok != 0;
}

}  // namespace engine
