"""A screen reader's view of the running game, through AT-SPI.

Usage: screen_reader_client.py WORK_DIR LOGGED_GAME_TEXTS

Run with Debian's /usr/bin/python3 (it has pyatspi) on the session bus where the program
and the AT-SPI bus run, with the program's current directory WORK_DIR. It checks the roles,
names and relations of every control, turns the move log on, plays a game by generated key
events and compares what the labels and the digit field say with the texts that
LOGGED_GAME_TEXTS works out from the move log. Before the game it types the digit, opens
the digit field's context menu with the right mouse button and reads its items, which are
Qt's own texts in Russian, then closes it with Esc. Then, with a directory in place of
"AllSuccess", it plays again, finds the error report as an alert, closes it with its OK
button through the action interface and plays once more. It prints the tree and the events
of the first game. Every wait polls with a time limit, so a loaded machine only slows it.
"""

import os
import struct
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROMPT = "Введите одну из десяти цифр и нажмите Enter "
CAPTION = "Игра 1/10. Тирвандо.  https://example.org/programs"
STAKES = ["10 монет", "20 монет", "30 монет", "40 монет", "50 монет", "100 монет"]
STAKE_GROUP = "Ваша ставка"
LOG_SWITCH = "Записывать в БД не более 10000000 "
EXPORT = "Записать в файл Zorbent.txt"
RULES_START = "Вы  загадываете одну из десяти цифр:  0, 1, 2"
KEY_5, KEY_RETURN, KEY_ESCAPE, KEY_DOWN = 0x35, 0xFF0D, 0xFF1B, 0xFF54
# Qt's Russian for the field's standard context menu, as a screen reader reads its items.
CONTEXT_MENU = ["Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                "Вставить", "Удалить", "Выделить всё"]

# The window's children in the order the client sees them, by role.
LAYOUT = ["label", "label", "text", "panel", "check box", "push button",
          "label", "label", "label"]
RULES, PROMPT_LABEL, EDIT, GROUP, SWITCH, BUTTON, TOTAL, OUTCOME, PEAK = range(9)

events = []


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition, seconds):
    """Polls condition, handling AT-SPI events meanwhile, until it gives a true value."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # an object that went away or is not there yet
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def application():
    for candidate in children(pyatspi.Registry.getDesktop(0)):
        if candidate is not None and candidate.name == "game110":
            return candidate
    return None


def frame():
    app = application()
    windows = [w for w in children(app) if w.getRoleName() == "frame"] if app else []
    return windows[0] if windows and windows[0].childCount == len(LAYOUT) else None


def alert():
    app = application()
    shown = [w for w in children(app) if w.getRoleName() == "alert"
             and w.getState().contains(pyatspi.STATE_SHOWING)] if app else []
    return shown[0] if shown else None


def relations(accessible):
    found = []
    for relation in accessible.getRelationSet():
        targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
        found.append((relation.getRelationType().value_nick, targets))
    return found


def has(accessible, state):
    return accessible.getState().contains(state)


def field_text(edit):
    text = edit.queryText()
    return text.getText(0, text.characterCount)


def describe(accessible, depth=0):
    line = "  " * depth + "%s %r" % (accessible.getRoleName(), accessible.name)
    if accessible.description and depth > 0:
        line += " description=%r" % accessible.description
    for kind, targets in relations(accessible):
        line += " %s=%r" % (kind, [t.name for t in targets])
    print(line)
    for child in children(accessible):
        describe(child, depth + 1)


def act(accessible, *names):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return
    raise Failure("%r offers none of the actions %r" % (accessible.name, names))


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def press_until(keysym, what, condition, seconds, every):
    """Presses the key, again every `every` seconds, until condition holds. A key lost on a
    loaded machine is sent again; one that arrives twice does no harm here, since the key
    filter lets one digit in and Enter in the empty field does nothing."""
    deadline = time.monotonic() + seconds
    while True:
        press(keysym)
        try:
            return wait_for(what, condition, min(every, max(0.1, deadline - time.monotonic())))
        except Failure:
            if time.monotonic() > deadline:
                raise


def check_layout(window):
    check(window.name == CAPTION, "the frame is named %r" % window.name)
    controls = children(window)
    roles = [c.getRoleName() for c in controls]
    check(roles == LAYOUT, "the window's children are %r" % roles)
    check(controls[RULES].name.startswith(RULES_START), "the rules read %r" % controls[RULES].name)
    prompt, edit = controls[PROMPT_LABEL], controls[EDIT]
    check(prompt.name == PROMPT, "the prompt reads %r" % prompt.name)
    check(edit.name == PROMPT, "the digit field is named %r" % edit.name)
    check(("labelled-by", [prompt]) in relations(edit), "the field is not labelled by the prompt")
    check(("label-for", [edit]) in relations(prompt), "the prompt is not the field's label")
    group = controls[GROUP]
    check(group.name == STAKE_GROUP, "the stake group is named %r" % group.name)
    items = children(group)
    check([i.getRoleName() for i in items] == ["radio button"] * 6, "the stakes are not radio buttons")
    check([i.name for i in items] == STAKES, "the stakes read %r" % [i.name for i in items])
    check([has(i, pyatspi.STATE_CHECKED) for i in items] == [True] + [False] * 5,
          "the first stake is not the only one selected")
    check(controls[SWITCH].name == LOG_SWITCH, "the check box is named %r" % controls[SWITCH].name)
    check(not has(controls[SWITCH], pyatspi.STATE_CHECKED), "the check box starts checked")
    check(controls[BUTTON].name == EXPORT, "the button is named %r" % controls[BUTTON].name)
    check(not has(controls[BUTTON], pyatspi.STATE_SENSITIVE), "the export button starts enabled")
    return controls


def focused_menu_item():
    for kind, _, source in reversed(events):
        if kind.startswith("object:state-changed:focused") and source.getRoleName() == "menu item":
            return source
    return None


def check_context_menu(edit):
    """With a digit in the field, a right click opens Qt's context menu, in Russian. Qt gives
    a screen reader no popup among the application's windows, only the focus moving to an
    item, so Down puts the focus on the first item and the menu is read through it."""
    press_until(KEY_5, "the digit in the field", lambda: field_text(edit) == "5", 30, 5)
    box = edit.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + box.height // 2,
                                        pyatspi.MOUSE_B3C)
    item = press_until(KEY_DOWN, "an item of the field's context menu", focused_menu_item, 30, 5)
    # An item's name is its text without the mnemonic's mark, then a tab and its shortcut.
    items = [c.name.split("\t")[0] for c in children(item.parent)
             if c.getRoleName() == "menu item"]
    check(items == CONTEXT_MENU, "the field's context menu reads %r" % items)
    press(KEY_ESCAPE)
    wait_for("the focus back in the field", lambda: has(edit, pyatspi.STATE_FOCUSED), 20)


def stored_total(work):
    path = os.path.join(work, "AllSuccess")
    if not os.path.isfile(path):
        return 0
    with open(path, "rb") as file:
        return struct.unpack("<i", file.read())[0]


def expected_texts(helper, work, total_before):
    """The outcome, peak and total texts as the labels show them, or None if the log cannot
    tell how the game ended."""
    run = subprocess.run([helper, "10", os.path.join(work, "Success"), str(total_before)],
                         capture_output=True)
    if run.returncode == 3:
        return None
    check(run.returncode == 0, "the texts helper failed: %r" % run.stderr)
    texts = run.stdout.decode("utf-8").split("\0")[:3]
    return [t.replace("\r", "\n") for t in texts]


def play(controls, work, helper):
    """Plays one logged game with the stake of 10 and checks what the client reads after it.
    Returns False when the log cannot tell the game's outcome."""
    edit = controls[EDIT]
    total_before = stored_total(work)
    if not field_text(edit):
        press_until(KEY_5, "the digit in the field", lambda: field_text(edit) == "5", 30, 5)
    press_until(KEY_RETURN, "the game to end",
                lambda: field_text(edit) == "" and controls[OUTCOME].name, 180, 10)
    texts = expected_texts(helper, work, total_before)
    if texts is None:
        return False
    shown = [controls[OUTCOME].name, controls[PEAK].name, controls[TOTAL].name]
    check(shown == texts, "the labels read %r, the game gives %r" % (shown, texts))
    check(edit.description == "\n".join(texts),
          "the field's description is %r" % edit.description)
    check(has(edit, pyatspi.STATE_FOCUSED), "the focus left the digit field")
    return True


