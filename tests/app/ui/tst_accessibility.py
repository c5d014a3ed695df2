#!/usr/bin/python3
"""Reads the real program's accessibility tree through the AT-SPI bus, as a screen reader does.

Run by tst_accessibility.sh inside its own X server and session bus:

    tst_accessibility.py TRAINER

Opens the menu and each exercise through the buttons' own actions, and checks that every control
a child uses has its role and name, that the number table is a table of named cells, that the
falling examples are listed with their text, and that a verdict's change is announced.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(what, ok):
    print(("ok:   " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)
    return ok


def role(o):
    return o.getRoleName()


def showing(o):
    try:
        return o.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(o, only_showing=True):
    """The object and everything under it, depth first."""
    if o is None or (only_showing and not showing(o)):
        return
    yield o
    for i in range(o.childCount):
        yield from walk(o.getChildAtIndex(i), only_showing)


def find(root, want_role, name=None, only_showing=True):
    """Objects of a role whose name equals name, or matches it when it is a pattern."""
    found = []
    for o in walk(root, only_showing):
        if role(o) != want_role:
            continue
        if name is None or (name == o.name if isinstance(name, str) else name.search(o.name)):
            found.append(o)
    return found


def pump(seconds):
    """Lets the bus deliver events for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(test, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = test()
        if result:
            return result
        pump(0.1)
    return test()


def press(o):
    action = o.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            return action.doAction(i)
    raise AssertionError(f"{role(o)} {o.name!r} has no press action")


def dump(o, depth=0, limit=60, out=None):
    """The tree as a screen reader sees it, one line an object (the first cells of a table)."""
    out = [] if out is None else out
    if not showing(o) or len(out) >= limit:
        return out
    out.append("  " * depth + f"[{role(o)}] {o.name!r}")
    shown = 0
    for i in range(o.childCount):
        child = o.getChildAtIndex(i)
        if role(o) == "table" and shown == 3:
            out.append("  " * (depth + 1) + f"... {o.childCount} cells")
            break
        shown += 1
        dump(child, depth + 1, limit, out)
    return out


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "trainer":
            return app
    return None


def window(app, title):
    """The program's shown window of that title."""
    for o in walk(app):
        if role(o) == "frame" and o.name == title:
            return o
    return None


def nameless(root, roles):
    """The shown controls of these roles that have no name."""
    return [f"{role(o)}" for o in walk(root) if role(o) in roles and not o.name.strip()]


CONTROL_ROLES = {"push button", "toggle button", "check box", "text", "slider", "combo box",
                 "table", "list", "table cell", "list item"}


def open_exercise(app, menu, caption, title):
    button = find(menu, "push button", caption)[0]
    press(button)
    screen = wait_for(lambda: window(app, title))
    check(f"«{caption}» opens the window «{title}»", screen is not None)
    return screen


def back_to_menu(app, screen):
    press(find(screen, "push button", "В меню")[0])
    check("«В меню» brings the menu back", wait_for(lambda: window(app, "Тренажёр счёта")))


def print_tree(title, root):
    print(f"--- {title}")
    print("\n".join(dump(root)))


class NameChanges:
    """The objects whose name changes the bus tells, as a screen reader hears them."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.heard, "object:property-change:accessible-name")

    def heard(self, event):
        try:
            self.seen.append((role(event.source), event.source.name))
        except Exception:
            pass

    def clear(self):
        pump(0.3)
        self.seen.clear()


def check_menu(menu):
    print_tree("menu", menu)
    tasks = find(menu, "push button", re.compile(r"^[1-4]\. "))
    check("the four exercises are buttons", len(tasks) == 4)
    check("no exercise is a check box", not find(menu, "check box", re.compile(r"^[1-4]\. ")))
    check("«Звук» is a check box", len(find(menu, "check box", "Звук")) == 1)
    check("«Контраст» is a check box", len(find(menu, "check box", "Контраст")) == 1)
    check("«Выход» and «Справочник» are buttons",
          find(menu, "push button", "Выход") and find(menu, "push button", "Справочник"))
    missing = nameless(menu, CONTROL_ROLES)
    check(f"every control of the menu has a name {missing}", not missing)


def check_task1(app, menu, names):
    screen = open_exercise(app, menu, "1. Поставь знаки", "Поставь знаки")
    if not screen:
        return
    print_tree("exercise 1", screen)
    boxes = find(screen, "text", re.compile(r"^Знак между \d+ и \d+$"))
    check("the sign boxes are edits named after their place", len(boxes) >= 1)
    check("the level is a slider named after its label",
          len(find(screen, "slider", "Сколько чисел в примере")) == 1)
    status = find(screen, "status bar")
    check("the verdict is a status line with text", len(status) == 1 and status[0].name)
    for caption in ("Проверить", "Новый пример", "Подсказка (F3)", "В меню", "Мои наклейки: открыть альбом"):
        check(f"«{caption}» is a button", len(find(screen, "push button", caption)) == 1)
    missing = nameless(screen, CONTROL_ROLES)
    check(f"every control of exercise 1 has a name {missing}", not missing)
    if status:
        before = status[0].name
        names.clear()
        press(find(screen, "push button", "Подсказка (F3)")[0])
        heard = wait_for(lambda: [n for r, n in names.seen if r == "status bar" and n != before])
        check(f"a new verdict is announced: {heard[-1] if heard else None!r}", heard)
    back_to_menu(app, screen)


def check_task2(app, menu):
    screen = open_exercise(app, menu, "2. Расставь скобки", "Расставь скобки")
    if not screen:
        return
    print_tree("exercise 2", screen)
    tile = re.compile(r"^\d+, (открывающая скобка|закрывающая скобка|без скобки)$")
    tiles = find(screen, "push button", tile)
    check("the numbers are buttons named with their number and bracket", len(tiles) >= 2)
    if tiles:
        first = tiles[0]
        number = first.name.split(",")[0]
        press(first)
        turned = wait_for(lambda: first.name == f"{number}, открывающая скобка")
        check(f"pressing «{number}» puts a bracket before it, and says so: {first.name!r}", turned)
    check("the verdict is a status line", len(find(screen, "status bar")) == 1)
    missing = nameless(screen, CONTROL_ROLES)
    check(f"every control of exercise 2 has a name {missing}", not missing)
    back_to_menu(app, screen)


def check_task3(app, menu):
    screen = open_exercise(app, menu, "3. Быстрый счёт", "Быстрый счёт")
    if not screen:
        return
    print_tree("exercise 3", screen)
    tables = find(screen, "table", "Числа от 1 до 100")
    if check("the numbers are a table", len(tables) == 1):
        table = tables[0]
        grid = table.queryTable()
        check("of ten rows and ten columns", (grid.nRows, grid.nColumns) == (10, 10))
        cell = grid.getAccessibleAt(2, 3)
        check(f"the cell in row 3, column 4 is 24: {cell.name!r}",
              role(cell) == "table cell" and cell.name == "24")
        check("every cell is named with its number",
              [table.getChildAtIndex(i).name.split(",")[0] for i in range(100)]
              == [str(n) for n in range(1, 101)])
        press(cell)
        marked = wait_for(lambda: cell.name in ("24, найдено", "24, ошибка"))
        check(f"a pressed cell tells its state: {cell.name!r}", marked)
    check("the verdict is a status line", len(find(screen, "status bar")) == 1)
    missing = nameless(screen, CONTROL_ROLES)
    check(f"every control of exercise 3 has a name {missing}", not missing)
    back_to_menu(app, screen)


def school_value(example):
    """The answer of an example as the field shows it: 7·5, 12:4, 9−3, 4+5."""
    text = example.replace("·", "*").replace(":", "//").replace("−", "-").replace(" ", "")
    if not re.fullmatch(r"\d+[-+*/]{1,2}\d+", text):
        return None
    return eval(text)  # two whole numbers and one sign, checked above


def check_task4(app, menu):
    screen = open_exercise(app, menu, "4. Счёт в уме", "Счёт в уме")
    if not screen:
        return
    fields = find(screen, "list", "Падающие примеры")
    if check("the field is a list of the falling examples", len(fields) == 1):
        field = fields[0]
        items = wait_for(lambda: find(field, "list item"), 15)
        print_tree("exercise 4", screen)
        check(f"an example on the field is an item with its text: {items[0].name if items else None!r}",
              items and school_value(items[0].name) is not None)
        answer = find(screen, "text", "Твой ответ")
        check("the answer box is an edit named «Твой ответ»", len(answer) == 1)
        if items and answer and school_value(items[0].name) is not None:
            example = items[0].name
            answer[0].queryEditableText().setTextContents(str(school_value(example)))
            press(find(screen, "push button", "Ответить")[0])
            solved = wait_for(lambda: find(screen, "label", re.compile(r"Решено: [1-9]")))
            check(f"answering «{example}» through the bus solves it", solved)
            check("and it leaves the list",
                  wait_for(lambda: example not in [o.name for o in find(field, "list item")]))
    # Empty until the first answer, and hidden while empty.
    check("what the last answer did is a status line",
          len(find(screen, "status bar", only_showing=False)) == 1)
    check("the speed is a slider named after its label", len(find(screen, "slider", "Скорость")) == 1)
    missing = nameless(screen, CONTROL_ROLES - {"list item"})
    check(f"every control of exercise 4 has a name {missing}", not missing)
    back_to_menu(app, screen)


def header_colour(menu):
    """The colour of the menu's header as the screen shows it, or None without ImageMagick."""
    box = menu.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    try:
        out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{box.x + 8}+{box.y + 4}",
                              "-depth", "8", "txt:-"], capture_output=True, text=True, timeout=20)
    except (OSError, subprocess.TimeoutExpired):
        return None
    found = re.search(r"#([0-9A-Fa-f]{6})", out.stdout)
    return found.group(1).upper() if found else None


