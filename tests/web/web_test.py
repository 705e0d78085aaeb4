#!/usr/bin/env python3
"""The browser build (build/web/) in headless Chromium, driven by the game's own scripts.

Serves the page on 127.0.0.1, opens it in Debian's Chromium (WebGL 2 on SwiftShader) through chromedriver
and checks: a fresh game plays, collects and shows the factory and the HUD; a reload keeps the save; a
second tab on the same save is refused; a save exported on the desktop imports in the browser and back.
Screenshots stay in --artifacts. Prints one line per test and "web: N passed, N failed"; exits 1 on a
failure. Skips (exit 0, one line) where Chromium or chromedriver is not installed.
"""
import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import read_png  # noqa: E402
from webdriver import Browser, find_chromium, free_port  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DT = "0.05"
# Long enough for a slow machine's software rasteriser; the scripts' own waits are in game time.
SCRIPT_TIMEOUT = 600

# The gold pill's number and the collect button, in the 9:16 picture (fractions, from the top-left), and
# the part of the picture where the factory stands.
GOLD_TEXT = (0.15, 0.035, 0.37, 0.085)
COLLECT_BUTTON = (0.27, 0.87, 0.73, 0.95)
FACTORY = (0.10, 0.25, 0.90, 0.75)


class Site:
    """The page and the tests' scripts, served as a static host would."""

    def __init__(self, site):
        self.scripts = tempfile.mkdtemp(prefix="stackworks-web-scripts-")
        self.port = free_port()
        self.server = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "scripts", "web-serve.py"), "--port", str(self.port), "--dir", site,
             "--extra", f"test={self.scripts}"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.server.stdout.readline()  # the address line: it listens

    def url(self, script=None):
        if script is None:
            return f"http://127.0.0.1:{self.port}/"
        name = f"s{len(os.listdir(self.scripts))}.txt"
        with open(os.path.join(self.scripts, name), "w") as f:
            f.write(script)
        return f"http://127.0.0.1:{self.port}/?script=/test/{name}&dt={DT}"

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)
        shutil.rmtree(self.scripts, ignore_errors=True)


def finish_script(browser):
    """Waits for the page's script to end and for the save to reach IndexedDB; returns its status."""
    status = browser.wait_for("return window.Module && Module.stackworksStatus", SCRIPT_TIMEOUT)
    assert status, "the script did not finish:\n" + "\n".join(browser.console()[-30:])
    browser.wait_for("return window.Module && Module.stackworksSaving && !Module.stackworksSaving()", 60)
    return status


def read_dump(browser, path):
    text = browser.run("return Module.FS.readFile(arguments[0], {encoding: 'utf8'})", path)
    return json.loads(text)


def picture_region(browser, shot, region):
    """The pixels of `region` of the 9:16 picture, which sits in the middle of the page."""
    width, height, rows = read_png(shot)
    picture_w = min(width, height * 9 / 16)
    picture_h = picture_w * 16 / 9
    left, top = (width - picture_w) / 2, (height - picture_h) / 2
    x0, y0, x1, y1 = region
    return [rows[y][x]
            for y in range(int(top + y0 * picture_h), int(top + y1 * picture_h))
            for x in range(int(left + x0 * picture_w), int(left + x1 * picture_w))]


def share(pixels, test):
    return sum(1 for p in pixels if test(p)) / max(1, len(pixels))


def is_green(c):
    return c[1] > 150 and c[1] > c[0] + 40 and c[1] > c[2] + 40


def is_dark(c):
    return c[0] < 110 and c[1] < 110 and c[2] < 140


def store_entries(export_text):
    """A save's export as {key: (kind, value)}; the export line (base64) or the text form."""
    text = export_text.strip()
    if text.startswith("stackworks-save-base64 "):
        text = base64.b64decode(text.split(" ", 1)[1]).decode()
    entries = {}
    for line in text.splitlines():
        if line.startswith("{"):
            entry = json.loads(line)
            entries[entry["key"]] = (entry["kind"], entry["value"])
    assert entries, "the export holds no values:\n" + export_text[:300]
    return entries


