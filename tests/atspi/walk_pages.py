#!/usr/bin/python3
"""Walks the wizard through the demo site as a screen reader sees it, over AT-SPI on a real X
server, and checks every shown control's role and name on all six pages against the table below.
Goes from page 1 to Finish by keys alone: Tab to a control, Space or Enter on it, the arrows in
lists, and the file names typed into the open dialog key by key and taken with Enter while its
completer's list shows (and the dialog once left with Escape). A real window manager (openbox) runs on the display, so that which window
is active is its doing, as on a desktop. Moves on from each
page with Enter on the focused "Next >>", except from page 2, which is left by a real
double-click on "Next >>": its second click lands on page 3's "Next >>" and must not act.
On the way it reads what a screen reader says of the chosen entries: a drop-down list's text,
the site list's current entry on tabbing in and after Add, and the note's caret. The Orca
screen reader runs on the display beside it, silent, and its debug log must show it said each
entry the arrow keys choose in page 1's user list and page 4's drive list; where Orca is not
installed or ends at start, only those checks are skipped, with the reason printed.

Run it inside a private session bus, so that the accessibility bus it starts is its own:

    dbus-run-session -- tests/atspi/walk_pages.py build/qnsyncsetup build/demo

Every wait polls the accessibility tree and gives up after a bounded time.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 60.0  # seconds for one thing to appear; a start under the sanitizers is slow
POLL = 0.05
SETTLE = 1.0  # seconds: longer than the toolkit's double-click interval
RETRY = 5.0  # seconds to wait for the next page before pressing Enter again

DATABASE_SETUP = "Vantrel Database Setup"

# Every control a page shows, in the order the page declares it (frames hold their buttons):
# the control, the role a screen reader reports and the name it speaks. Names are compared
# without blanks at their ends.
PAGES = {
    DATABASE_SETUP: [
        ("Frame2", "panel", "Operating System"),
        ("Option2(0)", "radio button", "Windows 9x/Me"),
        ("Option2(1)", "radio button", "Windows NT/W2K/XP"),
        ("Frame3", "panel", "Sync Via"),
        ("Option3(0)", "radio button", "Network"),
        ("Option3(1)", "radio button", "EMail"),
        ("Frame1", "panel", "DB Type"),
        ("Option1(0)", "radio button", "Master"),
        ("Option1(1)", "radio button", "Remote"),
        ("Check1", "check box", "Quintra 5.0 Database"),
        ("Label1(1)", "label", "QNSync.exe location"),
        ("Text1", "text", "QNSync.exe location"),
        ("Command5", "push button", "Browse"),
        ("Label1(0)", "label", "Quintra Database Path"),
        ("Text2", "text", "Quintra Database Path"),
        ("Command4", "push button", "Browse"),
        ("Label2(2)", "label", "Quintra user for this site (you must have this user associated "
         "with this site in QN ADMIN for synchronization to work)."),
        ("Combo1", "combo box", "Quintra user for this site (you must have this user associated "
         "with this site in QN ADMIN for synchronization to work)."),
        ("Command2", "push button", "Next >>"),
        ("Command1", "push button", "Exit"),
    ],
    "Vantrel Interval Setup": [
        ("Label1(0)", "label", "Synchronization Interval (The frequency Vantrel will wake up to "
         "see if it is time to run sync: one hour is recomended)."),
        ("Text1", "text", "Synchronization Interval (The frequency Vantrel will wake up to see "
         "if it is time to run sync: one hour is recomended)."),
        ("Combo1", "combo box", "Synchronization Interval unit"),
        ("Check2", "check box", "Close Vantrel when synchronization complete (unchecked will "
         "leave Vantrel open to run at the next command line specified interval)"),
        ("Check3", "check box", 'Add "/wait" to the Vantrel command line'),
        ("Frame1", "panel", "Days of the week to run Vantrel"),
    ] + [("Check1(%d)" % i, "check box", day)
         for i, day in enumerate(["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"])] + [
        ("Command3", "push button", "<< Previous"),
        ("Command2", "push button", "Next >>"),
        ("Command1", "push button", "Exit"),
    ],
    "Vantrel Time Setup": [
        ("Frame2", "panel", "Hours of the day to run Vantrel"),
    ] + [("Check2(%d)" % h, "check box", "%d:00 %s" % (h % 12 or 12, "am" if h < 12 else "pm"))
         for h in range(24)] + [
        ("Frame1", "panel", "Minutes past the hour to execute Vantrel"),
    ] + [("Option1(%d)" % i, "radio button", minutes)
         for i, minutes in enumerate([":00", ":15", ":30", ":45"])] + [
        ("Command3", "push button", "<< Previous"),
        ("Command2", "push button", "Next >>"),
        ("Command1", "push button", "Exit"),
    ],
    "Vantrel Setup for Network": [
        ("Label2(0)", "label", "Directory where sync files should be stored (SyncPath)"),
        ("Drive1", "combo box", "Directory where sync files should be stored (SyncPath)"),
        ("Label2(1)", "label", "Folder where sync files should be stored (SyncPath)"),
        ("Dir1", "list", "Folder where sync files should be stored (SyncPath)"),
        ("Command3", "push button", "<< Previous"),
        ("Command2", "push button", "Next >>"),
        ("Command1", "push button", "Exit"),
    ],
    "Vantrel Setup for EMail": [
        ("Label1", "label", "EMail errors to"),
        ("Text2", "text", "EMail errors to"),
        ("Label2(3)", "label", "Email for Corporate Site"),
        ("List1", "list", "Email for Corporate Site"),
        ("Label2(0)", "label", "Sync user for this site (Must have user's site set to this site)"),
        ("Combo2", "combo box", "Sync user for this site (Must have user's site set to this site)"),
        ("Label2(2)", "label", "Send sync files to EMail address"),
        ("Text1", "text", "Send sync files to EMail address"),
        ("Command3", "push button", "<< Previous"),
        ("Command2", "push button", "Next >>"),
        ("Command1", "push button", "Exit"),
    ],
    "Vantrel Complete Setup": [
        ("Label1(1)", "label", "Reset last extract date"),
        ("Text4(0)", "text", "Reset last extract date"),
        ("Label1(2)", "label", "Reset last extract Time"),
        ("Text4(1)", "text", "Reset last extract Time"),
        ("Label1(3)", "label", "Vantrel shortcut name"),
        ("Text5", "text", "Vantrel shortcut name"),
        ("Label1(0)", "label", "Set Up Note"),
        ("Text3", "text", "Set Up Note"),
        ("Command3", "push button", "<< Previous"),
        ("Command1", "push button", "Finish"),
        ("Command2", "push button", "Exit"),
    ],
}
ORDER = list(PAGES)

# The two buttons captioned "Browse" are told apart by their descriptions.
BROWSE_ENGINE = "Browse for the Vantrel program"
BROWSE_DATABASE = "Browse for the site database"

# Roles whose children are controls of the page; every other control is a leaf here.
CONTAINERS = {"frame", "panel", "filler"}


class Failure(Exception):
    pass


# The names of the objects that took the focus, in order, as a screen reader hears them.
SAID = []


def hear_focus(event):
    if event.detail1:
        SAID.append(event.source.name)


def deliver_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def said_last(name):
    return bool(SAID) and SAID[-1] == name


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls `probe` until it gives something true, and gives that back."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        deliver_events()
        try:
            found = probe()
            if found:
                return found
        except Exception as error:  # the tree changes under a walk while windows come and go
            last_error = error
        time.sleep(POLL)
    raise Failure("gave up waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))


# Written into Orca's own preferences: its debug log is read while Orca writes it, so each line is
# written out at once; it speaks to no speech server, which needs no sound card (it logs every
# line it speaks whether a server takes it or not); and it does not hold the keys. A screen
# reader that asks for the keys gets each one from the toolkit before the program does, and the
# toolkit waits for its answer only briefly: a key answered late reaches the program out of turn
# (the toolkit warns "notifyKeyboardListenerCallback with no queued key called"), so that what
# the walk's keys do would hang on Orca's speed. The walk gives Orca no commands of its own.
ORCA_CUSTOMIZATIONS = """from orca import debug, event_manager, settings
debug.debugFile.reconfigure(line_buffering=True)
settings.speechServerFactory = None
settings.speechFactoryModules = []
event_manager.EventManager.activateLegacyKeyHandling = lambda manager: None
"""
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=[{ ]|$)", re.MULTILINE)


class Orca:
    """The Orca screen reader running on the display, and what its debug log says it spoke."""

    def __init__(self, process, log):
        self.process = process
        self.log = log
        self.heard = 0  # how much of the log has been looked at already

    def spoken(self, since=None):
        """The lines spoken since the last `mark`, or since `since` bytes of the log."""
        with open(self.log, "rb") as log:
            log.seek(self.heard if since is None else since)
            return SPOKEN.findall(log.read().decode("utf-8", "replace"))

    def mark(self):
        self.heard = os.path.getsize(self.log)

    def wait_said(self, what, whole=True):
        """Waits until Orca has spoken, since the last `mark`, a line that is `what` (and the stop
        it ends a phrase with), or else one that starts with it."""
        def said(line):
            return line.rstrip(". ") == what if whole else line.startswith(what)
        wait_for("Orca to say %r" % what, lambda: any(said(line) for line in self.spoken()))


def start_orca(scratch, environment):
    """Starts Orca with preferences of its own and waits until it says it is on; gives None, and
    says why, where Orca cannot be started here."""
    if not shutil.which("orca"):
        print("skip: Orca's checks: no orca here (tools/install-deps.sh test installs it)")
        return None
    preferences = os.path.join(scratch, "orca")
    os.makedirs(preferences)
    with open(os.path.join(preferences, "orca-customizations.py"), "w") as customizations:
        customizations.write(ORCA_CUSTOMIZATIONS)
    log = os.path.join(scratch, "orca.log")
    output = os.path.join(scratch, "orca.out")
    process = subprocess.Popen(["orca", "--user-prefs", preferences, "--debug-file", log],
                               env=environment, stdout=open(output, "w"),
                               stderr=subprocess.STDOUT)
    orca = Orca(process, log)
    wait_for("Orca to start",
             lambda: process.poll() is not None or (os.path.exists(log) and orca.spoken()))
    if process.poll() is not None:
        with open(output) as written:
            print("skip: Orca's checks: Orca ended at start with %d:\n%s"
                  % (process.returncode, written.read()))
        return None
    print("ok: Orca runs, and says %r" % orca.spoken()[0])
    return orca


def hear_entries(display, orca, box, keys):
    """Presses each key on the focused drop-down list and waits until the box reads as another
    entry, a screen reader is told that entry has the focus, and Orca has said it; gives the
    entries in turn."""
    heard = []
    for pressed in keys:
        before = text_of(box)
        if orca:
            orca.mark()
        key(display, pressed)
        entry = wait_for("another entry read from the box after %s" % pressed,
                         lambda: text_of(box) not in ("", before) and text_of(box))
        wait_for("the focus on %r heard" % entry, lambda: said_last(entry))
        if orca:
            orca.wait_said(entry)
        heard.append(entry)
    return heard


def hear_box(display, window, orca, box):
    """Tabs to the box and, with Orca, waits until Orca has said it."""
    if orca:
        orca.mark()
    tab_to(display, window, box)
    if orca:
        orca.wait_said(box.name.strip(), whole=False)  # its name, then its role


def hear_whole_text(display, window, orca, box):
    """Tabs to a single-line box that holds text and, with Orca, waits until Orca has said its
    whole text, and sees that Orca said no line of it short of its last character."""
    whole = text_of(box)
    if orca:
        orca.mark()
    tab_to(display, window, box)
    if orca and whole:
        orca.wait_said(whole)
        short = [line for line in orca.spoken()
                 if re.sub(r"( selected)?[. ]*$", "", line) == whole[:-1]]
        if short:
            raise Failure("Orca said %r of %r" % (short[0], whole))
    return whole


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def children(accessible):
    accessible.clear_cache()
    return [child for child in accessible if child is not None]


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            return app
    return None


def shown_window(app, name, role="frame"):
    for window in children(app):
        if window.getRoleName() == role and window.name == name and showing(window):
            return window
    return None


def controls(container):
    """The shown controls of a page, in tree order; frames are followed into."""
    found = []
    for child in children(container):
        if not showing(child):
            continue
        found.append(child)
        if child.getRoleName() in CONTAINERS:
            found.extend(controls(child))
    return found


def find_control(window, role, name):
    for control in controls(window):
        if control.getRoleName() == role and control.name.strip() == name:
            return control
    raise Failure("no %s named %r on %r" % (role, name, window.name))


def check_page(window):
    expected = PAGES[window.name]
    actual = [(c.getRoleName(), c.name.strip()) for c in controls(window)]
    wanted = [(role, name) for _, role, name in expected]
    if actual != wanted:
        lines = ["page %r is not spoken as laid out:" % window.name]
        for index in range(max(len(actual), len(wanted))):
            control = expected[index][0] if index < len(expected) else "(none)"
            got = actual[index] if index < len(actual) else None
            want = wanted[index] if index < len(wanted) else None
            mark = "  " if got == want else "!!"
            lines.append("%s %-11s expected %r, got %r" % (mark, control, want, got))
        raise Failure("\n".join(lines))
    print("ok: %s, %d controls" % (window.name, len(actual)))






def xdotool(display, *arguments):
    return subprocess.run(["xdotool"] + list(arguments), check=True, capture_output=True,
                          text=True, env=dict(os.environ, DISPLAY=display),
                          timeout=TIMEOUT).stdout


def key(display, *keys):
    xdotool(display, "key", "--clearmodifiers", *keys)


def require_active(window):
    wait_for("page %r active" % window.name,
             lambda: window.getState().contains(pyatspi.STATE_ACTIVE))




def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def tab_to(display, window, accessible, limit=60):
    """Presses Tab until `accessible` has the focus, as a keyboard user does."""
    for _ in range(limit):
        if focused(accessible):
            return
        key(display, "Tab")
        try:
            wait_for("the focus to move", lambda: any(focused(c) for c in controls(window)),
                     timeout=RETRY)
        except Failure:
            pass
    wait_for("the focus on %r by Tab" % accessible.name, lambda: focused(accessible))


def shown_windows(display, pid):
    """The program's windows that the X server shows, a popup list among them."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, env=dict(os.environ, DISPLAY=display),
                           timeout=TIMEOUT).stdout
    return set(found.split())


