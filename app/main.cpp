// Flintquake: the executable. Parses the command line, wires the real backends and runs the loop.
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/backend/sdl_input.h"
#include "engine/backend/sdl_window.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/language.h"
#include "engine/render/render_system.h"
#include "engine/scene/runner.h"
#include "engine/ui/dev_gui.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_system.h"
#include "frame_stats.h"
#include "game/world_setups.h"
#include "help_text.h"
#include "run_folder.h"
#ifdef FQ_DEVTOOLS
#include "game/devtools/advert_tools.h"
#include "game/devtools/dev_mode.h"
#include "game/devtools/developer_panel.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

bool writeUiDump(const fq::World& world, const std::string& path) {
  std::ofstream f(path);
  f << fq::drawnTextsJson(world).dump(1) << "\n";
  if (!f) fq::log::error("couldn't write the UI dump \"{}\"", path);
  return bool(f);
}

int runWindowed(fq::Runner& runner, const fq::WindowSettings& settings, bool windowFromCommandLine,
                const std::string& screenshot, const std::string& uiDump, int64_t screenshotFrame,
                fq::FrameStats& stats) {
  fq::World& world = runner.world();
  fq::RenderSystem* rs = fq::renderSystemOf(world);
  fq::UiSystem* ui = world.subsystem<fq::UiSystem>();
  if (!rs) {
    fq::log::error("the world has no render subsystem");
    return 1;
  }
  fq::SdlWindow window(rs->images());
  std::string error;
  if (!window.open(settings, &error)) {
    fq::log::error("cannot open the window: {}", error);
    return 1;
  }
  rs->setDevice(&window.device());
  // The same picture the desktop's menus show; a missing icon file only costs the icon.
  if (SDL_Surface* icon = IMG_Load((fq::contentRoot() / "icons" / "flintquake-64.png").c_str())) {
    SDL_SetWindowIcon(window.window(), icon);
    SDL_FreeSurface(icon);
  }
  // One present per pass of the loop, of the last frame stepped: frames stepped to catch up are
  // drawn but never shown (and a screenshot reads the frame before it is presented).
  window.device().setPresent(false);
  // The window the player chose on the options screen, unless the command line names one.
  if (auto saved = fq::appEvents().takeWindowRequest(); saved && !windowFromCommandLine) window.apply(*saved);
  fq::SdlInput sdlInput(runner.input().input);
  sdlInput.openAttachedControllers();
  bool textInput = false;
  // Developer tools, hidden until F8; the game keeps running without them if they cannot start.
  fq::DevGui devGui;
  devGui.visible = false;
  devGui.init(window.window(), window.renderer(), window.device());
#ifdef FQ_DEVTOOLS
  fq::DeveloperPanel devPanel;
  bool devPanelShown = false;  // F8
  devPanel.settings = fq::loadDevModeSettings(runner.options().contentDir);
#endif

  // Logic runs at a fixed 60 frames a second of real time: an accumulator, at most 4 frames caught
  // up after a stall, larger gaps dropped so the game never runs in fast-forward. Passes of the
  // loop are paced by deadlines a frame apart from the first pass's start, so neither event
  // polling nor the sleep's own lateness adds up into a slower rate.
  const auto frame = std::chrono::duration<double>(fq::World::kFrameTime);
  const auto frameTick = std::chrono::duration_cast<Clock::duration>(frame);
  // A pass that comes a little early still steps: without this slack, jitter of a few hundred
  // microseconds leaves an accumulator just short of a frame, so one pass shows nothing and the
  // next steps twice (a 33 ms hitch). The accumulator keeps the difference.
  const double slack = 0.1 * frame.count();
  auto last = Clock::now();
  auto deadline = last + frameTick;
  double accumulator = 0;
  bool running = true;
  while (running && !runner.finished()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        fq::appEvents().requestQuit();
        running = false;
      }
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          fq::appEvents().focusGained();
          world.sendApplicationFocus(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          fq::appEvents().focusLost();
          world.sendApplicationFocus(false);
        }
      }
#ifdef FQ_DEVTOOLS
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F8 && !e.key.repeat && devGui.ready()) {
        devPanelShown = !devPanelShown;
        continue;
      }
      if (e.type == SDL_KEYDOWN && !e.key.repeat && devGui.ready()) devPanel.onKey(SDL_GetKeyName(e.key.keysym.sym));
#endif
      // What the developer panel takes (a click on it, typing in it) does not reach the game.
      if (devGui.processEvent(e)) continue;
      if (e.type == SDL_TEXTINPUT && ui) ui->insertText(e.text.text);
      window.handleEvent(e);
      sdlInput.handleEvent(e);
    }

    if (auto r = fq::appEvents().takeWindowRequest()) window.apply(*r);

    if (ui && ui->wantsTextInput() != textInput) {
      textInput = ui->wantsTextInput();
      if (textInput)
        SDL_StartTextInput();
      else
        SDL_StopTextInput();
    }
    auto now = Clock::now();
    const double realGap = std::chrono::duration<double>(now - last).count();
    accumulator += realGap;
    last = now;
    if (accumulator > 4 * frame.count()) accumulator = 4 * frame.count();
    int steps = 0;
