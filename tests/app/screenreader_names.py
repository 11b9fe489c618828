#!/usr/bin/python3
"""Reads an exercise as a screen reader does, through the AT-SPI tree, and
checks that every control a pupil can reach with the keyboard has a name.

Run on an X server of its own inside a D-Bus session of its own:
    dbus-run-session -- with-xvfb.sh screenreader_names.py PROGRAM
It starts PROGRAM with --exercise on a small data file of its own, waits for
the exercise's answer box to appear in the tree, walks the program's tree
and prints each nameless control (VERBOSE=1: every control it read). Exit
status 0 when every one has a name.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 60  # seconds for the program to show its exercise

# A fill-in exercise of articles: its headings, then sentences with a gap.
ITEMS = [
    "$Med eller utan artikel?",
    "$A, an, the – or nothing?",
    "$§Skriv a, an, the (stor bokstav först i meningen). Ingen artikel? Tryck Enter.",
    "$%Fill in a, an or the. Leave the gap empty where no article is needed.",
    "My aunt is <a> nurse.#Vad har hon för yrke?",
    "I had <an> apple for lunch.#Lyssna på första ljudet i apple.",
    "Please open <the> window.#Vi vet vilket fönster det gäller.",
    "They play <> tennis on Fridays.#Sporter – med eller utan artikel?",
    "We have <> lunch at twelve.#Tänk på måltider.",
    "She goes to <> school by bike.#Hon går där som elev.",
    "It is <an> hour's drive.#Hörs h:et i hour?",
    "<> Norway is a long country.#Länder",
    "He is <an> engineer.#Lyssna på första ljudet.",
    "Can I have <a> glass of water?#Vilket glas som helst.",
    "<The> sun is hot today.#Det finns bara en.",
    "I saw <a> bird in the garden.#En fågel, vilken som helst.",
]


def write_installation(root):
    for folder in ("pc/DATA", "score", "diag"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    with open(os.path.join(root, "pc/DATA/BRL31021.DAT"), "wb") as f:
        f.write("".join(line + "\r\n" for line in ITEMS).encode("cp1252"))
    ini = os.path.join(root, "Brlconf.Ini")
    with open(ini, "wb") as f:
        f.write(("[Path]\r\nBrlPCPath=%s\r\nBrlCDPath=%s\r\nBrlScoreDirectory=%s\r\nBrlDiagnosPath=%s\r\n"
                 % (os.path.join(root, "pc"), os.path.join(root, "pc"), os.path.join(root, "score"),
                    os.path.join(root, "diag"))).encode("cp1252"))
    return ini


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def program_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def answer_box_shown(app):
    for node in walk(app):
        states = node.getState()
        if (node.getRole() == pyatspi.ROLE_TEXT and states.contains(pyatspi.STATE_FOCUSABLE)
                and states.contains(pyatspi.STATE_SHOWING)):
            return True
    return False


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        ini = write_installation(root)
        env = dict(os.environ)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        env["VISTRA_MESSAGES"] = "stderr"
        env.pop("VISTRA_CONFIG", None)
        proc = subprocess.Popen([program, "--config", ini, "--window", "1024x768", "--exercise", "BRL31021.DAT"],
                                env=env)
        try:
            deadline = time.time() + TIMEOUT
            app = None
            while time.time() < deadline:
                if proc.poll() is not None:
                    print("the program ended before its exercise was shown (status %d)" % proc.returncode)
                    return 1
                app = program_of(proc.pid)
                if app is not None and answer_box_shown(app):
                    break
                time.sleep(0.5)
            else:
                print("no exercise with an answer box in the accessibility tree within %d seconds" % TIMEOUT)
                return 1
            time.sleep(0.5)  # the rest of the exercise's controls
            nameless = []
            focusable = 0
            for node in walk(app):
                states = node.getState()
                if not (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)):
                    continue
                focusable += 1
                if os.environ.get("VERBOSE"):
                    print("%s \"%s\"" % (node.getRoleName(), node.name))
                if not (node.name or "").strip():
                    parent = node.parent
                    nameless.append("%s in %s \"%s\"" % (node.getRoleName(), parent.getRoleName() if parent else "-",
                                                          parent.name if parent else ""))
            print("%d focusable controls read" % focusable)
            for line in nameless:
                print("nameless: " + line)
            return 1 if nameless or focusable == 0 else 0
        finally:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


if __name__ == "__main__":
    sys.exit(main())
