#!/usr/bin/python3
"""The browser build in a real browser: headless Chromium, driven by
Selenium, against build-web/ served on 127.0.0.1 on a free port.

    web_test.py SOURCE_DIR OUTPUT_DIR [--screenshot FILE]

Pictures are read back from the canvas and compared with the native build's
golden pictures of the same frames; a mismatching picture is written into
OUTPUT_DIR. The checks of web_page_test.py follow this file's own. Exit
status 0 when every check passed, 1 when one failed, 77 when the browser
or Selenium is missing. TINDREL_WEB_CHECKS=NAME,... runs
only the checks named. With --screenshot, takes a picture
of the page with a game under way instead of testing.
"""
import base64
import os
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import wave
import zlib

SKIP = 77
FRAME_RATE = 60.0988
BANNER = ("Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator\n\n"
          '- Found cartridge: "{name}"\n')
SNAKE_START = (BANNER + "- Reading cartridge... done\n"
               "- Initialized mapper 2\n"
               "- Initialized PPU\n"
               "- 6502 processor built: PC = $8000\n\n"
               "- Running Nintendo Entertainment System emulation... ")
FAREWELL = "done\n\n- Freeing memory\n- Closing cartridge file\n- Goodbye!\n"

# Stands in for the page's animation frames at a chosen rate, and records
# how many frames each callback ran: the page opened with #raf=HZ, or
# #raf=HZ,GAP_MS to hold up one callback (a tab in the background). Each
# callback is handed the time of its display frame, a period (or the gap)
# after the one it was asked in, however late a busy machine runs it: the
# page's pace is then counted against that clock (window.displayNow, the
# latest time handed out), never against the machine's.
FAKE_ANIMATION_FRAMES = """
(() => {
  const m = location.hash.match(/^#raf=([0-9.]+)(?:,([0-9]+))?$/);
  if (!m) return;
  const period = 1000 / Number(m[1]);
  let gap = m[2] ? Number(m[2]) : 0;
  let calls = 0;
  window.framesPerCallback = [];
  window.displayNow = 0;
  window.requestAnimationFrame = (callback) => {
    calls++;
    let delay = period;
    if (gap && calls === 60) { delay = gap; gap = 0; window.heldUpAt = window.framesPerCallback.length; }
    const at = window.displayNow + delay;
    return setTimeout(() => {
      window.displayNow = Math.max(window.displayNow, at);
      const before = Module._web_frames();
      callback(at);
      const after = Module._web_frames();
      if (before >= 0 && after >= 0) window.framesPerCallback.push(after - before);
    }, delay);
  };
})();
"""


def png_rgb(path):
    """The pixels of an 8-bit RGB PNG as bytes, row after row."""
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        (length,), kind = struct.unpack(">I", data[pos:pos + 4]), data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 2, "only 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, out = zlib.decompress(idat), width * 3, bytearray()
    prior = bytearray(stride)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 3] if i >= 3 else 0
            b, c = prior[i], prior[i - 3] if i >= 3 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + b) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out += row
        prior = row
    return width, height, bytes(out)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def ines(mapper, banks, data_banks=None):
    """An iNES image: header with the mapper and bank count, then data_banks
    16 KB banks (banks unless given)."""
    header = b"NES\x1a" + bytes([banks, 0, (mapper & 15) << 4, mapper & 0xF0]) + bytes(8)
    return header + bytes(16384 * (banks if data_banks is None else data_banks))


class failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise failure(message)