#ifdef FQ_DEVTOOLS
    // The console and the overlays show without the panel: the GUI draws whenever one of them is up.
    devGui.visible = devPanelShown || devPanel.consoleOpen || fq::devmode::IsOn();
    fq::AdvertToolAction tool = fq::AdvertToolAction::None;
    fq::DevToolAction devTool = fq::DevToolAction::None;
#endif
    while (accumulator >= frame.count() - slack && steps < 4) {
      // Only the last frame stepped now is shown, so only it is drawn (with the developer panel).
      const bool shown = accumulator < 2 * frame.count() - slack || steps == 3;
#ifdef FQ_DEVTOOLS
      if (shown && devGui.ready() && devGui.visible) {
        devGui.beginFrame();
        if (devPanelShown) tool = fq::drawAdvertTools(world);
        int w = 0, h = 0;
        SDL_GetWindowSize(window.window(), &w, &h);
        devTool = devPanel.draw(world, devPanelShown, static_cast<float>(realGap), w, h);
      }
#endif
      rs->setDrawing(shown);
      runner.stepFrame();
      accumulator -= frame.count();
      ++steps;
    }
    rs->setDrawing(true);
#ifdef FQ_DEVTOOLS
    fq::runAdvertTool(world, tool);
    devPanel.run(world, devTool);
#endif
    if (steps > 0) {
      // The world drew into the window's device in its draw step; take the picture before the
      // frame is presented (accelerated renderers keep nothing afterwards).
      if (!screenshot.empty() && world.time().frameCount >= std::max<int64_t>(2, screenshotFrame)) {
        window.screenshot(screenshot);
        if (!uiDump.empty() && !writeUiDump(world, uiDump)) return 1;
        break;
      }
      window.present();
      stats.presented();
    }
    // The software renderer does not wait for the display: sleep until this pass's deadline. A
    // pass that overran by more than a frame starts a new schedule instead of racing to catch up
    // (the accumulator already carries the frames owed).
    auto after = Clock::now();
    if (after < deadline) std::this_thread::sleep_until(deadline);
    deadline += frameTick;
    if (Clock::now() > deadline) deadline = Clock::now() + frameTick;
  }
  return runner.finish() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  fq::RunOptions opt;
  std::string windowRenderer = "auto", internalRes = "640x360", windowSize = "1280x720";
  bool fullscreen = false;
  std::string screenshot, uiDump;
  int64_t screenshotFrame = 2;
  CLI::App app{"Flintquake: a 2D side-scrolling action platformer"};
  app.set_version_flag("--version", std::string("flintquake ") + FQ_VERSION);
  app.add_flag("--headless", opt.headless, "run without a window or audio device");
  app.add_flag("--touch", opt.touch, "play with the on-screen touch controls (as on a phone or tablet)");
  app.add_option("--scene", opt.scene, "start in this scene (by name)");
  app.add_option("--level", opt.level, "open this level file (.tmj) directly");
  // Read as text and checked strictly below: a number out of range is a mistake, not a clamp.
  std::string framesText, seedText;
  app.add_option("--frames", framesText, "stop after this many frames (0 to 2147483647)");
  app.add_option("--seed", seedText, "seed of the run's random generator (0 to 2^64-1)");
  app.add_option("--data-dir", opt.dataDir, "where preferences and saves go (default: the XDG data folder)");
  app.add_option("--input", opt.inputFile, "scripted input: lines of FRAME KEY down|up");
  app.add_option("--trace", opt.traceFile, "write one JSON line per frame to this file");
  app.add_option("--record", opt.recordFile, "record the input of this run to a replay file");
  app.add_option("--replay", opt.replayFile, "play a recorded replay (seed, scene and input)");
  app.add_option("--lang", opt.lang, "language: en or ru (default: the system language)")
      ->check(CLI::IsMember({"en", "ru"}));
  CLI::Option* contentOption =
      app.add_option("--content", opt.contentDir, "the content folder (default: the installed one, beside the binary)");
  app.add_flag("--fullscreen", fullscreen, "start in desktop fullscreen (F11 toggles)");
  app.add_option("--renderer", windowRenderer, "auto, software or accelerated")
      ->check(CLI::IsMember({"auto", "software", "accelerated"}));
  app.add_option("--window-size", windowSize, "window size WxH (also the size of headless screenshots)");
  app.add_option("--internal-res", internalRes, "internal resolution WxH the world is drawn at (0x0: window size)");
  app.add_option("--screenshot-frame", screenshotFrame, "in a window: the frame --screenshot takes (default 2)");
  app.add_option("--ui-dump", uiDump, "with --screenshot: write the texts on screen and their boxes as JSON");
  app.add_option("--screenshot", screenshot, "save a PNG of a drawn frame, then quit (headless: of the last frame)");
  std::string ads, adDelay, adShow;
