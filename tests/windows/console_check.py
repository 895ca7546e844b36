#!/usr/bin/env python3
"""The console companion under Wine's cmd: "qnsyncsetup" typed without its extension starts
qnsyncsetup.com, which shows the windowed program's output before the next prompt and passes its
exit status on, typed at an interactive cmd (each command fed on its standard input once the
prompt is shown, as a user types) and in a batch file.

Usage: console_check.py WINE PROGRAM_FOLDER VERSION_TEXT
Run with WINEPREFIX set. Prints a PASS or FAIL line for each case; exit 1 when one fails.
"""
import os
import select
import subprocess
import sys

PROMPT = b"qnsync-ready>"

# Each command, a text its output must hold, and the exit status it must give.
CASES = [
    ("qnsyncsetup --version", None, 0),
    ("qnsyncsetup --no-such-option", "Unknown option", 2),
    ("qnsyncsetup --answers missing-site.ini", "missing-site.ini", 1),
]

failures = []


def check(passed, what, output=""):
    print(("PASS  " if passed else "FAIL  ") + what)
    if not passed:
        print(output)
        failures.append(what)


def cases(version):
    return [(command, text or version, status) for command, text, status in CASES]


def expect(output, command, text, how):
    check(text in output, "%s: %r shows %r" % (how, command, text), output)


def interactive(wine, folder, version):
    cmd = subprocess.Popen([wine, "cmd"], cwd=folder, stdin=subprocess.PIPE,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    seen = b""

    def until_prompt(prompt=PROMPT):
        nonlocal seen
        start = len(seen)
        while not seen[start:].endswith(prompt):
            ready, _, _ = select.select([cmd.stdout], [], [], 120)
            chunk = os.read(cmd.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                raise SystemExit("FAIL  cmd gave no prompt; it wrote: %r" % seen)
            seen += chunk
        return seen[start:-len(prompt)].decode("utf-8", "replace").replace("\r", "")

    def typed(line):
        cmd.stdin.write(line.encode() + b"\r\n")
        cmd.stdin.flush()
        return until_prompt()

    try:
        # The first prompt is the folder's; then one that no output can end with.
        until_prompt(b">")
        typed("prompt " + PROMPT.decode()[:-1] + "$G")
        for command, text, status in cases(version):
            # The output must be there before the prompt comes back, not after it.
            expect(typed(command), command, text, "interactive cmd")
            told = typed("echo status %ERRORLEVEL%")
            check("status %d" % status in told,
                  "interactive cmd: %r ends with status %d" % (command, status), told)
        cmd.stdin.write(b"exit\r\n")
        cmd.stdin.close()
        cmd.wait(timeout=120)
    finally:
        if cmd.poll() is None:
            cmd.kill()


def batch(wine, folder, version):
    lines = ["@echo off"]
    for number, (command, _, _) in enumerate(cases(version)):
        lines += [command, "echo ==case %d status %%ERRORLEVEL%%" % number]
    script = os.path.join(folder, "console-check.bat")
    with open(script, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode())
    run = subprocess.run([wine, "cmd", "/c", "console-check.bat"], cwd=folder, timeout=300,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    os.remove(script)
    output = run.stdout.decode("utf-8", "replace").replace("\r", "")
    for number, (command, text, status) in enumerate(cases(version)):
        before, marker, output = output.partition("==case %d status " % number)
        expect(before, command, text, "batch file")
        told = output.split("\n", 1)[0]
        check(marker and told == str(status),
              "batch file: %r ends with status %d (%r)" % (command, status, told), before)


def main(wine, folder, version):
    print("=== qnsyncsetup.com under Wine's cmd")
    interactive(wine, folder, version)
    batch(wine, folder, version)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
