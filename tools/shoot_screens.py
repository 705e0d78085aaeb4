#!/usr/bin/env python3
"""Takes the README's pictures of the game into docs/screens/ (small PNGs): the main screen with 0, 1, 5 and
10 floors, in worlds 1, 2 and 5, a wide window, and the windows a player opens. Each picture is a scripted run
of the built game on a save made for it; without a display it runs under xvfb-run.

    tools/shoot_screens.py [GAME_BINARY] [OUTPUT_DIR]

GAME_BINARY defaults to build/dev/src/app/stackworks, OUTPUT_DIR to docs/screens.
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SMALL = "270x480"  # the 9:16 picture, small enough to keep in the repository


def floors(factory, count):
    """The first `count` floors of a factory, built at level 1."""
    first = (factory - 1) * 10 + 1
    return {f"{factory}_Floor_{i}": 1 for i in range(first, first + count)}


def world(index, factory, count):
    values = floors(factory, count)
    values.update({"CurWorldID": index, "CurFactoryID": factory})
    return values


# name, save values, window size, script before the picture
SHOTS = [
    ("main-fresh", {}, SMALL, "wait 4.5"),
    ("main-1-floor", floors(1, 1), SMALL, "wait 4.5"),
    ("main-5-floors", floors(1, 5), SMALL, "wait 4.5"),
    ("main-10-floors", floors(1, 10), SMALL, "wait 4.5"),
    ("world-2", world(102, 6, 5), SMALL, "wait 4.5"),
    ("world-5", world(105, 21, 3), SMALL, "wait 4.5"),
    ("wide-window", floors(1, 3), "480x270", "wait 4.5"),
    ("offline", dict(floors(1, 2), OfflineDate=-7200), SMALL, "wait 4.5"),
    ("ceo-list", dict(floors(1, 2), CEOLv_1=5, CEOLv_2=2, HireCEOCount=2), SMALL, "wait 4.5\nopen CEOWindow\nwait 0.5"),
    ("ceo-card-max", dict(floors(1, 2), CEOLv_1=5, HireCEOCount=1), SMALL,
     "wait 4.5\nclick Win_MainWindow/Root/LeftPanel/CEO/Ceo01/BtnCeo\nwait 0.5"),
    ("tip", dict(floors(1, 2), CEOLv_1=1, HireCEOCount=1), SMALL,
     "wait 4.5\nopen CEOWindow\nwait 0.5\nclick Win_CEOWindow/Root/BG/hire/btnHire\nwait 0.3"),
    ("shop", floors(1, 2), SMALL, "wait 4.5\nopen ShopWindow\nwait 0.5"),
    ("missions", floors(1, 2), SMALL, "wait 4.5\nopen MissionWindow\nwait 0.5"),
    ("spin", floors(1, 2), SMALL, "wait 4.5\nopen SpinWindow\nwait 0.5"),
    ("sign-in", floors(1, 2), SMALL, "wait 4.5\nopen SignWindow\nwait 0.5"),
    ("settings", floors(1, 2), SMALL, "wait 4.5\nopen SettingWindow\nwait 0.5"),
    ("portal", {**{k: v for f in range(1, 6) for k, v in floors(f, 1).items()}, "CurFactoryID": 5}, SMALL,
     "wait 4.5\nclick Win_MainWindow/Root/btnPortal\nwait 0.8"),
]


def seed(save, values, game, env):
    """A save the game made, then the shot's values; today's sign-in window counts as seen."""
    subprocess.run([game, "--headless", "--frames", "1", "--save", str(save)], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    now = int(time.time())
    local_day = (now + time.localtime(now).tm_gmtoff) // 86400
    db = sqlite3.connect(save)
    db.execute("DELETE FROM kv WHERE key = 'OfflineDate'")
    rows = {"SignAutoOpenDay": local_day, **values}
    for key, value in rows.items():
        if key == "OfflineDate":  # seconds before now
            db.execute("INSERT OR REPLACE INTO kv VALUES(?, 'string', ?)", (key, str(now + value)))
        else:
            db.execute("INSERT OR REPLACE INTO kv VALUES(?, 'int', ?)", (key, value))
    db.commit()
    db.close()


def main(argv):
    game = str(Path(argv[1]).resolve()) if len(argv) > 1 else str(ROOT / "build/dev/src/app/stackworks")
    out = Path(argv[2]) if len(argv) > 2 else ROOT / "docs" / "screens"
    out.mkdir(parents=True, exist_ok=True)
    wrap = [] if os.environ.get("DISPLAY") else ["xvfb-run", "-a", "-s", "-screen 0 1280x1440x24"]
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, XDG_DATA_HOME=tmp, XDG_STATE_HOME=tmp, SDL_AUDIODRIVER="dummy")
        for name, values, size, script in SHOTS:
            save = Path(tmp) / f"{name}.db"
            seed(save, values, game, env)
            picture = out / f"{name}.png"
            play = Path(tmp) / f"{name}.txt"
            play.write_text(f"{script}\nscreenshot {picture}\nquit\n")
            run = subprocess.run(wrap + [game, "--save", str(save), "--size", size, "--script", str(play)],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0:
                print(run.stdout[-2000:])
                print(f"{name}: failed")
                return 1
            print(f"{picture.relative_to(ROOT) if picture.is_relative_to(ROOT) else picture}  "
                  f"{picture.stat().st_size // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