def choose_file(app, display, dialog_name, path):
    """Types the file's path into the open dialog's name box, which has the focus, by real keys,
    as a keyboard user does, and takes it with Enter while the box's completer shows its list of
    matching names."""
    dialog = wait_for("the open dialog %r" % dialog_name,
                      lambda: shown_window(app, dialog_name, "dialog"))
    name_box = next(c for c in controls(dialog)
                    if c.getRoleName() == "text" and "name" in c.name.lower())
    wait_for("the focus on the dialog's name box", lambda: focused(name_box))
    before = shown_windows(display, app.get_process_id())
    xdotool(display, "type", "--delay", "30", path)
    wait_for("the name typed", lambda: text_of(name_box) == path)
    wait_for("the completer's list shown",
             lambda: shown_windows(display, app.get_process_id()) - before)
    key(display, "Return")
    wait_for("the open dialog to close", lambda: not shown_window(app, dialog_name, "dialog"))


def leave_dialog(app, display, dialog_name):
    """Closes the open dialog with Escape, taking no file."""
    wait_for("the open dialog %r" % dialog_name, lambda: shown_window(app, dialog_name, "dialog"))
    key(display, "Escape")
    wait_for("the open dialog to close", lambda: not shown_window(app, dialog_name, "dialog"))


def require_keyboard_back(window, box):
    """After the open dialog the page is active again, on the box that shows the path, and a
    screen reader hears that box."""
    require_active(window)
    wait_for("the focus on %r after the dialog" % box.name, lambda: focused(box))
    wait_for("the focus on %r heard after the dialog" % box.name, lambda: said_last(box.name))


