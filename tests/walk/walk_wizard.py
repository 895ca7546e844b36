#!/usr/bin/python3
"""Walks the wizard from page 1 to Finish by real input events on an X server, as a user does:
windows are found by their captions, controls are clicked where the pages lay them out (in twips,
at 96 dots per inch), the open dialogs are answered by typing a path. Three walks on copies of
the demo site:

  master-email    a master site by e-mail, version 5 (the "Quintra 5.0 Database" box ticked)
  remote-network  a remote site over the network, version 5
  version4-blanks a remote site over the network, version 4, with the engine and the database in
                  folders with blanks, so that their short forms reach the command line

Each walk ends with what the wizard left: the sync user's preferences, the site rows and the
desktop shortcut. Walked with the Linux program only, those are checked against the values the
walk implies; walked also with the Windows program under Wine, each is compared with the Linux
program's: equal in every value that holds no path and no timestamp, and paths in their Windows
form (the same file, and for version 4 a short form without blanks).

    walk_wizard.py <Linux program> <demo folder> [<Windows program>]

Runs on the X display in DISPLAY; Wine, when used, from the environment (WINEPREFIX and the
rest). Every wait polls and gives up after a bounded time.
"""

import os
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

TIMEOUT = 90.0  # seconds for one thing to appear; Wine on a busy machine is slow
POLL = 0.05
RETRY = 3.0  # seconds to wait for a page before pressing a navigation button again
TWIPS_PER_PIXEL = 15  # 1440 twips to the inch at 96 dots per inch

PAGE1 = "Vantrel Database Setup"
PAGE2 = "Vantrel Interval Setup"
PAGE3 = "Vantrel Time Setup"
PAGE4 = "Vantrel Setup for Network"
PAGE5 = "Vantrel Setup for EMail"
PAGE6 = "Vantrel Complete Setup"
ENGINE_DIALOG = "Connect to Vantrel"
DATABASE_DIALOG = "Connect to Quintra Database"

# Client areas of the pages, in twips.
PAGE_SIZES = {PAGE1: (6105, 4740), PAGE2: (6195, 4740), PAGE3: (6195, 4740),
              PAGE4: (6195, 4740), PAGE5: (6195, 4740), PAGE6: (6165, 4710)}

# Where the walk clicks: left, top, width and height in twips within the page, frames added in.
NEXT = (2400, 4200, 1335, 495)
FINISH = NEXT
CONTROLS = {
    "Check1": (120, 1440, 5895, 255),             # "Quintra 5.0 Database"
    "Option3(0)": (3000 + 120, 120 + 360, 1095, 255),  # Sync Via: Network
    "Option3(1)": (3000 + 120, 120 + 720, 975, 255),   # Sync Via: EMail
    "Command5": (5040, 2040, 975, 285),           # Browse for the engine
    "Command4": (5040, 2760, 975, 285),           # Browse for the database
    "Combo1": (120, 3720, 5895, 315),             # the site's users
    "List1": (120, 840, 5895, 1230),              # page 5: the partner sites
    "Combo2": (120, 2400, 5895, 315),             # page 5: the partner's sync user
    "Command4@5": (1320, 3600, 1335, 375),        # page 5: Add
}


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(POLL)
    raise Failure("gave up waiting for %s" % what)


def xdotool(*arguments):
    """What xdotool printed, or "" where it failed. A window that goes away while a search
    walks the tree makes an X error: the command is made again."""
    for _ in range(10):
        result = subprocess.run(["xdotool"] + list(arguments), capture_output=True, text=True,
                                timeout=TIMEOUT)
        if "X Error" not in result.stderr:
            break
    return result.stdout if result.returncode == 0 else ""


def shown(caption):
    """The X window shown with exactly this caption, or None."""
    found = xdotool("search", "--onlyvisible", "--name", "^%s$" % caption).split()
    return found[-1] if found else None