class page:
    """The page in the browser, with the server it comes from."""

    def __init__(self, source, output):
        self.source, self.output = source, output
        self.server = self.browser = None

    def start(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.server = subprocess.Popen(
            [sys.executable, os.path.join(self.source, "scripts/web_serve.py"),
             os.path.join(self.source, "build-web"), "0"],
            stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        ready, _, _ = select.select([self.server.stdout], [], [], 60)
        check(ready, "the server printed no address")
        line = self.server.stdout.readline()
        check(" at http://127.0.0.1:" in line, f"the server said: {line!r}")
        self.url = line.split(" at ")[1].split()[0]

        options = webdriver.ChromeOptions()
        options.binary_location = self.chromium
        # The browser's profile, and its home for what it writes outside the
        # profile (caches, the sound server's settings), in a temp folder.
        self.profile = tempfile.mkdtemp(prefix="tindrel-chromium-")
        home = os.path.join(self.profile, "home")
        os.mkdir(home)
        env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"))
        for a in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--window-size=1000,1100", "--user-data-dir=" + os.path.join(self.profile, "profile")]:
            options.add_argument(a)
        # Chromium's sandbox does not start as root; nobody else needs this.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        self.browser = webdriver.Chrome(service=Service(self.chromedriver, env=env), options=options)
        self.browser.set_page_load_timeout(60)
        self.browser.set_script_timeout(30)
        self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                     {"source": FAKE_ANIMATION_FRAMES})

    def stop(self):
        if self.browser:
            try:
                self.browser.quit()
            except Exception:
                pass
            self.browser = None
        if self.server:
            self.server.kill()
            self.server.wait()
            self.server = None
        if getattr(self, "profile", None):
            shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def open(self, hash=""):
        # The page is loaded afresh: a new fragment alone would not reload it.
        self.browser.get("about:blank")
        self.browser.get(self.url + hash)
        # The program's functions are named before its code has come: until
        # then a call throws.
        self.wait(lambda: self.js("try { return Module._web_frames() >= 0; } catch (e) { return false; }"),
                  "the snake did not start")

    def wait(self, condition, message, seconds=60):
        """Until condition holds: the minute only guards against a hang."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.05)
        raise failure(message)

    def console(self):
        return self.js("return document.getElementById('console').textContent")

    def status(self):
        return self.js("return [document.getElementById('status').textContent, "
                       "document.getElementById('again').hidden]")

    def frames(self):
        return self.js("return Module._web_frames()")

    def step(self, n):
        return self.js("return Module._web_step(arguments[0])", n)

    def step_to(self, frame):
        """Runs frames until the run's frame count is frame."""
        ran = self.step(frame - self.frames())
        check(self.frames() == frame, f"the run ended after {ran} frames")

    def manual(self, name="snake.nes"):
        """Starts name afresh, its frames only on request."""
        self.js("Module._web_manual(1)")
        refused = self.js("return Module.ccall('web_start', 'number', ['string'], [arguments[0]])", name)
        check(refused == 0, f"{name} did not start")

    def key(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.browser).send_keys(key).perform()

    def picture(self):
        """The canvas's pixels, R, G, B, row after row: 224 rows, or 240 for
        the console machine."""
        data = self.js("""
            const c = document.getElementById('screen'), d = c.getContext('2d').getImageData(0, 0, 256, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s);""")
        return base64.b64decode(data)

    def expect_golden(self, name, label):
        width, height, want = png_rgb(os.path.join(self.source, "tests/demo/golden", name + ".png"))
        got = self.picture()
        if got != want:
            path = os.path.join(self.output, f"web_{label}.png")
            write_png(path, width, height, got)
            differ = sum(1 for i in range(0, len(want), 3) if got[i:i + 3] != want[i:i + 3])
            raise failure(f"the canvas differs from golden {name}.png in {differ} pixels; it is in {path}")

    def drop(self, name, data):
        self.js("""
            const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));
            const files = new DataTransfer();
            files.items.add(new File([bytes], arguments[0]));
            document.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
            """, name, base64.b64encode(data).decode())

    def pick(self, path):
        from selenium.webdriver.common.by import By
        self.browser.find_element(By.ID, "file").send_keys(path)

    def size(self, width=None, height=None, touch=False, dpr=1):
        """The page's window as width x height at dpr device pixels to the
        CSS pixel, a touch screen or not; no arguments: the browser's own
        window again."""
        if width is None:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        else:
            self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": dpr, "mobile": touch})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                     {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def touch(self, kind, *inputs):
        """touchStart: fingers on the touch controls of the given pad inputs
        (with those already down); touchEnd: those fingers lifted, or all."""
        points = []
        for i in inputs:
            x, y = self.js("const r = document.querySelector(`#touch [data-input='${arguments[0]}']`)"
                           ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];", i)
            points.append({"x": x, "y": y, "id": i})
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def colours(self):
        """The number of different colours on the canvas."""
        rgb = self.picture()
        return len({rgb[i:i + 3] for i in range(0, len(rgb), 3)})

    def rate(self, seconds):
        """Frames a second over the given time by the machine's clock, as the
        page counts them: a measurement to report, which a busy machine
        changes."""
        f0, t0 = self.js("return [Module._web_frames(), performance.now()]")
        time.sleep(seconds)
        f1, t1 = self.js("return [Module._web_frames(), performance.now()]")
        return (f1 - f0) * 1000 / (t1 - t0)

    def display_rate(self, seconds):
        """Frames a second over the given time of the fake display's clock
        (#raf=...), however long that takes on this machine."""
        f0, t0 = self.js("return [Module._web_frames(), window.displayNow]")
        self.wait(lambda: self.js("return window.displayNow") >= t0 + seconds * 1000,
                  f"the display's clock stopped at {self.js('return window.displayNow')} ms")
        f1, t1 = self.js("return [Module._web_frames(), window.displayNow]")
        return (f1 - f0) * 1000 / (t1 - t0)


# ---- the checks, in the order they run ----

def page_shows_start_up_and_a_sharp_picture(p):
    p.open()
    p.wait(lambda: p.console() == SNAKE_START.format(name="snake.nes"),
           f"the page's console shows {p.console()!r}")
    status, hidden = p.status()
    check(status == "Playing. q quits." and hidden, f"status {status!r}, button hidden {hidden}")
    rendering, width, height = p.js("""
        const c = document.getElementById('screen'), r = c.getBoundingClientRect();
        return [getComputedStyle(c).imageRendering, r.width, r.height];""")
    check(rendering == "pixelated", f"image-rendering is {rendering}")
    scale = width / 256
    check(scale == int(scale) and scale >= 1 and height == 224 * scale,
          f"the canvas is shown at {width} x {height}")


def frames_keep_the_nes_rate(p):
    # At 144 and at 50 animation frames a second by the display's clock, to
    # a frame in 5 s of it, and after a held-up animation frame. The rate at
    # the browser's own refresh is measured by the machine's clock and only
    # reported.
    rate = p.rate(3)
    print(f"note frames_keep_the_nes_rate: {rate:.2f} frames a second at the browser's own refresh",
          flush=True)
    for hz in [144, 50]:
        p.open(f"#raf={hz}")
        rate = p.display_rate(5)
        check(abs(rate - FRAME_RATE) <= FRAME_RATE * 0.01, f"{rate:.2f} frames a second at {hz} Hz")
    p.open("#raf=60,1500")
    p.wait(lambda: p.js("return window.heldUpAt !== undefined && "
                        "window.framesPerCallback.length > window.heldUpAt + 5"),
           "the held-up animation frame never came")
    counts = p.js("return window.framesPerCallback")
    check(max(counts) <= 4, f"an animation frame ran {max(counts)} frames at once: {counts}")
    # At 20 animation frames a second each runs 3 frames and draws only the
    # last of them; the title, the same from frame 10 on, is on the canvas.
    p.open("#raf=20")
    p.wait(lambda: p.frames() >= 30, "the snake did not reach frame 30 at 20 Hz")
    counts = p.js("return window.framesPerCallback")
    check(3 in counts, f"at 20 Hz the animation frames ran {counts} frames")
    p.expect_golden("title", "title_at_20hz")


def title_then_game_then_a_turn(p, label=""):
    # The native play test's first keys at the same frames: Start at 12,
    # Down at 14, Left at 86.
    p.manual()
    p.step_to(10)
    p.expect_golden("title", label + "title")
    for frame, key in [(12, "a"), (14, "2"), (86, "4")]:
        p.step_to(frame - 1)
        p.key(key)
        p.step_to(frame)
        if frame == 14:
            p.step_to(30)
            p.expect_golden("start", label + "start")
    p.step_to(100)
    p.expect_golden("turn", label + "turn")


def page_down_quits_as_prefix_and_scan_code(p):
    from selenium.webdriver.common.keys import Keys
    p.manual()
    p.step(3)
    p.key(Keys.ARROW_UP)
    check(p.step(2) == 2, "an arrow key ended the run")
    p.key(Keys.PAGE_DOWN)
    check(p.step(5) == 2, "Page Down did not end the run at the end of its second frame")


def the_quit_key_is_never_lost_in_a_flood(p):
    # Far more keys than the ring holds, then q: the 64 kept keys are taken
    # one a frame, and q in the frame after them.
    p.manual()
    p.step(3)
    p.key("x" * 100 + "q")
    ran = p.step(200)
    check(p.frames() == -1 and ran == 65, f"the run went on for {ran} frames")


def q_ends_the_run_and_the_button_starts_again(p):
    from selenium.webdriver.common.by import By
    p.manual()
    p.step(3)
    p.key("q")
    check(p.step(5) == 1, "q did not end the run at the end of its frame")
    text = p.console()
    check(text.endswith(SNAKE_START.format(name="snake.nes") + FAREWELL),
          f"the console ends with {text[-300:]!r}")
    status, hidden = p.status()
    check(status == "The run has ended." and not hidden, f"status {status!r}, button hidden {hidden}")
    check(p.frames() == -1, "frames still run")
    p.browser.find_element(By.ID, "again").click()
    check(p.frames() == 0, "the button did not start the snake again")
    check(p.console().endswith(FAREWELL + SNAKE_START.format(name="snake.nes")),
          "the new run's lines are missing")


def refused_files_show_their_abort_line(p):
    cases = [
        ("notes.nes", b"just some text\n", "- Abort: Not an iNES ROM image\n"),
        ("empty.nes", b"", "- Abort: Not an iNES ROM image\n"),
        ("mmc1.nes", ines(1, 1), "- Reading cartridge... done\n- Abort: Mapper 1 is not supported\n"),
        ("short.nes", ines(0, 2, 1), "- Abort: Cartridge image is truncated\n"),
        ("noprg.nes", ines(0, 0), "- Abort: Cartridge has no program ROM\n"),
        ("-v", b"not a cartridge", "- Abort: Not an iNES ROM image\n"),
    ]
    folder = tempfile.mkdtemp(prefix="tindrel-web-")
    try:
        for name, data, abort in cases:
            p.manual()
            p.step(5)
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            p.pick(path)
            shown = "./" + name if name.startswith("-") else name
            want = FAREWELL + BANNER.format(name=shown) + abort
            p.wait(lambda: p.console().endswith(want),
                   f"{name}: the console ends with {p.console()[-300:]!r}")
            check(p.frames() == -1, f"{name}: a game still runs")
            status, hidden = p.status()
            check(status == abort.splitlines()[-1] and not hidden, f"{name}: status {status!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def second_cartridge_starts_afresh_with_buttons_released(p):
    # Start is held when the second cartridge comes; it starts from the
    # title, and the same keys at the same frames give the same game.
    p.manual()
    p.step_to(11)
    p.key("a")
    p.step_to(60)
    snake = open(os.path.join(p.source, "demo/snake.nes"), "rb").read()
    p.drop("again.nes", snake)
    p.wait(lambda: p.console().endswith(FAREWELL + SNAKE_START.format(name="again.nes")),
           f"the dropped cartridge did not start: {p.console()[-300:]!r}")
    p.step_to(10)
    p.expect_golden("title", "second_title")
    for frame, key in [(12, "a"), (14, "2"), (86, "4")]:
        p.step_to(frame - 1)
        p.key(key)
        p.step_to(frame)
    p.step_to(100)
    p.expect_golden("turn", "second_turn")


# The pad inputs of the page's touch controls.
PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_A, PAD_B, PAD_BACK, PAD_START = range(8)


def page_fits_every_window_at_its_largest_whole_scale(p):
    # Desktop windows take the controls beside the picture or under it; one
    # scale more would not fit. (Touch screens: web_page_test.py.)
    cases = [(1280, 690, False, 2), (1366, 657, False, 2), (1440, 900, False, 3),
             (3840, 2160, False, 9), (1000, 1100, False, 3)]
    try:
        for width, height, touch, want in cases:
            p.size(width, height, touch)
            p.open()
            size = f"{width}x{height}"
            scale, touch_shown = p.js("""return [document.getElementById('screen').getBoundingClientRect().width / 256,
                                                 !document.getElementById('touch').hidden]""")
            check(scale == want, f"{size}: the picture is at scale {scale}, not {want}")
            check(touch_shown == touch, f"{size}: touch controls shown {touch_shown}")
            scrolls = """const d = document.documentElement;
                         return d.scrollWidth > arguments[0] || d.scrollHeight > arguments[1];"""
            check(not p.js(scrolls, width, height), f"{size}: the page scrolls")
            p.js("setScale(arguments[0])", want + 1)
            check(p.js(scrolls, width, height), f"{size}: scale {want + 1} fits as well")
            p.js("fit()")
    finally:
        p.size()


def fullscreen_shows_the_picture_alone_at_a_whole_scale(p):
    from selenium.webdriver.common.by import By
    p.open()
    p.browser.find_element(By.ID, "fullscreen").click()
    p.wait(lambda: p.js("return document.fullscreenElement && document.fullscreenElement.id") == "view",
           "the button did not make the picture fullscreen")
    p.wait(lambda: p.js("return document.fullscreenElement.clientWidth === innerWidth"), "no fullscreen size")

    def layout():
        width, height, room_w, room_h, shown = p.js("""
            const c = document.getElementById('screen').getBoundingClientRect(), v = document.getElementById('view');
            return [c.width, c.height, v.clientWidth, v.clientHeight, [...v.children].map((e) => e.id)]""")
        scale = width / 256
        whole = (scale == int(scale) and height == 224 * scale and width <= room_w and height <= room_h
                 and (width + 256 > room_w or height + 224 > room_h))
        return shown, whole, f"fullscreen shows the picture at {width} x {height} in {room_w} x {room_h}"

    # The picture takes its scale a few frames after the change of size on
    # a loaded machine: tried until it holds (the minute guards against a
    # hang), then checked once more for its message.
    try:
        p.wait(lambda: layout()[:2] == (["screen"], True), "")
    except failure:
        pass
    shown, whole, message = layout()
    check(shown == ["screen"], f"the fullscreen view holds {shown}")
    check(whole, message)
    p.js("return document.exitFullscreen()")


def touch_controls_turn_the_snake(p):
    # Start, Down and Left as in the keyboard game, the next finger down
    # before the last one is lifted: the same keys at the same frames.
    try:
        p.size(390, 844, True)
        p.open()
        p.manual()
        for frame, kind, fingers in [(11, "touchStart", [PAD_START]), (13, "touchStart", [PAD_START, PAD_DOWN]),
                                     (13, "touchEnd", [PAD_START]), (85, "touchStart", [PAD_DOWN, PAD_LEFT]),
                                     (85, "touchEnd", [PAD_DOWN])]:
            p.step_to(frame)
            p.touch(kind, *fingers)
        pressed = p.js("""return [...document.querySelectorAll('#touch button.pressed')].map(
                              (b) => [Number(b.dataset.input), getComputedStyle(b).backgroundColor,
                                      getComputedStyle(document.querySelector('#touch [data-input="4"]')).backgroundColor])""")
        check(len(pressed) == 1 and pressed[0][0] == PAD_LEFT and pressed[0][1] != pressed[0][2],
              f"the pressed controls show as {pressed}")
        p.step_to(100)
        p.expect_golden("turn", "touch_turn")
        p.touch("touchEnd")
        check(not p.js("return document.querySelector('#touch button.pressed') !== null"),
              "a control still shows pressed")
    finally:
        p.size()


def a_gamepad_turns_the_snake(p):
    # Start, the D-pad down, then the left stick: the same keys at the same
    # frames as the keyboard game.
    p.open()
    p.js("""
        window.testPad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                          buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
        Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: () => [window.testPad, null, null, null]});
        pollPads();""")
    p.manual()
    for frame, change in [(11, "buttons[9].pressed = true"),
                          (13, "buttons[9].pressed = false; window.testPad.buttons[13].pressed = true"),
                          (85, "buttons[13].pressed = false; window.testPad.axes[0] = -1")]:
        p.step_to(frame)
        p.js(f"window.testPad.{change}; pollPads();")
    p.step_to(100)
    p.expect_golden("turn", "gamepad_turn")


def the_browser_keeps_its_keys(p):
    # Tab moves the focus, a key typed into a focused control is the
    # control's, F5 is left to the browser, all while a game runs. (Headless
    # Chromium does not reload on an injected F5, so the page's part is
    # checked: it lets the key go.)
    from selenium.webdriver.common.keys import Keys
    p.open()
    p.js("""document.activeElement.blur();
            window.keysSeen = [];
            window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.defaultPrevented]));""")
    p.key(Keys.TAB)
    focused = p.js("return document.activeElement.id")
    check(focused == "file", f"Tab moved the focus to {focused!r}")
    p.js("document.getElementById('chr').focus()")
    p.key(" ")
    check(p.js("return document.getElementById('chr').checked"), "Space did not reach the focused switch")
    p.key(" ")
    p.js("document.activeElement.blur()")
    p.key("x" + Keys.ARROW_LEFT + Keys.F5)
    seen = p.js("return window.keysSeen")
    check(seen == [["Tab", False], [" ", False], [" ", False], ["x", True], ["ArrowLeft", True], ["F5", False]],
          f"keys seen (key, taken by the page): {seen}")


def opened_as_a_file_the_page_says_how_to_serve_it(p):
    p.browser.get("file://" + os.path.abspath(os.path.join(p.source, "build-web/index.html")))
    want = ("This page must be served, not opened as a file: run scripts/web.sh serve "
            "and open the address it prints.")
    p.wait(lambda: p.status()[0] == want, f"the status says {p.status()[0]!r}")
    check(p.js("return document.querySelector('#status code').textContent") == "scripts/web.sh serve",
          "the command is not shown as code")


def the_character_rom_switch_shows_the_tiles_and_is_remembered(p):
    from selenium.webdriver.common.by import By
    cart = os.path.abspath(os.path.join(p.source, "tests/platform/cart/chr.nes"))
    p.open()
    p.manual()
    for on, least, most in [(True, 3, 256), (False, 1, 1)]:
        switch = p.browser.find_element(By.ID, "chr")
        if switch.is_selected() != on:
            switch.click()
        p.pick(cart)
        p.wait(lambda: p.console().endswith("- 6502 processor built: PC = $C000\n\n"
                                            "- Running Nintendo Entertainment System emulation... "),
               f"chr.nes did not start: {p.console()[-200:]!r}")
        copied = "- Character ROM copied into the pattern tables\n" in p.console().split("chr.nes")[-1]
        check(copied == on, f"with the switch {on} the character ROM copied: {copied}")
        p.step(5)
        colours = p.colours()
        check(least <= colours <= most, f"with the switch {on} the picture has {colours} colours")
        if on:
            p.open()
            check(p.browser.find_element(By.ID, "chr").is_selected(), "the switch was not remembered")
            p.manual()


# The page's scheduling of each frame's samples, run on a clock of the
# test's own in place of the sound context's: a frame's time passes between
# frames, then the speaker is held up for half a second (the page runs dry
# and starts afresh), then it stops (the frames find it far behind and are
# dropped). Returns, per frame, [its samples, the samples scheduled for it,
# where they start, how far ahead of the clock the sound then ends, the
# buffers scheduled].
SOUND_SCHEDULE = """
const real = {context: sound.context, out: sound.out, next: sound.next,
              samples: soundSwitch.dataset.samples, peak: soundSwitch.dataset.peak};
const rate = 48000, frameRate = 60.0988, log = [];
let clock = 0, scheduled = [];
sound.context = {
  state: 'running', get currentTime() { return clock / rate; },
  createBuffer: (channels, length) => ({length, getChannelData: () => new Float32Array(length)}),
  createBufferSource: () => ({connect() {}, start(at) { scheduled.push([Math.round(at * rate), this.buffer.length]); }}),
};
sound.out = {};
sound.next = 0;
for (let f = 0; f < 360; f++) {
  const n = Math.floor((f + 1) * rate / frameRate) - Math.floor(f * rate / frameRate);
  scheduled = [];
  playSound(new Int16Array(n).fill(f % 2 ? 1000 : -1000));
  const mine = scheduled.length ? scheduled[scheduled.length - 1] : [0, 0];
  log.push([n, scheduled.length ? mine[1] : 0, mine[0], sound.next - Math.ceil(clock), scheduled.length]);
  if (f < 240) clock += rate / frameRate;
  if (f === 180) clock += rate / 2;
}
Object.assign(sound, {context: real.context, out: real.out, next: real.next});
soundSwitch.dataset.samples = real.samples;
soundSwitch.dataset.peak = real.peak;
return log;
"""


def check_sound_schedule(p):
    log = p.js(SOUND_SCHEDULE)
    target, most = 3 * 800, 4 * 3 * 800
    end = None
    for f, (n, m, at, ahead, buffers) in enumerate(log):
        if f < 240 and f != 181:
            # Every frame is played, a few samples shorter or longer, right
            # where the one before it ends (or, starting, after a hold), never
            # more than 150 ms ahead of the speaker.
            check(buffers >= 1 and abs(m - n) <= 12, f"frame {f}: {n} samples played as {m} in {buffers} buffers")
            check(end is None or buffers > 1 or at == end, f"frame {f} starts at {at}, not at {end}")
            check(0 < ahead <= 0.15 * 48000, f"frame {f}: {ahead} samples ahead")
        elif f == 181:
            # Half a second late: the speaker ran dry, the frame starts afresh
            # after a hold of its first level.
            check(buffers == 2 and 0 < ahead <= 0.15 * 48000, f"after the hold-up: {buffers} buffers, {ahead} ahead")
        else:
            # The speaker stopped: never more than four frames' hold ahead.
            check(ahead <= most + 812, f"frame {f}: {ahead} samples ahead of a stopped speaker")
        end = at + m
    # Held near three frames ahead: within 150 samples by the end of each run.
    check(abs(log[180][3] - target) <= 150 and abs(log[239][3] - target) <= 150,
          f"the sound ends {log[180][3]} and {log[239][3]} samples ahead, not about {target}")
    dropped = sum(1 for row in log[240:] if row[4] == 0)
    check(dropped > 100, f"only {dropped} of 120 frames dropped while the speaker stood still")


def the_sound_switch_plays_the_game_and_changes_no_picture(p):
    # Off, as the page opens: no sound at all. Turned on by a click: the
    # start tune is scheduled on a running context, and the scheduling, on a
    # clock of the test's own, keeps each frame's samples a few frames ahead
    # of what plays; the pictures are the same, and the samples those of
    # the native program. Off again: nothing more is scheduled.
    from selenium.webdriver.common.by import By
    played = """const d = document.getElementById('sound').dataset;
                return [Number(d.samples), Number(d.peak), sound.context && sound.context.state]"""
    p.open()
    p.wait(lambda: p.frames() >= 30, "the snake did not reach frame 30")
    check(p.js(played) == [0, 0, None], f"with the switch off after 30 frames: {p.js(played)}")
    switch = p.browser.find_element(By.ID, "sound")
    switch.click()
    p.wait(lambda: p.js(played)[2] == "running", f"the sound did not start: {p.js(played)}")
    p.key("a")
    p.wait(lambda: p.js(played)[1] >= 2000, f"the start tune was not scheduled: {p.js(played)}")
    s1 = p.js(played)[0]
    check_sound_schedule(p)
    title_then_game_then_a_turn(p, "sound_")
    # The start tune of the README, made by the native program's -wav from
    # ten a's and 54 blanks, one a frame: the page's samples are its own.
    p.manual()
    p.js("""window.heard = [];
            const play = Module.onSound;
            Module.onSound = (samples) => { window.heard.push(...samples); play(samples); };""")
    for keys in ["a" * 10 + " " * 30, " " * 24]:
        p.key(keys)
        p.step(len(keys))
    heard = p.js("return btoa(String.fromCharCode(...new Uint8Array(Int16Array.from(window.heard).buffer)))")
    with wave.open(os.path.join(p.source, "docs/snake_start_tune.wav")) as tune:
        check(base64.b64decode(heard) == tune.readframes(tune.getnframes()),
              "the page's start tune differs from docs/snake_start_tune.wav")
    before = p.js(played)
    check(before[0] > s1, "the frames run on request made no sound")
    switch.click()
    p.step(30)
    p.wait(lambda: p.js(played) == [before[0], before[1], "suspended"],
           f"with the switch off again: {p.js(played)}, before {before}")


def frames_keep_up_under_heavy_load(p):
    # At 30 times CPU throttling the run goes on; its frame rate there is
    # the machine's as much as the page's, so it is reported, not judged.
    p.open()
    try:
        p.browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 30})
        start = p.frames()
        p.wait(lambda: p.frames() >= start + 120, f"the run stopped at frame {p.frames()} under throttling")
        rate = p.rate(5)
        print(f"note frames_keep_up_under_heavy_load: {rate:.1f} frames a second at 30 times CPU throttling",
              flush=True)
    finally:
        p.browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})