def record(event):
    try:
        source = "%s %r" % (event.source.getRoleName(), event.source.name)
    except Exception:
        source = "?"
    events.append((event.type, source, event.source))


def check_game_events(controls):
    def changed(kind, control):
        return any(t == kind and s == control for t, _, s in events)

    for label in (OUTCOME, PEAK, TOTAL):
        check(changed("object:property-change:accessible-name", controls[label]),
              "no name change of %r" % controls[label].name)
    check(changed("object:property-change:accessible-description", controls[EDIT]),
          "no description change of the digit field")


def error_round(controls, work):
    """With a directory in place of AllSuccess: the game stops with an alert."""
    os.remove(os.path.join(work, "AllSuccess"))
    os.mkdir(os.path.join(work, "AllSuccess"))
    edit = controls[EDIT]
    press_until(KEY_5, "the digit in the field", lambda: field_text(edit) == "5", 30, 5)
    # Once: a second Enter would close the report.
    press(KEY_RETURN)
    box = wait_for("the error report", alert, 60)
    describe(box)
    texts = [c.name for c in descendants(box) if c.getRoleName() == "label" and c.name]
    check("AllSuccess" in box.name, "the alert does not name the file: %r" % box.name)
    check(box.name in texts, "the alert's name is not its message: %r" % texts)
    buttons = [c for c in descendants(box) if c.getRoleName() == "push button"]
    check([b.name for b in buttons] == ["OK"], "the alert's buttons: %r" % [b.name for b in buttons])
    act(buttons[0], "Press", "press", "click")
    wait_for("the alert to close", lambda: alert() is None, 30)
    wait_for("the focus back in the field", lambda: has(edit, pyatspi.STATE_FOCUSED), 30)
    os.rmdir(os.path.join(work, "AllSuccess"))