def text_of(accessible):
    accessible.clear_cache()
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def entries(list_box):
    """The list's entries as they are now: an entry's name and states change in place."""
    found = children(list_box)
    for entry in found:
        entry.clear_cache()
    return found


def current_entry(list_box):
    """The entry a screen reader says on entering the list: the focused one."""
    found = [e for e in entries(list_box) if e.getState().contains(pyatspi.STATE_FOCUSED)]
    return found[0] if len(found) == 1 else None


def selected(entry):
    return entry.getState().contains(pyatspi.STATE_SELECTED)


def enter_on_next(app, display, window):
    next_button = find_control(window, "push button", "Next >>")
    tab_to(display, window, next_button)
    # A page ignores Enter for a double-click interval after it arrives, so that a key held on
    # the page before cannot press its buttons; a person is never that quick.
    following = ORDER[ORDER.index(window.name) + 1]
    deadline = time.monotonic() + TIMEOUT
    while True:
        time.sleep(SETTLE)
        key(display, "Return")
        # On a loaded machine the page may still be in its arrival interval; a person whose key
        # went unheeded presses it again, and only while this page is still the one shown.
        try:
            return wait_for("page %r after Enter on Next" % following,
                            lambda: shown_window(app, following), timeout=RETRY)
        except Failure:
            if time.monotonic() > deadline:
                raise
            if not shown_window(app, window.name):  # the key was taken; the page is on its way
                return wait_for("page %r after Enter on Next" % following,
                                lambda: shown_window(app, following),
                                timeout=max(RETRY, deadline - time.monotonic()))