def geometry(window):
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
        name, _, value = line.partition("=")
        values[name] = int(value) if value.lstrip("-").isdigit() else value
    return values


def pointer():
    where = dict(line.partition("=")[::2] for line in
                 xdotool("getmouselocation", "--shell").splitlines())
    return int(where.get("X", -1)), int(where.get("Y", -1))


class Page:
    """A page window: its controls are found from its client area's corner."""

    def __init__(self, caption):
        self.caption = caption
        self.window = wait_for("the window %r" % caption, lambda: shown(caption))
        where = wait_for("the geometry of %r" % caption, lambda: geometry(self.window))
        width, height = (size // TWIPS_PER_PIXEL for size in PAGE_SIZES[caption])
        # A frame drawn around the client area, as Wine draws one, is as wide on the left as on
        # the right and the bottom; the caption bar takes the rest above.
        border = max(0, (where["WIDTH"] - width) // 2)
        self.left = where["X"] + border
        self.top = where["Y"] + max(0, where["HEIGHT"] - height - border)
        take_keyboard(self.window)

    def point(self, box):
        left, top, width, height = box
        return (self.left + (left + width // 2) // TWIPS_PER_PIXEL,
                self.top + (top + height // 2) // TWIPS_PER_PIXEL)

    def click(self, box, at=None):
        x, y = self.point(box) if at is None else at
        # A synchronous move to where the pointer already is waits for a motion that never comes.
        if pointer() != (x, y):
            xdotool("mousemove", "--sync", str(x), str(y))
        xdotool("click", "1")

    def click_control(self, name):
        self.click(CONTROLS[name])

    def click_indicator(self, name):
        """A check box or option button takes a click on its indicator or caption only, not on
        the blank rest of its width: clicked on its indicator, at its left end."""
        left, top, _, height = CONTROLS[name]
        self.click(CONTROLS[name], (self.left + left // TWIPS_PER_PIXEL + 7,
                                    self.top + (top + height // 2) // TWIPS_PER_PIXEL))

    def finish(self):
        """Presses Finish until the last page goes, as the program ends."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            self.click(FINISH)
            try:
                wait_for("the wizard to end", lambda: not shown(self.caption), RETRY)
                return
            except Failure:
                pass
        raise Failure("Finish did not end the wizard")

    def open_dialog(self, button, caption):
        """Presses a button until the dialog it opens shows: a page just given back the input
        by the dialog before may not take the first press."""
        while True:
            self.click_control(button)
            try:
                return wait_for("the dialog %r" % caption, lambda: shown(caption), RETRY)
            except Failure:
                if not shown(self.caption):
                    raise Failure("%r went away" % self.caption)

    def move_on(self, button, following):
        """Presses a navigation button until the following page shows: a page takes no press on
        them for a moment after it arrives."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            self.click(button)
            try:
                wait_for("page %r" % following, lambda: shown(following), RETRY)
                return Page(following)
            except Failure:
                if not shown(self.caption):
                    raise Failure("neither %r nor %r is shown" % (self.caption, following))
        raise Failure("%r did not move on to %r" % (self.caption, following))


def keys(*names):
    xdotool("key", "--clearmodifiers", *names)


def paste_text(text):
    """Puts `text` on the clipboard and pastes it with Ctrl+V: one key, where typing it key by
    key would race a completion list that opens under the box and takes the keyboard."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True,
                   check=True, timeout=TIMEOUT)
    keys("ctrl+v")


def focused(window):
    return xdotool("getwindowfocus").strip() == window


def take_keyboard(window):
    """Gives a window the keyboard where nothing else does: without a window manager, Wine
    makes a window active only when it is given the focus, and takes the first click on one
    that is not for its activation."""
    def given():
        if focused(window):
            return True
        xdotool("windowfocus", "--sync", window)
        return False
    wait_for("the keyboard on %s" % window, given)


def choose_file(caption, path):
    """Answers an open dialog by pasting the path into its file name box, which has the keyboard
    once the dialog has it. A dialog still loading its folder may take the Return for a
    completion of the path's start and stay open in another folder: the path, absolute, is then
    pasted again."""
    dialog = wait_for("the open dialog %r" % caption, lambda: shown(caption))
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        take_keyboard(dialog)
        # The file name box by its label's access key, as the list of files may have the focus.
        keys("alt+n", "End", "shift+Home", "BackSpace")
        paste_text(path)
        keys("Return")
        try:
            wait_for("the open dialog %r to close" % caption, lambda: not shown(caption), RETRY)
            return
        except Failure:
            pass
    raise Failure("the open dialog %r took no path" % caption)


def visible_windows():
    """Every window shown, the root among them: a search that met a window going away finds
    none and is made again."""
    return wait_for("the windows shown",
                    lambda: set(xdotool("search", "--onlyvisible", "--name", "").split()))


def describe(windows):
    return ", ".join("%s %r %s" % (window, xdotool("getwindowname", window).strip(),
                                   geometry(window)) for window in windows)


def pick_first(page, combo, at=None):
    """Opens a drop-down list and takes its first entry with the keyboard. The keys wait for
    the list's own window: pressed before it shows, they go to the page, where Return is taken
    by the default button. A page just given back the input by a dialog may not take the first
    click: it is clicked again until the list shows."""
    before = visible_windows()
    deadline = time.monotonic() + TIMEOUT
    while True:
        page.click(CONTROLS[combo], at)
        try:
            popup = wait_for("the list of %s to open" % combo,
                             lambda: visible_windows() - before, RETRY)
            break
        except Failure:
            if time.monotonic() > deadline:
                raise
    # A list shown before it has the keyboard lets the keys pass: they are pressed again.
    while True:
        keys("Home", "Return")
        try:
            wait_for("the list of %s to close" % combo, lambda: not popup & visible_windows(),
                     RETRY)
            return
        except Failure:
            if time.monotonic() > deadline:
                raise Failure("the list of %s did not close: %s" % (combo, describe(popup)))


class Program:
    """The Linux program, or the Windows one under Wine: how it starts and how it names files."""

    def __init__(self, command, windows):
        self.command = command
        self.windows = windows

    def path(self, unix_path):
        if not self.windows:
            return unix_path
        return subprocess.run(["winepath", "-w", unix_path], capture_output=True, text=True,
                              check=True).stdout.strip()

    def unix_path(self, path):
        if not self.windows:
            return path
        return subprocess.run(["winepath", "-u", path], capture_output=True, text=True,
                              check=True).stdout.strip().rstrip("/")


WALKS = ("master-email", "remote-network", "version4-blanks")


def lay_out_site(demo, site, walk):
    """Fresh copies of the demo site for one walk; gives the engine and the database."""
    if os.path.exists(site):
        shutil.rmtree(site)
    blanks = walk == "version4-blanks"
    engine_dir = os.path.join(site, "Vantrel Engine" if blanks else "engine")
    data_dir = os.path.join(site, "Site Data" if blanks else "data")
    sync_dir = os.path.join(site, "sync")
    for folder in (engine_dir, data_dir, sync_dir):
        os.makedirs(folder)
    database = "master.qnd" if walk == "master-email" else "remote.qnd"
    shutil.copy(os.path.join(demo, "QNSync.exe"), engine_dir)
    shutil.copy(os.path.join(demo, database), data_dir)
    return os.path.join(engine_dir, "QNSync.exe"), os.path.join(data_dir, database), sync_dir


def walk_pages(program, walk, engine, database):
    page = Page(PAGE1)
    if walk != "version4-blanks":
        page.click_indicator("Check1")  # version 5; ticking it clears the chosen files
    page.click_indicator("Option3(1)" if walk == "master-email" else "Option3(0)")
    page.open_dialog("Command5", ENGINE_DIALOG)
    choose_file(ENGINE_DIALOG, program.path(engine))
    page.open_dialog("Command4", DATABASE_DIALOG)
    choose_file(DATABASE_DIALOG, program.path(database))
    pick_first(page, "Combo1")
    page = page.move_on(NEXT, PAGE2)
    page = page.move_on(NEXT, PAGE3)
    page = page.move_on(NEXT, PAGE4)
    if walk == "master-email":
        page = page.move_on(NEXT, PAGE5)
        # The first partner site, its first user, whose address comes with it; then Add.
        list_box = CONTROLS["List1"]
        x, _ = page.point(list_box)
        page.click(list_box, (x, page.top + list_box[1] // TWIPS_PER_PIXEL + 8))
        pick_first(page, "Combo2", (page.left + (CONTROLS["Combo2"][0] + CONTROLS["Combo2"][2])
                                    // TWIPS_PER_PIXEL - 8, page.point(CONTROLS["Combo2"])[1]))
        page.click_control("Command4@5")
    page = page.move_on(NEXT, PAGE6)
    page.finish()


# What the wizard left ------------------------------------------------------------------------


def read_database(database):
    with sqlite3.connect(database) as db:
        users = {name: prefs for name, prefs in
                 db.execute("SELECT Name, Preferences FROM qn_users ORDER BY UserID")}
        sites = db.execute("SELECT SiteID, LastSync, Time_Stamp FROM qn_site ORDER BY SiteID")
        return users, [tuple(row) for row in sites]


def read_desktop_entry(path):
    fields = {}
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            name, _, value = line.rstrip("\n").partition("=")
            fields[name] = value
    words = []
    exec_line = fields["Exec"]
    while exec_line:
        exec_line = exec_line.lstrip(" ")
        assert exec_line.startswith('"'), exec_line
        end = 1
        word = ""
        while exec_line[end] != '"':
            if exec_line[end] == "\\":
                end += 1
            word += exec_line[end]
            end += 1
        words.append(word)
        exec_line = exec_line[end + 1:]
    return {"target": words[0], "arguments": " ".join(words[1:]), "folder": fields["Path"],
            "description": fields["Comment"]}


def read_shell_link(path):
    """The target, arguments, working folder and description of a shell link file."""
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 20)[0]
    has_id_list, has_link_info, unicode = flags & 1, flags & 2, flags & 0x80
    offset = 76
    if has_id_list:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = ""
    if has_link_info:
        size, header = struct.unpack_from("<II", data, offset)
        base = struct.unpack_from("<I", data, offset + 16)[0]
        if header >= 0x24:
            base_unicode = struct.unpack_from("<I", data, offset + 28)[0]
            end = data.index(b"\0\0", offset + base_unicode)
            end += (end - offset - base_unicode) % 2
            target = data[offset + base_unicode:end].decode("utf-16-le")
        else:
            end = data.index(b"\0", offset + base)
            target = data[offset + base:end].decode("latin-1")
        offset += size
    strings = {}
    for bit, name in ((0x4, "description"), (0x8, "relative"), (0x10, "folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, offset)[0]
            width = 2 if unicode else 1
            raw = data[offset + 2:offset + 2 + count * width]
            # Wine's shell counts a string's terminating NUL in its length; Windows does not.
            strings[name] = raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            offset += 2 + count * width
    return {"target": target, "arguments": strings.get("arguments", ""),
            "folder": strings.get("folder", ""), "description": strings.get("description", "")}


def wine_desktop():
    """The user's desktop folder in the Wine prefix, which Wine may link to a Unix folder."""
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    user = [name for name in os.listdir(users) if name != "Public"][0]
    return os.path.realpath(os.path.join(users, user, "Desktop"))


def shortcut_path(program, home):
    desktop = wine_desktop() if program.windows else os.path.join(home, "Desktop")
    return os.path.join(desktop, "Vantrel" + (".lnk" if program.windows else ".desktop"))


def find_shortcut(program, home):
    path = shortcut_path(program, home)
    if not os.path.isfile(path):
        raise Failure("no shortcut %s" % path)
    return read_shell_link(path) if program.windows else read_desktop_entry(path)


def keep_screen(walk):
    """The screen as the walk left it, where QNSYNC_WALK_SCREENS names a folder for it."""
    folder = os.environ.get("QNSYNC_WALK_SCREENS")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, walk + ".png")],
                       timeout=TIMEOUT)


def run_walk(program, walk, demo, scratch):
    site = os.path.join(scratch, "site")
    engine, database, sync_dir = lay_out_site(demo, site, walk)
    users_before, sites_before = read_database(database)
    home = os.path.join(scratch, "home")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(os.path.join(home, "Desktop"))
    environment = dict(os.environ, HOME=home, XDG_DESKTOP_DIR=os.path.join(home, "Desktop"),
                       QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="1", QT_FONT_DPI="96")
    if program.windows:
        environment.pop("HOME")  # Wine keeps its own profile in its prefix
        if os.path.exists(shortcut_path(program, home)):
            os.remove(shortcut_path(program, home))
    log_path = os.path.join(scratch, "%s-%s.log" % (walk, "wine" if program.windows else "linux"))
    with open(log_path, "w") as log:
        wizard = subprocess.Popen(program.command, cwd=sync_dir, env=environment, stdout=log,
                                  stderr=subprocess.STDOUT)
        try:
            walk_pages(program, walk, engine, database)
            code = wizard.wait(timeout=TIMEOUT)
            if code != 0:
                raise Failure("the wizard ended with %d" % code)
        except (Failure, subprocess.TimeoutExpired) as failure:
            keep_screen(walk)
            wizard.send_signal(signal.SIGTERM)
            wizard.wait(timeout=30)
            with open(log_path) as written:
                raise Failure("%s: %s\nthe wizard wrote:\n%s" % (walk, failure, written.read()))
    users, sites = read_database(database)
    changed = [name for name in users if users[name] != users_before[name]]
    if len(changed) != 1:
        raise Failure("%s: expected one user's preferences written, got %s" % (walk, changed))
    return {
        "user": changed[0],
        "preferences": users[changed[0]],
        # LastSync as set on page 6; of Time_Stamp only whether it changed, as it is the moment.
        "sites": [(site_id, last, stamp != before[2])
                  for (site_id, last, stamp), before in zip(sites, sites_before)],
        "shortcut": find_shortcut(program, home),
        "paths": {"engine": engine, "database": database, "sync": sync_dir},
    }


# Checks -------------------------------------------------------------------------------------


def split_arguments(arguments):
    """The database path of "/db=<path> /user=..." and the rest of the line."""
    if not arguments.startswith("/db=") or " /user=" not in arguments:
        raise Failure("the command line does not start with /db= and /user=: %r" % arguments)
    database, _, rest = arguments[len("/db="):].partition(" /user=")
    return database, "/user=" + rest


def split_description(description):
    head, _, database = description.partition(", database ")
    return head, database


def check_linux(walk, result):
    """The Linux program's walk, against what the walk implies."""
    paths = result["paths"]
    preferences = result["preferences"].split("\r\n")
    problems = []
    if "SyncPath=" + paths["sync"] + "\\" not in preferences:
        problems.append("no SyncPath of the sync folder in %r" % preferences)
    if ("UseEMail=1" in preferences) != (walk == "master-email"):
        problems.append("UseEMail is not as the transport says in %r" % preferences)
    shortcut = result["shortcut"]
    database, rest = split_arguments(shortcut["arguments"])
    expected = {"target": paths["engine"], "folder": os.path.dirname(paths["engine"]),
                "database in the command line": paths["database"],
                "database in the description": paths["database"],
                "user": "/user=" + result["user"]}
    actual = {"target": shortcut["target"], "folder": shortcut["folder"],
              "database in the command line": database,
              "database in the description": split_description(shortcut["description"])[1],
              "user": rest.split(" ")[0]}
    problems += ["%s: %r, expected %r" % (name, actual[name], expected[name])
                 for name in expected if actual[name] != expected[name]]
    if not any(changed for _, _, changed in result["sites"]):
        problems.append("no partner row was reset: %r" % result["sites"])
    return problems


def check_windows(walk, linux, windows, program):
    """The Windows program's walk against the Linux program's on the same fixture."""
    problems = []

    def same_file(what, windows_path, linux_path):
        if program.unix_path(windows_path.rstrip("\\")) != linux_path.rstrip("\\"):
            problems.append("%s: %r is not %r" % (what, windows_path, linux_path))
        if "/" in windows_path or not windows_path[1:3] == ":\\":
            problems.append("%s: %r is not in its Windows form" % (what, windows_path))
        if walk == "version4-blanks" and what != "working folder" and " " in windows_path:
            problems.append("%s: %r is not a short form" % (what, windows_path))

    for name in ("user", "sites"):
        if windows[name] != linux[name]:
            problems.append("%s: %r, on Linux %r" % (name, windows[name], linux[name]))
    windows_lines = windows["preferences"].split("\r\n")
    linux_lines = linux["preferences"].split("\r\n")
    if len(windows_lines) != len(linux_lines):
        problems.append("preferences %r, on Linux %r" % (windows_lines, linux_lines))
    for windows_line, linux_line in zip(windows_lines, linux_lines):
        if linux_line.startswith("SyncPath="):
            same_file("SyncPath", windows_line[len("SyncPath="):], linux_line[len("SyncPath="):])
        elif windows_line != linux_line:
            problems.append("preferences line %r, on Linux %r" % (windows_line, linux_line))
    windows_link, linux_link = windows["shortcut"], linux["shortcut"]
    same_file("target", windows_link["target"], linux_link["target"])
    same_file("working folder", windows_link["folder"], linux_link["folder"])
    windows_database, windows_rest = split_arguments(windows_link["arguments"])
    linux_database, linux_rest = split_arguments(linux_link["arguments"])
    same_file("/db=", windows_database, linux_database)
    if windows_rest != linux_rest:
        problems.append("arguments %r, on Linux %r" % (windows_rest, linux_rest))
    windows_head, windows_described = split_description(windows_link["description"])
    linux_head, linux_described = split_description(linux_link["description"])
    if windows_head != linux_head:
        problems.append("description %r, on Linux %r" % (windows_head, linux_head))
    if program.unix_path(windows_described) != linux_described:
        problems.append("described database %r is not %r" % (windows_described, linux_described))
    return problems


def main():
    linux = Program([os.path.abspath(sys.argv[1])], windows=False)
    demo = os.path.abspath(sys.argv[2])
    windows = None
    if len(sys.argv) > 3:
        wine = os.environ.get("QNSYNC_WINE", "/usr/lib/wine/wine64")
        windows = Program([wine, os.path.abspath(sys.argv[3])], windows=True)
    scratch = tempfile.mkdtemp(prefix="qnsync-walk-")
    failed = []
    try:
        for walk in WALKS:
            linux_result = run_walk(linux, walk, demo, scratch)
            problems = check_linux(walk, linux_result)
            if windows and not problems:
                problems = check_windows(walk, linux_result, run_walk(windows, walk, demo, scratch),
                                         windows)
            where = "the Linux and the Windows program" if windows else "the Linux program"
            if problems:
                failed.append(walk)
                print("FAIL  %s, %s:\n      %s" % (walk, where, "\n      ".join(problems)))
            else:
                print("PASS  %s, %s" % (walk, where))
    except Failure as failure:
        print("FAIL  %s" % failure)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
