#include "app/WindowedRun.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameSession.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/InputSourceChain.h"
#include "engine/platform/SdlPlatform.h"
#include "game/foundation/SettingsMgr.h"

namespace app {
namespace {

// The longest frame a stall in front (a dragged window, a debugger) is given.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

std::unique_ptr<WindowedRun> WindowedRun::Open(const CommandLine& cl, std::string& error, bool keepFrames,
                                               float sceneScale) {
    engine::SdlPlatformOptions options;
    options.window.width = cl.windowWidth;
    options.window.height = cl.windowHeight;
    options.renderer.keepFrames = keepFrames || !cl.scriptPath.empty() || !cl.screenshotPath.empty();
    options.renderer.sceneScale = sceneScale;
    std::unique_ptr<WindowedRun> run(new WindowedRun());
    run->m_platform = engine::SdlPlatform::Open(options, error);
    if (!run->m_platform) return nullptr;
    engine::Audio::Install(&run->m_platform->audio());
    return run;
}

WindowedRun::~WindowedRun() {
    if (m_input && &engine::Input::source() == m_input.get()) engine::Input::SetSource(nullptr);
    if (m_platform && &engine::Audio::Current() == &m_platform->audio()) engine::Audio::Install(nullptr);
}

engine::IRenderer& WindowedRun::renderer() {
    return m_platform->renderer();
}

engine::GlRenderer& WindowedRun::glRenderer() {
    return m_platform->glRenderer();
}

void WindowedRun::Attach(GameSession& session, bool followFocus) {
    m_input = std::make_unique<engine::InputSourceChain>(
        std::vector<engine::IInputSource*>{&session.input(), &m_platform->input()});
    engine::Input::SetSource(m_input.get());
    m_followFocus = followFocus;
    if (followFocus) {
        m_platform->SetFocusHandler([&session](bool focused) { session.Focus(focused); });
    } else {
        m_platform->SetFocusHandler(nullptr);
    }
}

bool WindowedRun::quitRequested() const {
    return m_platform->quitRequested();
}

bool WindowedRun::Run(GameSession& session, int64_t frames, const std::string& screenshot,
                      const std::function<bool()>& shouldStop, std::string& error) {
    // With vsync the swap sets the pace and the pacer only guards against a driver that claims vsync
    // without waiting; without it, the pacer holds the loop to the display's rate.
    // The player's frame rate lowers it further: with vsync the swap then lands on the display's next frame
    // after the pacer's wait.
    const double refresh = m_platform->window().refreshRate();
    const double margin = m_platform->window().vsync() ? 0.9 : 1.0;
    engine::FramePacer pacer(margin / refresh, kMaxFrameSeconds);
    for (int64_t ran = 0; frames < 0 || ran < frames; ++ran) {
        if ((shouldStop && shouldStop()) || quitRequested()) break;
        // In the background (minimized, hidden or behind another window) the game keeps playing and earning
        // at a few frames a second, drawn only while the window shows; that time is play, not time away.
        if (!m_followFocus || m_platform->focused()) {
            const double wanted = static_cast<double>(SettingsMgr::Instance().GetFrameRate());
            pacer.SetPace(margin / std::min(refresh, wanted), kMaxFrameSeconds);
        } else {
            pacer.SetPace(GameSession::kBackgroundFrameSeconds, GameSession::kBackgroundFrameSeconds);
        }
        session.Step(pacer.BeginFrame(), !m_followFocus || m_platform->visible());
    }
    if (screenshot.empty()) return true;
    if (!m_platform->renderer().SaveScreenshot(screenshot)) {
        error = fmt::format("cannot write the screenshot {}", screenshot);
        return false;
    }
    engine::Log::Info("screenshot: {}", screenshot);
    return true;
}

}  // namespace app