def double_click_next(app, display, window):
    """A real double-click on "Next >>" through the X server: the first click moves on, and the
    second, on the same spot of the next page within the double-click interval, must be taken by
    nothing there."""
    x, y, width, height = find_control(window, "push button", "Next >>").queryComponent() \
        .getExtents(pyatspi.DESKTOP_COORDS)
    following = ORDER[ORDER.index(window.name) + 1]
    deadline = time.monotonic() + TIMEOUT
    while True:
        time.sleep(SETTLE)  # past this page's own arrival interval, as a person's pause
        xdotool(display, "mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                "click", "--repeat", "2", "--delay", "40", "1")
        try:
            return wait_for("page %r after a double-click on Next" % following,
                            lambda: shown_window(app, following), timeout=RETRY)
        except Failure:
            # On a loaded machine both clicks may fall in this page's arrival interval.
            if time.monotonic() > deadline or not shown_window(app, window.name):
                raise


def require_still_shown(app, window):
    """The page is still the one shown, and the one after it is not."""
    beyond = ORDER[ORDER.index(window.name) + 1]
    if shown_window(app, beyond) or not shown_window(app, window.name):
        raise Failure("a click meant for the page before %r acted on it" % window.name)


def browse(display, window, description):
    for control in controls(window):
        if control.getRoleName() == "push button" and control.description == description:
            tab_to(display, window, control)
            key(display, "space")
            return
    raise Failure("no button described as %r" % description)


def choose_site_and_add(display, page, orca):
    """Page 5: tabbing into the site list says its first entry, not chosen; Down chooses the
    only site; a user picked by Down in the editable user box is said by Orca and fills the
    address, and Add leaves the focus on the changed entry, said with its new text and not
    chosen."""
    sites = find_control(page, "list", PAGES["Vantrel Setup for EMail"][3][2])
    tab_to(display, page, find_control(page, "text", "EMail errors to"))
    key(display, "Tab")
    wait_for("the site list's current entry said on tabbing in", lambda: current_entry(sites))
    entry = current_entry(sites)
    if selected(entry) or entry.name != entries(sites)[0].name:
        raise Failure("tabbing in chose %r or gave the focus to another entry than the first"
                      % entry.name)
    wait_for("the first entry said on tabbing in", lambda: said_last(entry.name))
    key(display, "Down")
    wait_for("the site chosen by Down", lambda: selected(current_entry(sites)))
    wait_for("Add shown after the arrow key",
             lambda: any(c.name == "Add" for c in controls(page)))
    user = find_control(page, "combo box", PAGES["Vantrel Setup for EMail"][5][2])
    tab_to(display, page, user)
    if orca:
        orca.mark()
    key(display, "Down")  # picks the site's first user, which fills the address
    address = find_control(page, "text", "Send sync files to EMail address")
    wait_for("the address filled", lambda: text_of(address))
    if orca:
        orca.wait_said(text_of(user))
    tab_to(display, page, find_control(page, "push button", "Add"))
    time.sleep(SETTLE)  # a pause, as in enter_on_next: quicker presses go on from the arrival
    key(display, "Return")
    wait_for("the focus on the changed entry after Add",
             lambda: current_entry(sites) and "@" in current_entry(sites).name)
    if selected(current_entry(sites)) or not focused(sites):
        raise Failure("after Add the site list has no focus or the entry is chosen")
    wait_for("the changed entry said after Add", lambda: said_last(current_entry(sites).name))


def read_note(display, page):
    """Page 6: the note is read with a caret the arrow keys move."""
    note = find_control(page, "text", "Set Up Note")
    tab_to(display, page, note)
    key(display, "ctrl+Home", "Down")
    wait_for("the note's caret moved by Down", lambda: note.queryText().caretOffset > 0)


def hear_drive(display, page, orca):
    """Page 4: the drive list reads as the drive shown and, where there is another, as each drive
    the arrows choose, and Orca says each."""
    drives = find_control(page, "combo box", PAGES["Vantrel Setup for Network"][1][2])
    hear_box(display, page, orca, drives)
    shown = wait_for("the drive read from its list", lambda: text_of(drives))
    if orca:
        orca.wait_said(shown)
    heard = [shown]
    if drives[0].childCount > 1:
        heard += hear_entries(display, orca, drives, ["Down", "Up"])
    print("ok: the drive list reads as each drive chosen, %s%s"
          % (", then ".join(map(repr, heard)), ", each said by Orca" if orca else ""))


def hear_folder(display, page, orca):
    """Page 4: Tab into the folder list says its current folder, and Tab out of it leaves no
    entry focused."""
    folders = find_control(page, "list", PAGES["Vantrel Setup for Network"][3][2])
    if orca:
        orca.mark()
    tab_to(display, page, folders)
    current = wait_for("the current folder said on tabbing in", lambda: current_entry(folders))
    wait_for("the focus on %r heard" % current.name, lambda: said_last(current.name))
    if orca:
        orca.wait_said(current.name)
    key(display, "Tab")
    wait_for("the focus out of the folder list", lambda: not focused(folders))
    wait_for("no folder focused once the list is left",
             lambda: not any(e.getState().contains(pyatspi.STATE_FOCUSED)
                             for e in entries(folders)))
    print("ok: the folder list says its current folder %r%s, and leaves it unfocused"
          % (current.name, ", heard from Orca" if orca else ""))


def walk(app, display, site, orca):
    page = wait_for("page %r" % DATABASE_SETUP, lambda: shown_window(app, DATABASE_SETUP))
    check_page(page)

    require_active(page)  # the window manager gives a program's first window the keyboard
    # Tab reaches an option group on its chosen button; the arrow keys choose another.
    email = find_control(page, "radio button", "EMail")
    tab_to(display, page, find_control(page, "radio button", "Network"))
    key(display, "Down")
    wait_for("EMail chosen", lambda: email.getState().contains(pyatspi.STATE_CHECKED))
    engine_box = find_control(page, "text", "QNSync.exe location")
    database_box = find_control(page, "text", "Quintra Database Path")
    # The empty path boxes are said by name when Tab reaches them.
    for box in (engine_box, database_box):
        hear_box(display, page, orca, box)
    if orca:
        print("ok: Orca names the empty path boxes")
    browse(display, page, BROWSE_ENGINE)
    leave_dialog(app, display, "Connect to Vantrel")
    require_keyboard_back(page, engine_box)
    print("ok: page 1 active again on the path box after Escape in the open dialog")
    browse(display, page, BROWSE_ENGINE)
    choose_file(app, display, "Connect to Vantrel", os.path.join(site, "QNSync.exe"))
    require_keyboard_back(page, engine_box)
    print("ok: page 1 active again on the path box after Return in the open dialog")
    browse(display, page, BROWSE_DATABASE)
    choose_file(app, display, "Connect to Quintra Database", os.path.join(site, "remote.qnd"))
    require_keyboard_back(page, find_control(page, "text", "Quintra Database Path"))
    users = find_control(page, "combo box", PAGES[DATABASE_SETUP][17][2])
    wait_for("the site's users", lambda: users.clear_cache() or users[0].childCount > 0)
    hear_box(display, page, orca, users)
    # Down picks the first user, and the box reads as that user; Next refuses while none is.
    # Each one chosen by key is said by Orca.
    first, second, again = hear_entries(display, orca, users, ["Down", "Down", "Up"])
    if again != first:
        raise Failure("Up went from %r to %r, not back to %r" % (second, again, first))
    print("ok: the user list reads as the user chosen, %r, then %r, then %r%s"
          % (first, second, again, ", each said by Orca" if orca else ""))

    page = enter_on_next(app, display, page)
    check_page(page)
    page = double_click_next(app, display, page)
    check_page(page)  # reading every control gives a stray second click time to act
    require_still_shown(app, page)
    page = enter_on_next(app, display, page)
    check_page(page)
    hear_drive(display, page, orca)
    hear_folder(display, page, orca)
    page = enter_on_next(app, display, page)
    check_page(page)

    choose_site_and_add(display, page, orca)
    print("ok: the site list says its entries, before and after Add")
    page = enter_on_next(app, display, page)
    check_page(page)

    # Every single-line box is heard whole, its last character too.
    heard = [hear_whole_text(display, page, orca, find_control(page, "text", name))
             for name in ("Reset last extract date", "Reset last extract Time",
                          "Vantrel shortcut name")]
    if orca:
        print("ok: Orca says each single-line box's whole text: %s" % ", ".join(map(repr, heard)))
    read_note(display, page)
    finish = find_control(page, "push button", "Finish")
    tab_to(display, page, finish)
    time.sleep(SETTLE)  # past the page's arrival interval, as in enter_on_next
    key(display, "Return")


def describe_windows(pid):
    """What the wizard shows at a failure: its windows and their controls."""
    try:
        app = find_app(pid)
        for window in children(app) if app else []:
            if showing(window):
                sys.stderr.write("shown: %s %r\n" % (window.getRoleName(), window.name))
                for control in controls(window):
                    sys.stderr.write("    %s %r\n" % (control.getRoleName(), control.name))
    except Exception as error:
        sys.stderr.write("the windows could not be read: %s\n" % error)


def start_window_manager(scratch, display):
    """Starts openbox on the display and waits until it manages windows: it runs its start-up
    command only then."""
    ready = os.path.join(scratch, "openbox-ready")
    manager = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready],
                               env=dict(os.environ, DISPLAY=display,
                                        HOME=os.path.join(scratch, "home")),
                               stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(scratch, "openbox.log"), "w"))
    wait_for("openbox to manage the display", lambda: os.path.exists(ready))
    return manager


