#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/platform/ThirdPartyAllocations.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/ui/UiDrawList.h"
#include "support/TempDir.h"

namespace engine::testing {

// A picture read back from a screenshot, RGB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The pixel at x, y with y counted from the bottom, as screen coordinates are.
    glm::ivec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The mean colour of a rectangle (bottom-left origin).
    glm::vec3 Mean(int x, int y, int w, int h) const {
        glm::vec3 sum{0.0f};
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                sum += glm::vec3(At(i, j));
        return sum / static_cast<float>(w * h);
    }
};

inline glm::vec3 Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 255), static_cast<float>((rgb >> 8) & 255),
            static_cast<float>(rgb & 255)};
}

// A hidden SDL window with an OpenGL 3.3 core context, and a renderer on it; skips the test when no
// display or context can be had. Screenshots go to a temporary folder, or to STACKWORKS_RENDER_SHOTS when
// set, to look at.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        // The window system and the GL driver keep state for the process's life.
        ThirdPartyAllocations driver;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        m_sdl = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        m_window = SDL_CreateWindow("render test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window) GTEST_SKIP() << "no window: " << SDL_GetError();
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) GTEST_SKIP() << "no OpenGL 3.3 context: " << SDL_GetError();
        SDL_GL_MakeCurrent(m_window, m_context);
        WarmUpDriver();
        Screen::Reset();
        Time::Reset();
    }

    void TearDown() override {
        renderer.reset();
        if (m_context) SDL_GL_DeleteContext(m_context);
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_sdl) SDL_Quit();
        Screen::Reset();
    }

    // The scene at the picture's full resolution unless a test asks otherwise: the tests read its pixels.
    GlRenderer& MakeRenderer(int width, int height, GlRendererOptions options = {}) {
        if (options.sceneScale < 0.0f) options.sceneScale = 1.0f;
        renderer = std::make_unique<GlRenderer>(options);
        renderer->SetDrawableSize(width, height);
        return *renderer;
    }

    // One whole frame of the scene and its interface, as the frame loop draws it.
    void DrawFrame(const Scene& scene) {
        UiDrawList::Collect(scene, records);
        renderer->BeginFrame();
        renderer->DrawScene(scene, records);
        renderer->DrawInterface(records);
        renderer->EndFrame();
    }

    // Saves the last frame and reads it back.
    Picture Shoot(const std::string& name) {
        std::string folder = m_temp.path().string();
        if (const char* keep = std::getenv("STACKWORKS_RENDER_SHOTS"); keep && *keep) folder = keep;
        const std::string file = folder + "/" + name + ".png";
        Picture picture;
        EXPECT_TRUE(renderer->SaveScreenshot(file));
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
        if (!data) {
            ADD_FAILURE() << "cannot read " << file;
            return picture;
        }
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
        return picture;
    }

    LogCapture log;
    std::unique_ptr<GlRenderer> renderer;
    UiDrawRecords records;

private:
    // The driver sets up its shader compiler and its mipmap maker on first use and keeps them for the
    // process; do both here, inside the guard, so the renderer's own allocations stay checked.
    static void WarmUpDriver() {
        GlProgram warm;
        warm.Build("warm-up", "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n",
                   "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
        GlTexture texture;
        texture.Upload(Bitmap(4, 4), true);
    }

    test_support::TempDir m_temp;
    bool m_sdl = false;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};

// Within `tolerance` per channel.
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within "
                   << tolerance << " of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