def check_contrast(menu):
    box = find(menu, "check box", "Контраст")
    if not box:
        return
    before = header_colour(menu)
    if before is None:
        print("note: no ImageMagick, the contrast skin is not looked at")
        return
    press_or_toggle(box[0])
    check("«Контраст» turns on", wait_for(lambda: box[0].getState().contains(pyatspi.STATE_CHECKED)))
    check(f"the open menu turns to the contrast skin: header #{before} becomes black",
          wait_for(lambda: header_colour(menu) == "000000"))
    press_or_toggle(box[0])
    check("and back to its own skin when turned off", wait_for(lambda: header_colour(menu) == before))


def press_or_toggle(o):
    action = o.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "toggle"):
        if wanted in names:
            return action.doAction(names.index(wanted))
    raise AssertionError(f"{role(o)} {o.name!r} can be neither pressed nor toggled")


def main():
    trainer = sys.argv[1]
    program = subprocess.Popen([trainer], stdout=sys.stdout, stderr=sys.stderr)
    try:
        app = wait_for(lambda: (a := application()) and window(a, "Тренажёр счёта") and a, 30)
        if not check("the program is on the accessibility bus with its menu", app):
            return 1
        menu = window(app, "Тренажёр счёта")
        names = NameChanges()
        check_menu(menu)
        check_task1(app, menu, names)
        check_task2(app, menu)
        check_task3(app, menu)
        check_task4(app, menu)
        check_contrast(menu)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    print(f"accessibility: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
