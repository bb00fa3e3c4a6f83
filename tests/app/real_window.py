#!/usr/bin/python3
"""Plays the released game in a real X window, as a person would, and checks that it quits cleanly.

    tests/app/real_window.py build/release/deepfloor

It starts its own Xvfb, waits for the logo, starts a second copy on the same data folder and expects it to say
that the game is already running and to leave by itself, taps through the lobby, skips the opening scene,
walks with the arrow keys, closes the window, and expects exit code 0, a save in a data folder of its own, and
no error in the log. It prints how long the logo took to show.
"""

import os
import sqlite3
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

SCREEN = (1280, 720)
LOGO_DEADLINE = 10.0  # seconds; the target is 1, but a loaded CI machine must not fail for that alone
SCENE_DEADLINE = 30.0
EXIT_DEADLINE = 15.0
SECOND_COPY_DEADLINE = 20.0  # it shows its notice for 4 s
LOGO_LENGTH = 3.0  # the logo's fades and hold, and the lobby's own fade
MOST_ALIKE = 0.2  # the share of sample points that must change between the lobby and the field


class Failure(Exception):
    pass


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    if not number:
        raise Failure("Xvfb did not start")
    return server, f":{number}"


def wait_for(what, deadline, test):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        result = test()
        if result:
            return result
        time.sleep(0.05)
    raise Failure(f"gave up waiting for {what} after {deadline} s")


def find_window(screen, name):
    def search(window):
        if window.get_wm_name() == name and window.get_attributes().map_state == X.IsViewable:
            return window
        for child in window.query_tree().children:
            found = search(child)
            if found:
                return found
        return None
    try:
        return search(screen.root)
    except (error.BadWindow, error.BadDrawable):
        return None  # a window went away while we looked, as one does while the game sets up its drawing


def samples(window):
    """The colours of a grid of points across the window."""
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    data, stride = image.data, geometry.width * 4
    return [tuple(data[y * stride + x * 4:y * stride + x * 4 + 3])
            for y in range(0, geometry.height, 24) for x in range(0, geometry.width, 24)]


def lit_pixels(window):
    return sum(sum(colour) > 60 for colour in samples(window))


def changed_share(before, after):
    return sum(sum(abs(a - b) for a, b in zip(x, y)) > 60 for x, y in zip(before, after)) / len(before)


class Player:
    """Sends real pointer and key events through the X test extension."""

    def __init__(self, connection, window):
        self.connection, self.window = connection, window

    def tap(self, x, y):
        """Taps a point of the window."""
        corner = self.window.translate_coords(self.connection.screen().root, 0, 0)
        xtest.fake_input(self.connection, X.MotionNotify, x=x - corner.x, y=y - corner.y)
        xtest.fake_input(self.connection, X.ButtonPress, 1)
        self.connection.sync()
        time.sleep(0.1)
        xtest.fake_input(self.connection, X.ButtonRelease, 1)
        self.connection.sync()

    def hold(self, key, seconds):
        code = self.connection.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(self.connection, X.KeyPress, code)
        self.connection.sync()
        time.sleep(seconds)
        xtest.fake_input(self.connection, X.KeyRelease, code)
        self.connection.sync()

    def close(self):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.connection.intern_atom("WM_PROTOCOLS")
        delete = self.connection.intern_atom("WM_DELETE_WINDOW")
        message = protocol.event.ClientMessage(window=self.window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message, event_mask=X.NoEventMask)
        self.connection.sync()


def peak_memory(pid):
    """In kilobytes."""
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))


def saved_rows(data_home):
    with sqlite3.connect(os.path.join(data_home, "deepfloor", "prefs.db")) as store:
        return store.execute("SELECT count(*), max(length(value)) FROM prefs").fetchone()


def start_second_copy(game, environment, log_path):
    """A second copy on the data folder in use: it must leave by itself, and say why."""
    with open(log_path, "w") as log:
        second = subprocess.Popen([game], env=environment, stdout=log, stderr=subprocess.STDOUT)
        try:
            code = second.wait(SECOND_COPY_DEADLINE)
        except subprocess.TimeoutExpired:
            second.kill()
            raise Failure(f"a second copy was still running after {SECOND_COPY_DEADLINE} s")
    with open(log_path) as log:
        said = log.read()
    if code != 0 or "is already running" not in said:
        raise Failure(f"a second copy exited with {code}, saying: {said}")


def play(game, data_home, log):
    server, name = start_xvfb()
    environment = dict(os.environ, DISPLAY=name, XDG_DATA_HOME=data_home, SDL_AUDIODRIVER="dummy")
    environment.pop("SDL_VIDEODRIVER", None)
    launched = time.monotonic()
    process = subprocess.Popen([game], env=environment, stdout=log, stderr=subprocess.STDOUT)
    connection = display.Display(name)
    try:
        screen = connection.screen()
        window = wait_for("the window", LOGO_DEADLINE, lambda: find_window(screen, "Deepfloor"))
        wait_for("the logo", LOGO_DEADLINE, lambda: lit_pixels(window) > 20)
        print(f"the logo showed {time.monotonic() - launched:.2f} s after launch")
        start_second_copy(game, environment, os.path.join(data_home, "second.txt"))
        if process.poll() is not None:
            raise Failure("the first copy ended along with the second")

        player = Player(connection, window)
        geometry = window.get_geometry()
        width, height = geometry.width, geometry.height
        time.sleep(LOGO_LENGTH)
        lobby = samples(window)
        # The lobby takes taps once it has faded in; tap until the field shows.
        wait_for("the field", SCENE_DEADLINE,
                 lambda: player.tap(width // 2, height // 2) or time.sleep(1.5)
                 or changed_share(lobby, samples(window)) > MOST_ALIKE)
        player.hold("Escape", 0.1)  # skips the opening scene
        time.sleep(2)
        player.tap(width // 2, int(height * 0.725))  # the tutorial's "got it"
        time.sleep(1)
        for key in ["Right", "Up", "Left", "Down"]:
            player.hold(key, 0.6)
        print(f"at most {peak_memory(process.pid) // 1024} MB were resident")
        player.close()
        code = process.wait(EXIT_DEADLINE)
    finally:
        if process.poll() is None:
            process.kill()
        connection.close()
        server.terminate()
        server.wait()
    if code != 0:
        raise Failure(f"the game exited with {code}")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    game = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as data_home:
        log_path = os.path.join(data_home, "log.txt")
        try:
            with open(log_path, "w") as log:
                play(game, data_home, log)
            rows, longest = saved_rows(data_home)
            if rows < 3 or not longest or longest < 100:
                raise Failure(f"no save: {rows} stored preferences")
            with open(log_path) as log:
                errors = [line for line in log if "[error]" in line or "[critical]" in line]
            if errors:
                raise Failure("errors logged:\n" + "".join(errors))
        except (Failure, subprocess.TimeoutExpired, sqlite3.Error) as failure:
            with open(log_path) as log:
                sys.stderr.write(log.read())
            print(f"real window: FAILED: {failure}", file=sys.stderr)
            return 1
    print("real window: the game started, turned a second copy away, played, closed with 0 and left a save")
    return 0


if __name__ == "__main__":
    sys.exit(main())