def start_display(scratch):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stderr=open(os.path.join(scratch, "xvfb.log"),
                                                               "w"))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        raise Failure("Xvfb did not start")
    return xvfb, ":" + number


def main():
    wizard_program, demo = sys.argv[1], sys.argv[2]
    scratch = tempfile.mkdtemp(prefix="qnsync-atspi-")
    processes = []
    try:
        site = os.path.join(scratch, "site")
        os.makedirs(os.path.join(scratch, "home", "Desktop"))  # where Finish puts the shortcut
        os.makedirs(site)
        for name in ("remote.qnd", "QNSync.exe"):
            shutil.copy(os.path.join(demo, name), site)

        xvfb, display = start_display(scratch)
        processes.append(xvfb)
        processes.append(start_window_manager(scratch, display))
        orca = start_orca(scratch, dict(os.environ, DISPLAY=display,
                                        HOME=os.path.join(scratch, "home")))
        if orca:
            processes.append(orca.process)
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                           HOME=os.path.join(scratch, "home"), QT_SCALE_FACTOR="1",
                           QT_FONT_DPI="96")
        log = open(os.path.join(scratch, "wizard.log"), "w")
        wizard = subprocess.Popen([wizard_program], cwd=site, env=environment, stdout=log,
                                  stderr=subprocess.STDOUT)
        processes.append(wizard)
        try:
            pyatspi.Registry.registerEventListener(hear_focus, "object:state-changed:focused")
            app = wait_for("the wizard on the accessibility bus", lambda: find_app(wizard.pid))
            walk(app, display, site, orca)
            if wizard.wait(timeout=TIMEOUT) != 0:
                raise Failure("the wizard ended with %d" % wizard.returncode)
        except Failure:
            describe_windows(wizard.pid)
            log.flush()
            with open(os.path.join(scratch, "wizard.log")) as written:
                sys.stderr.write("the wizard wrote:\n" + written.read())
            if orca:
                sys.stderr.write("Orca said last:\n%s\n" % "\n".join(orca.spoken(since=0)[-20:]))
            raise
        print("ok: all six pages walked")
        return 0
    except Failure as failure:
        sys.stderr.write("FAIL: %s\n" % failure)
        return 1
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