def main():
    work, helper = sys.argv[1], sys.argv[2]
    window = wait_for("the window", frame, 60)
    for kind in ("object:property-change", "object:text-changed", "object:state-changed:focused",
                 "object:state-changed:checked", "focus"):
        pyatspi.Registry.registerEventListener(record, kind)
    wait_for("the focus in the digit field",
             lambda: has(children(window)[EDIT], pyatspi.STATE_FOCUSED), 30)
    controls = check_layout(window)
    act(controls[SWITCH], "Toggle", "Press")
    wait_for("the move log switch on", lambda: has(controls[SWITCH], pyatspi.STATE_CHECKED), 20)
    wait_for("the focus back in the field", lambda: has(controls[EDIT], pyatspi.STATE_FOCUSED), 20)
    check_context_menu(controls[EDIT])
    events.clear()
    for _ in range(5):  # a game that outruns its log cannot be checked; play another
        if play(controls, work, helper):
            break
    else:
        raise Failure("no game ended within its move log")
    check_game_events(controls)
    describe(application())
    print("events of one game:")
    for kind, source, _ in events:
        print("  %s  %s" % (kind, source))
    error_round(controls, work)
    if not play(controls, work, helper):
        print("the last game outran its move log; its texts were not compared")
    print("screen reader: passed")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("screen reader: " + str(failure), file=sys.stderr)
        sys.exit(1)