CHECKS = [page_shows_start_up_and_a_sharp_picture, frames_keep_the_nes_rate, title_then_game_then_a_turn,
          page_down_quits_as_prefix_and_scan_code, the_quit_key_is_never_lost_in_a_flood,
          q_ends_the_run_and_the_button_starts_again,
          refused_files_show_their_abort_line, second_cartridge_starts_afresh_with_buttons_released,
          page_fits_every_window_at_its_largest_whole_scale, fullscreen_shows_the_picture_alone_at_a_whole_scale,
          touch_controls_turn_the_snake,
          a_gamepad_turns_the_snake, the_browser_keeps_its_keys, opened_as_a_file_the_page_says_how_to_serve_it,
          the_character_rom_switch_shows_the_tiles_and_is_remembered,
          the_sound_switch_plays_the_game_and_changes_no_picture, frames_keep_up_under_heavy_load]


def screenshot(p, path):
    # The snake that the page starts, a few turns into its first game.
    p.browser.set_window_size(760, 1000)
    p.open()
    p.js("Module._web_manual(1)")
    for key, frames in [("a", 2), ("2", 70), ("4", 30), ("8", 120)]:
        p.key(key)
        p.step(frames)
    height = p.js("return Math.ceil(document.getElementById('keys').getBoundingClientRect().bottom) + 16")
    shot = p.browser.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": 0, "y": 0, "width": 760, "height": height, "scale": 1}})
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