def desktop(binary, *args, stdin=None):
    result = subprocess.run([binary, *args], input=stdin, capture_output=True, text=True, timeout=300,
                            env={**os.environ, "STACKWORKS_ASSET_DIR": os.path.join(ROOT, "assets")})
    assert result.returncode == 0, f"stackworks {' '.join(args)} failed:\n{result.stdout}\n{result.stderr}"
    return result.stdout


PLAY_FIRST_FLOOR = ("wait 4\n"
                    "dump /tmp/fresh.json\n"
                    "click FactoryUI/Lock/btnUpgrade\n"
                    "wait 3\n"
                    "click Win_NewProductWindow/Root/btnOK\n"
                    "wait 37\n"
                    "click Win_MainWindow/Root/BG/BtnCollect\n"
                    "wait 1.5\n"
                    "dump /tmp/after.json\n")


def test_fresh_game_plays_and_shows_the_factory_and_the_hud(ctx):
    browser, site = ctx["browser"], ctx["site"]
    browser.get(site.url(PLAY_FIRST_FLOOR))
    browser.wait_for("return window.Module && Module.stackworksIsStarted && Module.stackworksIsStarted()", 120)
    status = finish_script(browser)
    assert status["status"] == 0, status
    fresh, after = read_dump(browser, "/tmp/fresh.json"), read_dump(browser, "/tmp/after.json")
    assert fresh["gold"] == 0 and fresh["factories"][0]["floors"][0] == 0, "not a fresh game"
    assert after["factories"][0]["floors"][0] == 1, "the first floor was not built"
    assert after["gold"] > 0, "collecting brought no gold"
    assert "MainWindow" in after["windows"] and "TopDataWindow" in after["windows"], after["windows"]
    ctx["played"] = after
    shot = os.path.join(ctx["artifacts"], "fresh-game.png")
    browser.screenshot(shot)
    gold = picture_region(browser, shot, GOLD_TEXT)
    assert share(gold, is_dark) > 0.02, "the gold pill shows no number"
    collect = picture_region(browser, shot, COLLECT_BUTTON)
    assert share(collect, is_green) > 0.4, "no green collect button at the bottom"
    factory = picture_region(browser, shot, FACTORY)
    colours = {(r // 16, g // 16, b // 16) for r, g, b in factory}
    assert len(colours) > 40, f"the factory's part of the picture is nearly flat ({len(colours)} colours)"


def test_a_reload_keeps_the_save(ctx):
    browser, site = ctx["browser"], ctx["site"]
    played = ctx.get("played")
    assert played, "needs the fresh game's run"
    # The page reloaded in the middle of play, as a player does: what the game stored is what comes back.
    browser.get(site.url("wait 20\n"
                         # A second start on the first day: the daily sign-in opens by itself.
                         "close SignWindow\n"
                         "wait 1\n"
                         "click Win_MainWindow/Root/BG/BtnCollect\n"
                         "wait 1\n"
                         "dump /tmp/playing.json\n"
                         "wait 3600\n"))
    dumped = ("if (Module.stackworksStatus) return true;"
              "try { return Module.FS.stat('/tmp/playing.json') && !Module.stackworksSaving(); }"
              "catch (e) { return false; }")
    assert browser.wait_for(dumped, SCRIPT_TIMEOUT), "the script did not get to its dump:\n" + "\n".join(
        browser.console()[-30:])
    status = browser.run("return Module.stackworksStatus")
    assert status is None, f"the script stopped: {status}"
    playing = read_dump(browser, "/tmp/playing.json")
    assert playing["gold"] > played["gold"], "the second collect brought nothing"
    browser.get(site.url("wait 1\ndump /tmp/reloaded.json\n"))
    status = finish_script(browser)
    assert status["status"] == 0, status
    reloaded = read_dump(browser, "/tmp/reloaded.json")
    assert reloaded["factories"][0]["floors"] == playing["factories"][0]["floors"], "the floors were lost"
    # The collect is stored in its own step; the income of the moments since (the page's last write may not
    # finish before it unloads) is all a reload may lose.
    least = playing["gold"] - 2 * playing["secondIncome"]
    assert reloaded["gold"] >= least, f"gold {playing['gold']} came back as {reloaded['gold']}"
    assert reloaded["gold"] > played["gold"], "the second collect was lost"


def test_a_second_tab_on_the_same_save_is_refused(ctx):
    browser, site = ctx["browser"], ctx["site"]
    browser.get(site.url())
    assert browser.wait_for("return Module.stackworksIsStarted && Module.stackworksIsStarted()", 120)
    assert browser.wait_for("return Module.stackworksMainScreenMs", 120), "the main screen never showed"
    first = browser.tabs()[0]
    browser.new_tab()
    browser.get(site.url())
    status = browser.wait_for("return window.Module && Module.stackworksStatus", 60)
    assert status and status["status"] == 1, f"the second tab started: {status}"
    assert "another tab" in status["message"], status["message"]
    shown = browser.run("var m = document.getElementById('message'); return m.hidden ? '' : m.textContent")
    assert "another tab" in shown, f"the page says: {shown!r}"
    assert not browser.run("return Module.stackworksIsStarted()"), "the refused tab started the game"
    browser._session("DELETE", "/window")
    browser.switch(first)
    assert browser.run("return Module.stackworksStatus") is None, "the first tab stopped"


def test_refused_browser_storage_is_said_once_and_the_game_plays_on(ctx):
    site = ctx["site"]
    browser = Browser(ctx["chromium"])  # a fresh profile: a new game
    try:
        _refused_storage(browser, site)
    finally:
        browser.close()


def _refused_storage(browser, site):
    browser.get(site.url("wait 4\n"
                         "click FactoryUI/Lock/btnUpgrade\n"
                         "wait 3\n"
                         "dump /tmp/refused.json\n"
                         "wait 3600\n"))
    assert browser.wait_for("return Module.stackworksIsStarted && Module.stackworksIsStarted()", 120)
    # The browser's storage says no to every write from now on (as a full disk or a private window does).
    browser.run("window.__refusals = 0; window.__syncfs = Module.FS.syncfs;"
                "Module.FS.syncfs = function (populate, done) {"
                "  window.__refusals++; setTimeout(function () { done(new Error('QuotaExceededError')); }, 0); };")
    reached = ("if (Module.stackworksStatus) return true;"
               "try { return Module.FS.stat('/tmp/refused.json') && !Module.stackworksSaving(); }"
               "catch (e) { return false; }")
    assert browser.wait_for(reached, SCRIPT_TIMEOUT)
    status = browser.run("return Module.stackworksStatus")
    assert status is None, f"the game stopped: {status}"
    assert browser.run("return window.__refusals") >= 2, "the upgrade's writes never reached the storage"
    said = browser.run("var m = document.getElementById('message'); return m.hidden ? '' : m.textContent")
    assert "does not keep the save" in said, f"the page says: {said!r}"
    warnings = [line for line in browser.console() if "refused to store the save" in line]
    assert len(warnings) == 1, f"said {len(warnings)} times"
    # Storage back: the next write stores everything and the message goes.
    browser.run("Module.FS.syncfs = window.__syncfs; Module.stackworksSyncSave();")
    assert browser.wait_for("return document.getElementById('message').hidden", 30), "the message stayed"


def test_a_save_moves_between_the_desktop_and_the_browser(ctx):
    binary, site = ctx["desktop"], ctx["site"]
    work = tempfile.mkdtemp(prefix="stackworks-web-transfer-")
    browser = Browser(ctx["chromium"])
    try:
        # Desktop to browser: the settings' import reads the pasted line.
        desktop_save = os.path.join(work, "desktop.db")
        script = os.path.join(work, "play.txt")
        with open(script, "w") as f:
            f.write(PLAY_FIRST_FLOOR.replace("/tmp/", work + "/") + "quit\n")
        desktop(binary, "--headless", "--save", desktop_save, "--dt", DT, "--script", script)
        line = desktop(binary, "save", "export", "-", "--line", "--save", desktop_save).strip()
        played = json.load(open(os.path.join(work, "after.json")))
        browser.get(site.url("wait 5\n"
                             "open SettingWindow\n"
                             "wait 1\n"  # the window has grown to its place
                             "click Win_SettingWindow/Root/BG/btnImport\n"
                             # The game starts over on the imported save, through its loading screen.
                             "wait 6\n"
                             "dump /tmp/imported.json\n"
                             "open SettingWindow\n"
                             "wait 1\n"  # the window has grown to its place
                             "click Win_SettingWindow/Root/BG/btnExport\n"))
        # Pasted into the page (Ctrl+V) while it loads.
        browser.run("var data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
                    "document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data}));", line)
        status = finish_script(browser)
        assert status["status"] == 0, status
        imported = read_dump(browser, "/tmp/imported.json")
        assert imported["factories"][0]["floors"] == played["factories"][0]["floors"], "the floors did not come"
        assert imported["gold"] >= played["gold"], f"gold {played['gold']} arrived as {imported['gold']}"
        browser_line = browser.run("return Module.stackworksClipboardText")
        assert browser_line.startswith("stackworks-save-base64 "), f"the browser's export: {browser_line[:80]!r}"
        from_desktop, from_browser = store_entries(line), store_entries(browser_line)
        missing = sorted(set(from_desktop) - set(from_browser))
        assert not missing, f"keys the browser lost: {missing}"
        # Browser to desktop: the imported save exports as the very store the browser had.
        with open(os.path.join(work, "browser.txt"), "w") as f:
            f.write(browser_line + "\n")
        desktop_copy = os.path.join(work, "copy.db")
        desktop(binary, "save", "import", os.path.join(work, "browser.txt"), "--save", desktop_copy)
        again = store_entries(desktop(binary, "save", "export", "-", "--save", desktop_copy))
        assert again == from_browser, "the desktop's store differs from the browser's"
    finally:
        browser.close()
        shutil.rmtree(work, ignore_errors=True)


TESTS = [test_fresh_game_plays_and_shows_the_factory_and_the_hud, test_a_reload_keeps_the_save,
         test_a_second_tab_on_the_same_save_is_refused,
         test_refused_browser_storage_is_said_once_and_the_game_plays_on,
         test_a_save_moves_between_the_desktop_and_the_browser]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "dev", "src", "app", "stackworks"))
    parser.add_argument("--artifacts", default=os.path.join(ROOT, "build", "web-artifacts"))
    parser.add_argument("-k", dest="only", default="", help="run only the tests whose name holds this")
    args = parser.parse_args()
    chromium = find_chromium()
    if not chromium or not shutil.which("chromedriver"):
        print("web: skipped: Chromium or chromedriver is not installed (Debian: chromium, chromium-driver)")
        return 0
    if not os.path.isfile(os.path.join(args.site, "stackworks.wasm")):
        print(f"web: skipped: no browser build in {args.site} (scripts/web.sh builds it)")
        return 0
    os.makedirs(args.artifacts, exist_ok=True)
    site = Site(args.site)
    browser = Browser(chromium)
    ctx = {"browser": browser, "site": site, "chromium": chromium, "desktop": args.desktop,
           "artifacts": args.artifacts}
    passed = failed = 0
    try:
        for test in TESTS:
            if args.only not in test.__name__:
                continue
            try:
                test(ctx)
                passed += 1
                print(f"web: ok   {test.__name__}")
            except Exception as error:  # a failed check or a broken page: reported, the next test runs
                failed += 1
                detail = str(error) if isinstance(error, AssertionError) else traceback.format_exc()
                print(f"web: FAIL {test.__name__}: {detail}")
    finally:
        browser.close()
        site.close()
    print(f"web: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