#ifdef FQ_DEVTOOLS
  app.add_option("--ads", ads, "the local advert network: ok (default), off, fail-load or fail-show")
      ->check(CLI::IsMember({"ok", "off", "fail-load", "fail-show"}));
  app.add_option("--ad-delay", adDelay, "seconds of real time an advert takes to load (default 1)")
      ->check(CLI::Range(0.0, 3600.0));
  app.add_option("--ad-show", adShow,
                 "developer: put a rewarded video or an interstitial on screen as soon as one loads")
      ->check(CLI::IsMember({"rewarded", "interstitial"}));
#else
  // A player's build keeps only the switch a player may want; the advert test switches are the
  // developers'.
  app.add_option("--ads", ads, "adverts: ok (default) or off")->check(CLI::IsMember({"ok", "off"}));
#endif
  std::string assist;
  app.add_option("--assist", assist,
                 "assists for this run only: speed=50..100, invincible, jetpack (comma-separated) or off");
  bool man = false;
  app.add_flag("--man", man, "print this manual as a roff page (section 6) and quit");
  app.footer(fq::helpFooter());
  // Every mistake on the command line ends the same way: one message, exit status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (man) {
    std::fputs(fq::manPage(app, FQ_VERSION).c_str(), stdout);
    return 0;
  }
  if (contentOption->count() == 0) {
    // An installed game reads the content installed beside it, never the folder it was built in.
    char* base = SDL_GetBasePath();
    std::filesystem::path found = fq::findInstalledContent(base ? base : "");
    SDL_free(base);
    if (!found.empty()) opt.contentDir = found.string();
  }
  if (!seedText.empty() && !fq::parseSeed(seedText, opt.seed)) {
    std::fprintf(stderr, "--seed %s: a seed is a whole number from 0 to 18446744073709551615\n", seedText.c_str());
    return 2;
  }
  if (!framesText.empty() && !fq::parseFrameCount(framesText, opt.frames)) {
    std::fprintf(stderr, "--frames %s: a frame count is a whole number from 0 to %lld\n", framesText.c_str(),
                 static_cast<long long>(fq::kMaxFrames));
    return 2;
  }
  // Replays carry these in their header; the command line wins over it.
  opt.replayOptionKeys = {"ads", "ad-delay", "assist"};
  if (!assist.empty()) opt.extra["assist"] = assist;
  if (!ads.empty()) opt.extra["ads"] = ads;
  if (!adDelay.empty()) opt.extra["ad-delay"] = adDelay;
  if (!adShow.empty()) opt.extra["ad-show"] = adShow;

  fq::TemporaryDataFolder scratchData;
  if (opt.dataDir.empty() && (opt.headless || !opt.replayFile.empty() || !opt.level.empty())) {
    std::string error;
    if (!scratchData.create(error)) {
      fq::log::error("{}", error);
      return 1;
    }
    opt.dataDir = scratchData.path().string();
  }
  if (!opt.dataDir.empty()) fq::setDataFolderOverride(opt.dataDir);
  if (opt.headless) {
    // Headless never touches a display or an audio device.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  fq::WindowSettings ws;
  ws.fullscreen = fullscreen;
  if (!fq::parseRendererChoice(windowRenderer, ws.renderer) ||
      !fq::parseResolution(internalRes, ws.internalWidth, ws.internalHeight) ||
      !fq::parseResolution(windowSize, ws.width, ws.height) || ws.width == 0 || ws.height == 0) {
    std::fprintf(stderr, "bad --renderer, --internal-res or --window-size\n");
    return 2;
  }

  fq::FrameStats stats;
  fq::Runner runner(opt);
  std::string error;
  if (!runner.setup(fq::worldSetups(), error)) {
    fq::log::error("{}", error);
    return runner.badOptions() ? 2 : 1;
  }
  if (opt.headless) {
    // No window to follow: lay the UI out for the size the screenshot will have.
    if (fq::UiSystem* ui = fq::uiSystemOf(runner.world())) ui->setScreenSize({float(ws.width), float(ws.height)});
    // Headless, a frame is "presented" when it is drawn: the first one times the start-up.
    if (stats.active() && !runner.finished()) {
      runner.stepFrame();
      stats.presented();
    }
    int rc = runner.runHeadless();
    if (!screenshot.empty()) {
      fq::RenderSystem* rs = fq::renderSystemOf(runner.world());
      if (!rs || !fq::saveFrameScreenshot(*rs, ws.width, ws.height, ws.internalWidth, ws.internalHeight, screenshot))
        return 1;
      if (!uiDump.empty() && !writeUiDump(runner.world(), uiDump)) return 1;
    }
    return rc;
  }
  const bool windowFromCommandLine = fullscreen || app.count("--window-size") > 0 || app.count("--internal-res") > 0;
  return runWindowed(runner, ws, windowFromCommandLine, screenshot, uiDump, screenshotFrame, stats);
}