def page_checks():
    """After the plays, the page in a player's hand (web_page_test.py),
    unless that file runs its checks alone."""
    if __name__ != "__main__":
        return []
    import web_page_test
    return web_page_test.CHECKS


def browser_programs():
    """Chromium and its driver, None where missing."""
    return (os.environ.get("TINDREL_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser"),
            os.environ.get("TINDREL_CHROMEDRIVER") or shutil.which("chromedriver"))


def main():
    source, output = sys.argv[1], sys.argv[2]
    shot = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--screenshot" else None
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("skipped: Selenium for Python 3 is missing (Debian's python3-selenium)")
        return SKIP
    p = page(source, output)
    p.chromium, p.chromedriver = browser_programs()
    if not p.chromium or not p.chromedriver:
        print("skipped: Chromium or its driver is missing (Debian's chromium and chromium-driver)")
        return SKIP
    # The driver and the browser find each other by the name localhost.
    try:
        socket.getaddrinfo("localhost", None)
    except OSError:
        print("skipped: the name localhost does not resolve (no localhost line in /etc/hosts)")
        return SKIP

    # A signal ends the run through the same clean-up as its end.
    def stop(signum, frame):
        raise SystemExit(128 + signum)
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, stop)
    os.makedirs(output, exist_ok=True)
    passed = failed = 0
    try:
        p.start()
        if shot:
            screenshot(p, shot)
            print(f"wrote {shot}")
            return 0
        only = os.environ.get("TINDREL_WEB_CHECKS")
        for c in CHECKS + page_checks():
            if only and c.__name__ not in only.split(","):
                continue
            started = time.monotonic()
            try:
                c(p)
                passed += 1
                print(f"ok   {c.__name__} ({time.monotonic() - started:.1f} s)", flush=True)
            except Exception as e:
                failed += 1
                # The browser's own messages without its stack.
                message = getattr(e, "msg", None) or str(e) or type(e).__name__
                print(f"FAIL {c.__name__}: {message}", flush=True)
    except failure as e:
        print(f"FAIL the page could not be tested: {e}")
        failed += 1
    finally:
        p.stop()
    print(f"web: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
