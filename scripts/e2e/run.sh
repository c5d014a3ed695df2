#!/usr/bin/env bash
# Plays the real trainer in a real X11 window (Xvfb, the xcb platform) the way a child does:
# opens every exercise from the main menu, gives one right and one wrong answer with the
# mouse and the keyboard, earns a sticker and finds it in the album, and checks on screenshots
# that the screen answers as it should.
#
#   scripts/e2e/run.sh BUILD_DIR
#
# The play runs twice: on a bare X server, where nobody but us gives focus or places windows,
# and under openbox, a real window manager. E2E_WM=bare or E2E_WM=openbox plays one of them.
# Screenshots and the program's output go to BUILD_DIR/e2e-shots/bare/ and .../openbox/. Needs
# Xvfb, openbox, xdotool, ImageMagick (import, convert), tesseract-ocr, poppler-utils and python3. E2E_TIMEOUT
# (seconds, default 300) bounds each run.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi

if [ -z "${E2E_WM:-}" ]; then
  rc=0
  for wm in bare openbox; do
    echo "=== e2e: $wm ==="
    E2E_WM=$wm bash "$0" "$@" || rc=1
  done
  exit $rc
fi

# The whole run under one time limit; timeout signals our process group, so the X server
# and the trainer go with us.
if [ -z "${E2E_BOUNDED:-}" ]; then
  E2E_BOUNDED=1 exec timeout --kill-after=10 "${E2E_TIMEOUT:-300}" bash "$0" "$@"
fi

export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
trainer=$build/bin/trainer
shots=$build/e2e-shots/$E2E_WM
pix=(python3 "$here/pix.py")

passed=0
failed=0
xvfb_pid=
wm_pid=
app_pid=
tmp=$(mktemp -d)
rm -rf "$shots"
mkdir -p "$shots"

finish() {
  local rc=$?
  trap - EXIT TERM INT
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
  echo "e2e ($E2E_WM): $passed passed, $failed failed"
  if [ "$failed" -gt 0 ] || [ "$rc" -ne 0 ]; then
    exit 1
  fi
  exit 0
}
trap finish EXIT
trap 'echo "FAIL: the run was stopped (time limit or signal)"; failed=$((failed + 1)); exit 1' TERM INT

pass() {
  passed=$((passed + 1))
  echo "ok:   $1"
}
fail() {
  failed=$((failed + 1))
  echo "FAIL: $1"
}
# A flaw worth knowing that does not stop a child: printed, not counted.
note() { echo "note: $1"; }
# check DESCRIPTION COMMAND...
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

now_ms() {
  local t=${EPOCHREALTIME//[.,]/}
  echo $((t / 1000))
}

# poll SECONDS COMMAND...: retries the command every 0.2 s until it succeeds or time is up.
poll() {
  local end=$(($(now_ms) + $1 * 1000))
  shift
  while true; do
    "$@" && return 0
    [ "$(now_ms)" -ge "$end" ] && return 1
    sleep 0.2
  done
}

tools=(Xvfb xdotool xprop import convert tesseract python3 pdfinfo)
[ "$E2E_WM" = openbox ] && tools+=(openbox)
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    fail "$tool is installed"
    exit 1
  fi
done
if [ ! -x "$trainer" ] || [ ! -f "$build/bin/interface.dat" ]; then
  fail "$trainer and interface.dat are built"
  exit 1
fi

# --- X server -------------------------------------------------------------------------------

: >"$tmp/display"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 9>"$tmp/display" \
  >"$shots/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() { grep -q '^[0-9][0-9]*$' "$tmp/display" && kill -0 "$xvfb_pid" 2>/dev/null; }
if ! poll 20 display_ready; then
  fail "Xvfb starts"
  exit 1
fi
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY

x() { timeout 10 xdotool "$@" 2>/dev/null; }

# The window manager announces itself on the root window once it manages the screen.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [ "$E2E_WM" = openbox ]; then
  openbox --sm-disable >"$shots/openbox.log" 2>&1 &
  wm_pid=$!
  if poll 20 wm_running; then
    pass "openbox manages the screen"
  else
    fail "openbox manages the screen"
    exit 1
  fi
fi

# --- the program ----------------------------------------------------------------------------

home=$tmp/home
mkdir -p "$home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
# start_trainer: one run of the program for one user, the same home every time.
start_trainer() {
  (
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
      XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$tmp/runtime \
      QT_QPA_PLATFORM=xcb
    exec "$trainer"
  ) >>"$shots/trainer.log" 2>&1 &
  app_pid=$!
}
start_trainer

# window REGEX: the program's visible window whose title matches.
window() { x search --all --onlyvisible --pid "$app_pid" --name "$1" | head -n1 | grep .; }
visible() { window "$1" >/dev/null; }
hidden() { ! visible "$1"; }

# No window manager here: hand the keyboard focus over ourselves and wait until it arrived.
focused() { [ "$(x getwindowfocus)" = "$1" ]; }
focus_on() { x windowfocus "$1" >/dev/null; focused "$1"; }
focus() { poll 10 focus_on "$1"; }

click() { x mousemove --window "$1" "$2" "$3" click 1 >/dev/null; }
key() { x key --clearmodifiers "$@" >/dev/null; }
typein() { x type --delay 60 "$1" >/dev/null; }

# Screenshots: $cur is the latest; keep NAME copies it into e2e-shots/ as $kept.
shot_no=0
cur=$tmp/cur.png
kept=
snap() { import -window "$win" "$cur" 2>/dev/null; }
keep() {
  shot_no=$((shot_no + 1))
  kept=$(printf '%s/%02d-%s.png' "$shots" "$shot_no" "$1")
  cp "$cur" "$kept"
}
# await SECONDS TEST...: new screenshots until TEST (given $cur) holds.
snap_test() { snap && "$@"; }
await() {
  local t=$1
  shift
  poll "$t" snap_test "$@"
}

# saturation X Y W H: the mean colour saturation of the region of $cur in percent (a grey
# picture has next to none); -1 when the picture cannot be read.
saturation() {
  convert "$cur" -crop "${3}x${4}+${1}+${2}" +repage -colorspace HSB -channel G -separate \
    +channel -format '%[fx:int(100*mean)]' info: 2>/dev/null || echo -1
}

# Pixel counts of a region of $cur; -1 when the picture cannot be read.
measure() { "${pix[@]}" "$@" 2>/dev/null || echo -1; }
count() { measure count "$cur" "$@"; }
dark() { measure dark "$cur" "$@"; }
# fewer VALUE LIMIT: a measured count below the limit (a failed measure is not).
fewer() { [ "$1" -ge 0 ] && [ "$1" -lt "$2" ]; }
# differs FILE X Y W H: the region of $cur differs from the same region of FILE.
differs() { [ "$(measure diff "$1" "$cur" "$2" "$3" "$4" "$5")" -gt 40 ]; }
same() { [ "$(measure diff "$1" "$cur" "$2" "$3" "$4" "$5")" -eq 0 ]; }

main_title='^Тренажёр'
menu=
win=

if menu=$(poll 30 window "$main_title"); then
  pass "the main menu opens in an X11 window"
else
  fail "the main menu opens in an X11 window"
  exit 1
fi
win=$menu
check "the main menu takes the keyboard focus" focus "$menu"
menu_painted() { [ "$(dark 40 198 250 62 150)" -gt 100 ]; }
await 15 menu_painted
keep menu

# from_menu Y TITLE WHAT: the menu's button at height Y opens the screen TITLE in place of the
# menu; its window becomes $win.
from_menu() {
  win=$menu
  focus "$menu"
  click "$menu" 165 "$1"
  if win=$(poll 20 window "$2") && poll 10 hidden "$main_title"; then
    pass "$3 in place of the menu"
  else
    fail "$3 in place of the menu"
    return 1
  fi
}

# open K TITLE: the K-th task button of the menu opens the exercise.
open() {
  from_menu $((229 + 70 * ($1 - 1))) "$2" "exercise $1 opens from its menu button" || return 1
  check "exercise $1 takes the keyboard focus" focus "$win"
}

# back K: Esc leaves exercise K for the menu (the back button if Esc does not).
back() {
  key Escape
  if poll 10 visible "$main_title"; then
    pass "Esc returns from exercise $1 to the main menu"
  else
    fail "Esc returns from exercise $1 to the main menu"
    click "$win" 775 32
    poll 10 visible "$main_title" || fail "the back button returns from exercise $1"
  fi
  menu=$(window "$main_title")
  win=$menu
}

green1=1B7F3A
red1=C62828

# Verdict line of exercises 1 and 2.
msg=(40 280 790 72)
shown_text() { [ "$(dark "${msg[@]}" 150)" -gt 50 ]; }
shows_green() { [ "$(count "${msg[@]}" $green1)" -gt 80 ] && fewer "$(count "${msg[@]}" $red1)" 20; }
shows_red() { [ "$(count "${msg[@]}" $red1)" -gt 80 ] && fewer "$(count "${msg[@]}" $green1)" 20; }
shows_norm() { shown_text && fewer "$(count "${msg[@]}" $green1)" 20 && fewer "$(count "${msg[@]}" $red1)" 20; }
shows_verdict() { shows_green || shows_red; }

# --- exercise 1: signs between the numbers ----------------------------------------------------
# With the two numbers the screen starts with, "+" and "-" cannot both be right (the numbers
# are at least 1), so one of them is a sure wrong answer.
sign_box=(311 179 52 54)
# The second line of the verdict: only a wrong verdict, which says what the signs give, has one.
msg_line2=(40 318 790 34)
exercise1() {
  open 1 'Поставь|Подстановка' || return
  await 15 shown_text
  keep task1-open
  in_box() { [ "$(count "${sign_box[@]}" F4A261 40)" -gt 150 ]; }
  box_marked() { [ "$(count "${sign_box[@]}" $red1 40)" -gt 60 ]; }
  in_box || note "exercise 1 opens with no control holding the keyboard focus (Tab reaches the sign box)"
  click "$win" 337 206
  check "exercise 1: a click on the sign box puts the keyboard there" await 10 in_box
  # Help until it has shown every sign: the generated solution is then in the boxes, and the
  # last sign shown gives the verdict without a key.
  for _ in 1 2 3 4 5; do
    click "$win" 704 416
    sleep 0.1
  done
  if await 10 shows_green; then
    pass "exercise 1: help's last sign gives the green verdict"
  else
    fail "exercise 1: help's last sign gives the green verdict"
  fi
  local right
  keep task1-right
  right=$kept

  # Help handed the focus on when it disabled itself: back into the sign box.
  click "$win" 337 206
  await 10 in_box
  key ctrl+a BackSpace Return
  check "exercise 1: an empty sign box brings the reminder in the plain colour" await 10 shows_norm
  check "exercise 1: the reminder marks the empty box in red" box_marked
  keep task1-empty
  typein '+'
  check "exercise 1: a sign typed takes the mark and the reminder away" \
    await 10 not_marked_norm
  key Return
  await 10 shows_verdict
  if shows_green; then
    keep task1-plus-right
    # A click on a box that holds a sign, then a key: the new sign replaces the old one.
    click "$win" 337 206
    await 10 in_box
    typein '-'
    key Return
  fi
  if await 10 shows_red; then
    pass "exercise 1: a wrong sign gives the red verdict"
  else
    fail "exercise 1: a wrong sign gives the red verdict"
  fi
  keep task1-wrong
  check "exercise 1: the verdict line changed between the right and the wrong answer" \
    differs "$right" "${msg[@]}"
  red_line2() { [ "$(count "${msg_line2[@]}" $red1)" -gt 80 ]; }
  check "exercise 1: the wrong verdict goes on to say what the child's signs give" red_line2
  check "exercise 1: after a wrong verdict the keyboard is back in the wrong box" await 10 in_box
  local wrong
  wrong=$kept
  # Typed straight away, with no click: the sign is replaced and the verdict goes.
  typein '*'
  check "exercise 1: a sign typed after the verdict replaces the wrong one" \
    await 10 differs "$wrong" "${sign_box[@]}"
  check "exercise 1: changing the answer takes the verdict away" await 10 shows_norm
  keep task1-changed
  back 1
}
not_marked_norm() { ! box_marked && shows_norm; }

# --- exercise 2: brackets ---------------------------------------------------------------------
# A click on the last number puts a single bracket at it (or takes away the closing one
# there), so the brackets no longer pair up: a sure wrong answer.
value_line=(36 226 798 32)
exercise2() {
  open 2 'Расставь|Расстановка' || return
  await 15 shown_text
  keep task2-open
  value_shown() { [ "$(dark "${value_line[@]}" 200)" -gt 40 ]; }
  check "exercise 2: the value of the row is shown under it" value_shown
  for _ in 1 2 3 4 5 6; do
    click "$win" 704 416
    sleep 0.1
  done
  click "$win" 434 416
  if await 10 shows_green; then
    pass "exercise 2: help's brackets and the check button give the green verdict"
  else
    fail "exercise 2: help's brackets and the check button give the green verdict"
  fi
  local right
  keep task2-right
  right=$kept
  click "$win" 466 196
  check "exercise 2: a click on a number changes its bracket" await 10 differs "$right" 431 155 70 62
  check "exercise 2: the value under the row follows the brackets" \
    await 10 differs "$right" "${value_line[@]}"
  check "exercise 2: a change of the brackets takes the verdict away" await 10 shows_norm
  keep task2-changed
  click "$win" 434 416
  if await 10 shows_red; then
    pass "exercise 2: brackets that do not pair up give the red verdict"
  else
    fail "exercise 2: brackets that do not pair up give the red verdict"
  fi
  keep task2-wrong
  check "exercise 2: the verdict line changed between the right and the wrong answer" \
    differs "$right" "${msg[@]}"
  back 2
}

# --- the main menu by keyboard ----------------------------------------------------------------
# Tab to the next task button, then Enter; then the keypad's Enter on the focused button. Which
# task it is depends on the button clicked last; each opens in place of the menu.
menu_key_opens() {
  win=$menu
  focus "$menu"
  key "$@"
  if poll 20 hidden "$main_title" && win=$(poll 10 window '.'); then
    pass "the menu: ${*: -1} on the focused task button opens its exercise ($(x getwindowname "$win"))"
    focus "$win"
    snap && keep "menu-${*: -1}"
    key Escape
    poll 10 visible "$main_title" || fail "Esc returns to the menu"
    menu=$(window "$main_title")
    win=$menu
  else
    fail "the menu: ${*: -1} on the focused task button opens its exercise"
  fi
}
menu_keys() {
  menu_key_opens Tab Return
  menu_key_opens KP_Enter
}

# --- exercise 3: numbers from the digits ------------------------------------------------------
# Two digits make at most 9*8 = 72, so the cell 100 is a sure wrong click.
table=(20 80 440 440)
cell100=(418 478 40 40)
found=(496 266 334 30)
errors=(496 296 334 30)
typed=(496 238 334 26)
clock=(496 358 334 40)
pause_button=(613 32)
cover_colour=E8F1F8
# covered AREA...: the pause's cover fills most of the region.
covered() { [ "$(count "$@" $cover_colour 6)" -gt 20000 ]; }
uncovered() { fewer "$(count "$@" $cover_colour 6)" 2000; }
exercise3() {
  open 3 'Быстр' || return
  table_painted() { [ "$(dark "${table[@]}" 80)" -gt 2000 ] && [ "$(dark "${found[@]}" 150)" -gt 50 ]; }
  await 15 table_painted
  local start
  keep task3-open
  start=$kept
  no_marks() { fewer "$(count "${table[@]}" 008000 30)" 50 && fewer "$(count "${table[@]}" FF0000 30)" 50; }
  check "exercise 3: a new game starts with no green and no red cell" no_marks
  click "$win" 356 578
  helped() { [ "$(count "${table[@]}" 008000 30)" -gt 500 ] && differs "$start" "${found[@]}"; }
  check "exercise 3: help marks a number green and the found counter changes" await 10 helped
  local help
  keep task3-help
  help=$kept
  click "$win" 438 498
  wrong_cell() { [ "$(count "${cell100[@]}" FF0000 30)" -gt 400 ] && differs "$help" "${errors[@]}"; }
  check "exercise 3: a number the digits cannot make turns red and the error counter changes" \
    await 10 wrong_cell
  local one_error
  keep task3-wrong
  one_error=$kept
  check "exercise 3: a wrong number leaves the found counter as it was" same "$help" "${found[@]}"

  # Five more quick clicks on the red cell: still one mistake.
  local i
  for i in 1 2 3 4 5; do click "$win" 438 498; done
  sleep 0.5
  snap && keep task3-six-clicks
  check "exercise 3: six clicks on a red cell count one error" same "$one_error" "${errors[@]}"

  # A typed number past 100 is shown in red and Enter marks nothing.
  key Home
  typein 101
  typed_red() { [ "$(count "${typed[@]}" $red1 40)" -gt 40 ]; }
  check "exercise 3: a typed number past 100 is shown, in red" await 5 typed_red
  keep task3-typed-101
  local before_enter=$kept
  key Return
  typed_gone() { fewer "$(dark "${typed[@]}" 150)" 10; }
  await 5 typed_gone
  local after_enter
  keep task3-typed-101-enter
  after_enter=$kept
  # The cursor comes back after Enter, maybe onto a marked cell whose colour its frame then
  # covers in part; a new mark would add a whole cell of colour (about 1 500 pixels).
  marks_as() {
    local c b a
    for c in 008000 FF0000; do
      b=$(measure count "$1" "${table[@]}" $c 30)
      a=$(count "${table[@]}" $c 30)
      [ "$b" -ge 0 ] && [ "$a" -ge 0 ] && [ "$a" -le $((b + 200)) ] && [ "$a" -ge $((b - 700)) ] || return 1
    done
  }
  check "exercise 3: Enter after a number past 100 marks nothing" marks_as "$before_enter"
  check "exercise 3: Enter after a number past 100 counts no error" same "$one_error" "${errors[@]}"

  # Pause: the table is covered and the clock stands; P goes on.
  click "$win" "${pause_button[@]}"
  check "exercise 3: the pause button covers the table" await 5 covered "${table[@]}"
  keep task3-paused
  local paused=$kept
  sleep 2.5
  snap && keep task3-paused-later
  check "exercise 3: the clock stands during the pause" same "$paused" "${clock[@]}"
  click "$win" 240 300 # on the cover: nothing is marked
  key p
  check "exercise 3: P takes the cover away" await 5 uncovered "${table[@]}"
  keep task3-resumed
  local resumed=$kept
  check "exercise 3: a click on the cover marked nothing" same "$after_enter" "${table[@]}"
  check "exercise 3: the clock goes on after the pause" await 5 differs "$resumed" "${clock[@]}"
  back 3
}

# --- exercise 4: falling examples -------------------------------------------------------------
field=(18 82 596 536)
answer_box=(650 132 184 40)
solved=(642 246 200 32)
missed=(642 280 200 32)
read_example() {
  convert "$cur" -crop "${field[2]}x${field[3]}+${field[0]}+${field[1]}" +repage \
    -colorspace Gray -resize 300% -threshold 60% "$tmp/field.png" 2>/dev/null || return 1
  # The school's ":" and "−" read back as the program's own signs.
  tesseract "$tmp/field.png" - --psm 11 -c tessedit_char_whitelist='0123456789+-:' 2>/dev/null |
    sed 's/:/\//g; s/−/-/g' | "${pix[@]}" answer
}
exercise4() {
  # The field does not fall while nobody sees it: a while at the menu first.
  sleep 20
  open 4 'в уме' || return
  field_ready() { [ "$(dark "${field[@]}" 100)" -gt 20 ] && [ "$(dark "${solved[@]}" 150)" -gt 50 ]; }
  await 20 field_ready
  local start
  keep task4-open
  start=$kept
  key F2
  sleep 0.5
  snap && keep task4-new-game
  check "exercise 4: after 20 s at the menu it opens with no example missed" \
    same "$start" "${missed[@]}"

  # An unreadable answer is cleared with a hint; the next one is read as usual.
  typein a
  key Return
  # Above the box, in place of its caption, in red.
  hint_shown() { [ "$(count 636 80 212 46 $red1 40)" -gt 40 ]; }
  check "exercise 4: Enter on a box without a number shows a hint above it" await 5 hint_shown
  keep task4-hint

  # Read a falling example, type its answer and Enter; a misread is only another try.
  local end=$(($(now_ms) + 60000)) ok=1 got
  while [ "$(now_ms)" -lt "$end" ]; do
    snap
    got=$(read_example) || { sleep 0.3; continue; }
    local seen=${got#* }
    seen=${seen//\//div}
    keep "task4-read-${seen//\*/x}"
    typein "${got%% *}"
    key Return
    if await 5 differs "$start" "${solved[@]}"; then
      ok=0
      break
    fi
  done
  check "exercise 4: after the hint, the answer of a falling example raises the solved counter" \
    [ $ok -eq 0 ]
  local right
  keep task4-right
  right=$kept

  # No example has the answer 99: it is taken away from the box and changes nothing.
  typein 99
  box_empty() { fewer "$(dark "${answer_box[@]}" 100)" 120; }
  typed() { ! box_empty; }
  check "exercise 4: typing goes into the answer box" await 5 typed
  keep task4-typed-99
  key Return
  check "exercise 4: an answer no example has is cleared from the box" await 10 box_empty
  keep task4-wrong
  check "exercise 4: an answer no example has leaves the solved counter as it was" \
    same "$right" "${solved[@]}"

  # Pause: the field is covered and stands still; the space bar goes on.
  click "$win" "${pause_button[@]}"
  check "exercise 4: the pause button covers the field" await 5 covered "${field[@]}"
  keep task4-paused
  local paused=$kept
  sleep 2
  snap && keep task4-paused-later
  check "exercise 4: nothing falls during the pause" same "$paused" "${field[@]}"
  key space
  check "exercise 4: the space bar takes the cover away" await 5 uncovered "${field[@]}"
  keep task4-resumed
  local resumed=$kept
  check "exercise 4: the examples fall again after the pause" await 5 differs "$resumed" "${field[@]}"

  # An example that reaches the bottom is missed (about 17 s of falling on this field).
  check "exercise 4: an example reaching the bottom raises the missed counter" \
    await 60 differs "$start" "${missed[@]}"
  keep task4-missed

  # Leave with counters and a half-typed answer: the next visit is a new game.
  typein 7
  back 4
  open 4 'в уме' || return
  await 20 field_ready
  keep task4-reopened
  check "exercise 4: a reopened game starts with the solved counter at 0" same "$start" "${solved[@]}"
  check "exercise 4: a reopened game starts with the missed counter at 0" same "$start" "${missed[@]}"
  check "exercise 4: a reopened game starts with an empty answer box" box_empty
  back 4
}

# --- the handbook -----------------------------------------------------------------------------
help_title='^Справочник'
help_page=(310 150 590 480)
# help_node ROW: the contents' line ROW (0 the first) in the window.
help_node() { click "$win" 150 $((204 + 20 * $1)); }
page_painted() { [ "$(dark "${help_page[@]}" 150)" -gt 500 ]; }
help_order=
help_place=
handbook1() {
  win=$menu
  focus "$menu"
  key F1
  if win=$(poll 20 window "$help_title") && poll 10 hidden "$main_title"; then
    pass "F1 opens the handbook in place of the menu"
  else
    fail "F1 opens the handbook in place of the menu"
    return 1
  fi
  check "the handbook takes the keyboard focus" focus "$win"
  await 15 page_painted
  keep handbook-start
  local start=$kept
  help_node 5
  check "a click on a line of the contents opens its page" await 10 differs "$start" "${help_page[@]}"
  keep handbook-order
  help_order=$kept
  help_node 6
  check "a second line opens another page" await 10 differs "$help_order" "${help_page[@]}"
  keep handbook-brackets
  # Back through the history menu: its first line is the page before.
  click "$win" 139 89
  sleep 0.5
  key Down Return
  check "the history menu goes back to the page before" await 10 not_differs "$help_order" "${help_page[@]}"
  keep handbook-back
  key ctrl+d
  # Somewhere else on the screen; the next run must open it there.
  x windowmove "$win" 120 90
  sleep 1
  help_place=$(x getwindowgeometry "$win" | grep -E 'Position|Geometry' | sed 's/ (screen.*//' | tr -s ' \n' ' ')
  key Escape
  if poll 10 visible "$main_title"; then
    pass "Esc returns from the handbook to the main menu"
  else
    fail "Esc returns from the handbook to the main menu"
  fi
  menu=$(window "$main_title")
  win=$menu
}
not_differs() { ! differs "$@"; }

# After a restart: the bookmark is in «Закладки» and the window where it was closed.
handbook2() {
  start_trainer
  if ! menu=$(poll 30 window "$main_title"); then
    fail "the program starts again"
    return 1
  fi
  win=$menu
  focus "$menu"
  check "«Звук» stays off in the next run" poll 10 sound_off
  click "$menu" 399 17
  check "a click on «Звук» switches the sound on again" poll 10 sound_on
  click "$menu" 603 32
  if ! win=$(poll 20 window "$help_title"); then
    fail "the handbook button opens the handbook"
    return 1
  fi
  pass "the handbook button opens the handbook"
  focus "$win"
  await 15 page_painted
  sleep 1
  local place
  place=$(x getwindowgeometry "$win" | grep -E 'Position|Geometry' | sed 's/ (screen.*//' | tr -s ' \n' ' ')
  check "the handbook opens where it was closed ($place; closed at $help_place)" [ "$place" = "$help_place" ]
  keep handbook-again
  # The bookmark follows the two fixed lines of the menu.
  click "$win" 683 32
  sleep 0.5
  key Down Down Down Return
  check "the bookmark made before the restart is in «Закладки» and opens its page" \
    await 10 not_differs "$help_order" "${help_page[@]}"
  keep handbook-bookmark
  key Escape
  poll 10 visible "$main_title" || fail "Esc returns from the handbook after the restart"
  menu=$(window "$main_title")
  click "$menu" 775 32
  poll 20 exited || fail "the exit button ends the second run"
  app_pid=
}

# --- worksheets and the print preview ---------------------------------------------------------
sheet_title='^Листы'
preview_title='просмотр'
sheet_page=(330 80 520 540)
preview_area=(20 170 1060 540)
preview_counter=(10 725 300 30)
sheet_painted() { [ "$(dark "${sheet_page[@]}" 150)" -gt 500 ]; }
worksheets() {
  from_menu 590 "$sheet_title" "the worksheets open from their menu button" || return 1
  focus "$win"
  check "the worksheets screen shows a sheet" await 15 sheet_painted
  levels_painted() { [ "$(dark 32 496 262 116 150)" -gt 200 ]; }
  check "the table of the exercises' levels is shown beside the choices" levels_painted
  keep worksheets
  local first=$kept
  click "$win" 165 342
  check "«Новый лист» makes another sheet" await 10 differs "$first" "${sheet_page[@]}"
  # With its page of answers the sheet has two pages to go through.
  click "$win" 49 300
  sleep 1
  local sheet_win=$win
  click "$win" 165 384
  if win=$(poll 20 window "$preview_title"); then
    pass "«Просмотр» opens the print preview"
  else
    fail "«Просмотр» opens the print preview"
    win=$sheet_win
    return 1
  fi
  focus "$win"
  preview_painted() { [ "$(dark "${preview_area[@]}" 150)" -gt 300 ]; }
  await 15 preview_painted
  keep preview
  local page1=$kept
  key Next
  check "Page Down shows the next page" await 10 differs "$page1" "${preview_counter[@]}"
  keep preview-page2
  local page2=$kept
  click "$win" 407 133
  check "«По ширине» zooms the page" await 10 differs "$page2" "${preview_area[@]}"
  keep preview-width
  rm -f "$home/Печать.pdf"
  click "$win" 830 28
  sleep 2
  key Return
  printed() { [ -s "$home/Печать.pdf" ] && [ "$(pdfinfo "$home/Печать.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')" -ge 2 ]; }
  check "«Печать…» with no printer writes the sheet and its answers to a PDF file" poll 20 printed
  key Escape
  check "Esc closes the preview" poll 10 hidden "$preview_title"
  win=$sheet_win
  focus "$win"
  # The answers' grid prints through the same preview.
  click "$win" 165 468
  if win=$(poll 20 window "$preview_title"); then
    pass "«Печать ответов» opens the answers' grid in the print preview"
    focus "$win"
    key Escape
    poll 10 hidden "$preview_title" || fail "Esc closes the answers' preview"
  else
    fail "«Печать ответов» opens the answers' grid in the print preview"
  fi
  win=$sheet_win
  focus "$win"
  key Escape
  if poll 10 visible "$main_title"; then
    pass "Esc returns from the worksheets to the main menu"
  else
    fail "Esc returns from the worksheets to the main menu"
  fi
  menu=$(window "$main_title")
  win=$menu
}

# --- a sticker earned, announced and found in the album ---------------------------------------
# Exercise 1 on a new problem: the signs tried one by one until one is right, without help. The
# first right answer of exercise 1 earns «Первый знак».
note=(12 6 500 52)
note_colour=FFF3C4
note_shown() { [ "$(count "${note[@]}" $note_colour 12)" -gt 8000 ]; }
note_gone() { fewer "$(count "${note[@]}" $note_colour 12)" 500; }
album_title='^Мои наклейки'
# solve_signs: on exercise 1's problem the signs are tried one by one until one is right.
solve_signs() {
  local sign
  for sign in + - '*' /; do
    click "$win" 337 206
    await 10 in_box
    typein "$sign"
    key Return
    await 10 shows_verdict
    shows_green && break
  done
}
album_picture=(275 175 320 320)
coloured() { [ "$(saturation "${album_picture[@]}")" -ge 15 ]; }
greyish() { s=$(saturation "${album_picture[@]}") && [ "$s" -ge 0 ] && [ "$s" -lt 8 ]; }
stickers() {
  open 1 'Поставь|Подстановка' || return
  key F2
  await 10 shows_norm
  check "exercise 1: no sticker is announced before the first right answer" note_gone
  solve_signs
  check "exercise 1: one of the four signs is right" shows_green
  if await 10 note_shown; then
    pass "exercise 1: the first right answer announces a new sticker over the title"
  else
    fail "exercise 1: the first right answer announces a new sticker over the title"
  fi
  keep sticker-note
  check "the announcement leaves the verdict in view" shows_green
  # The keys stay with the exercise: the next problem is F2 away, as ever.
  check "the announcement goes after a few seconds" await 10 note_gone
  keep sticker-note-gone
  back 1

  from_menu 500 "$album_title" "«Мои наклейки» opens the album" || return 1
  focus "$win"
  # The album opens at the first sticker earned: «Первый знак», in colour.
  check "the album shows the sticker earned in colour" await 15 coloured
  keep album
  # The keys go through the strip: the next sticker is not earned yet.
  key Right
  check "Right in the album shows the next sticker, not earned yet, in grey" await 10 greyish
  keep album-grey
  key Left
  check "Left goes back to the sticker earned, in colour" await 10 coloured
  local album_win=$win
  click "$win" 435 335
  if win=$(poll 20 window '^Первый знак'); then
    pass "a click on the large picture opens it in the viewer, captioned with its name"
  else
    fail "a click on the large picture opens it in the viewer, captioned with its name"
    win=$album_win
    return 1
  fi
  focus "$win"
  local viewer=$win
  snap && keep viewer
  eval "$(x getwindowgeometry --shell "$viewer")"
  local saved=$tmp/saved-sticker.png
  rm -f "$saved"
  # «Сохранить как…» in the viewer's bottom bar; the dialog proposes the picture's name.
  click "$viewer" 110 $((HEIGHT - 25))
  local dialog
  if dialog=$(poll 20 window '^Сохранить'); then
    pass "«Сохранить как…» opens the save dialog"
    focus "$dialog"
    key ctrl+a
    typein "$saved"
    key Return
    # The name box's completion list, filled from the folders typed while a busy machine lists
    # them, may still be open when Return comes: it takes that Return for itself and the dialog
    # stays. Return again, only while the dialog is still there.
    dialog_gone() { ! x search --all --onlyvisible --pid "$app_pid" --name '^Сохранить' | grep -q .; }
    for _ in 1 2 3; do
      poll 3 dialog_gone && break
      note "the save dialog was still open after Return (a completion list took it): Return again"
      key Return
    done
    check "Return in the save dialog saves and closes it" dialog_gone
    saved_ok() { [ -s "$saved" ] && cmp -s "$saved" "$here/../../content/dat/stickers/first_signs.png"; }
    if poll 20 saved_ok; then
      pass "the saved file is the sticker's picture, byte for byte"
    else
      fail "the saved file is the sticker's picture, byte for byte"
      # Say why: nothing written, written elsewhere, or other bytes.
      if [ -e "$saved" ]; then
        note "$saved differs from content/dat/stickers/first_signs.png ($(stat -c %s "$saved") bytes)"
      else
        note "nothing at $saved; pictures under the home: $(find "$home" -name '*.png' 2>/dev/null | tr '\n' ' ')"
      fi
    fi
  else
    fail "«Сохранить как…» opens the save dialog"
  fi
  win=$viewer
  focus "$win"
  key Escape
  check "Esc closes the viewer" poll 10 hidden '^Первый знак'
  win=$album_win
  focus "$win"
  key Escape
  if poll 10 visible "$main_title"; then
    pass "Esc returns from the album to the main menu"
  else
    fail "Esc returns from the album to the main menu"
  fi
  menu=$(window "$main_title")
  win=$menu
}

# --- a new player, their round and their progress ---------------------------------------------
# «Новый игрок…», the item after the names in «Кто играет?», asks for a name; the round played then is that
# player's, and their first right answer earns them their own first sticker.
player_combo=(40 118 250 36)
new_player_title='^Новый игрок'
progress_title='^Мои успехи'
new_player() {
  win=$menu
  focus "$menu"
  snap && keep players-before
  local before=$kept
  click "$menu" 165 136
  sleep 1
  # One player so far: «Новый игрок…» comes just before «Переименовать …», the last item.
  key End
  key Up
  key Return
  local dialog
  if dialog=$(poll 20 window "$new_player_title"); then
    pass "«Новый игрок…» in «Кто играет?» opens the dialog for the name"
  else
    fail "«Новый игрок…» in «Кто играет?» opens the dialog for the name"
    key Escape
    return 1
  fi
  focus "$dialog"
  snap_dialog() { import -window "$dialog" "$cur" 2>/dev/null; }
  # Refused: an empty name says why in red, and the dialog stays.
  key Return
  said_why() { snap_dialog && [ "$(count 24 106 412 52 B3261E 60)" -gt 40 ]; }
  check "an empty name is refused with a word in red" poll 10 said_why
  typein "Tima"
  key Return
  check "a good name closes the dialog" poll 10 hidden "$new_player_title"
  win=$menu
  focus "$menu"
  renamed() { snap && differs "$before" "${player_combo[@]}"; }
  check "the combo names the new player" poll 10 renamed
  keep players-new
  open 1 'Поставь|Подстановка' || return
  key F2
  await 10 shows_norm
  solve_signs
  check "exercise 1: the new player's row is right" shows_green
  check "the new player's first right answer earns them their own first sticker" await 10 note_shown
  back 1

  # «Мои успехи» at the exercise played last: the round is the chart's one bar and the grid's one
  # row; the first player's games are not there.
  from_menu 546 "$progress_title" "«Мои успехи» opens the new player's progress" || return 1
  focus "$win"
  local chart_bar=(30 196 500 40) grid_row1=(22 506 800 20) grid_row2=(22 530 800 20)
  in_chart() { [ "$(count "${chart_bar[@]}" 7AA7D6 30)" -gt 1500 ]; }
  check "the round is a bar in exercise 1's chart" await 15 in_chart
  in_grid() { [ "$(dark "${grid_row1[@]}" 150)" -gt 60 ]; }
  check "the round is the first row of the recent games" await 10 in_grid
  check "the other player's games are not in the grid" fewer "$(dark "${grid_row2[@]}" 150)" 20
  keep progress
  key Escape
  if poll 10 visible "$main_title"; then
    pass "Esc returns from «Мои успехи» to the main menu"
  else
    fail "Esc returns from «Мои успехи» to the main menu"
  fi
  menu=$(window "$main_title")
  win=$menu
}

# ==== a player switched in the middle of exercise 1 (begin) ==========================# Tima leaves exercise 1 with a hint and a wrong check on the screen; the first player, chosen
# again in «Кто играет?», finds a problem of her own: no sign of his, no verdict, help to be had;
# the round she then plays is hers alone, and his half-played one is stored for nobody.
# games_of NAME: "COUNT RIGHT WRONG" of the player's games of exercise 1 (the newest one's), or
# "0".
games_of() {
  python3 - "$home" "$1" <<'PY'
import json, pathlib, sys
for f in pathlib.Path(sys.argv[1]).rglob("players/*.json"):
    d = json.loads(f.read_text(encoding="utf-8"))
    if d.get("name") == sys.argv[2]:
        g = [x for x in d.get("games", []) if x.get("e") == 1]
        print(f"{len(g)} {g[-1]['r']} {g[-1]['w']}" if g else "0")
PY
}
help_button=(650 396 110 40)
switch_midway() {
  open 1 'Поставь|Подстановка' || return
  key F2
  await 10 shows_norm
  click "$win" 704 416 # a hint
  click "$win" 337 206
  await 10 in_box
  typein '+'
  key Return
  await 10 shows_verdict
  if shows_green; then
    click "$win" 337 206
    await 10 in_box
    typein '-'
    key Return
  fi
  check "switch: Tima leaves exercise 1 after a hint and a wrong check (red verdict)" \
    await 10 shows_red
  keep switch-his-row
  local his=$kept his_games
  his_games=$(games_of Tima)
  back 1

  focus "$menu"
  snap
  local before=$tmp/switch-menu.png
  cp "$cur" "$before"
  click "$menu" 165 136
  sleep 1
  key Home
  key Return
  other_named() { snap && differs "$before" "${player_combo[@]}"; }
  check "switch: the combo names the first player again" poll 10 other_named
  keep switch-menu
  open 1 'Поставь|Подстановка' || return
  await 15 shown_text
  keep switch-her-row
  check "switch: her exercise 1 shows no verdict, only the prompt in the plain colour" shows_norm
  check "switch: her help is to be had (his hint used it up)" differs "$his" "${help_button[@]}"
  # Empty but for the blinking text cursor: caught between two blinks, nothing dark is there,
  # and no sign selected (white on the selection's blue) either.
  box_empty() { fewer "$(dark "${sign_box[@]}" 80)" 10 && fewer "$(count "${sign_box[@]}" 308CC6 40)" 20; }
  check "switch: her sign box is empty" await 5 box_empty
  local sign wrong=0
  for sign in + - '*' /; do
    click "$win" 337 206
    await 10 in_box
    typein "$sign"
    key Return
    await 10 shows_verdict
    shows_green && break
    wrong=$((wrong + 1))
  done
  check "switch: her row is right" shows_green
  back 1
  local hers
  hers=$(games_of "Игрок")
  check "switch: her round is hers, her own right answer with her $wrong mistakes (was: $hers)" \
    [ "${hers#* }" = "1 $wrong" ]
  check "switch: his half-played round is stored for nobody (was: $his_games, now: $(games_of Tima))" \
    [ "$(games_of Tima)" = "$his_games" ]
}
# ==== a player switched in the middle of exercise 1 (end) ===================================

# --- Enter on the ringed button, F1 the handbook, F3 the hint, where screens open ------------
# After a right answer the keys are on «Новый пример»: Enter starts the next example. F1 opens
# the handbook over the exercise and costs no hint; F3 is the hint. Exercise 4 says when no
# example has the answer. Every screen opens where the menu stood.
place_of() { x getwindowgeometry "$1" | awk '/Position/ {print $2}'; }
keys_and_places() {
  win=$menu
  focus "$menu"
  local menu_at
  menu_at=$(place_of "$menu")
  open 1 'Поставь|Подстановка' || return
  check "exercise 1 opens where the menu stood ($menu_at)" [ "$(place_of "$win")" = "$menu_at" ]
  key F2
  await 10 shows_norm
  snap && keep keys-task1-new
  key F1
  local help_win
  if help_win=$(poll 20 window "$help_title"); then
    pass "F1 in exercise 1 opens the handbook"
    check "the handbook opens over the exercise, which stays" visible 'Поставь|Подстановка'
    focus "$help_win"
    import -window "$help_win" "$cur" 2>/dev/null && keep keys-handbook-task1
    # Opened over the exercise, the handbook is closed there: that is where the next run opens it.
    help_place=$(x getwindowgeometry "$help_win" | grep -E 'Position|Geometry' | sed 's/ (screen.*//' | tr -s ' \n' ' ')
    key Escape
    check "Esc closes the handbook opened from the exercise" poll 10 hidden "$help_title"
  else
    fail "F1 in exercise 1 opens the handbook"
  fi
  focus "$win"
  # One sign to show at this level: a hint spent would have brought the verdict.
  check "F1 spent no hint: the prompt stands, no verdict came" await 5 shows_norm
  key F3
  check "F3 is the hint: the one sign shown gives the green verdict at once" await 10 shows_green
  keep keys-task1-f3
  key Return
  check "exercise 1: Enter after a right answer starts the next example" await 10 shows_norm
  keep keys-task1-enter
  back 1

  open 2 'Расставь|Расстановка' || return
  key F2
  await 10 shows_norm
  local i
  for i in 1 2 3 4 5 6; do key F3; sleep 0.1; done
  check "exercise 2: the last hint gives the green verdict at once" await 10 shows_green
  keep keys-task2-f3
  key Return
  check "exercise 2: Enter after a right answer starts the next example" await 10 shows_norm
  keep keys-task2-enter
  back 2

  open 4 'в уме' || return
  # Every example's answer is below 50.
  local hint_area=(636 80 212 46)
  typein 77
  key Return
  hint_red() { [ "$(count "${hint_area[@]}" $red1 40)" -gt 40 ]; }
  check "exercise 4: an answer no example has is said above the box, in red" await 10 hint_red
  keep keys-task4-no-example
  typein 1
  check "exercise 4: the next key takes the word away" await 10 not hint_red
  back 4
}
not() { ! "$@"; }

exercise1
exercise2
menu_keys
exercise3
exercise4
handbook1
worksheets
stickers
new_player
switch_midway # a player switched in the middle of exercise 1
keys_and_places

# --- closing ----------------------------------------------------------------------------------
win=$menu
focus "$menu"
snap && keep menu-end

# --- the system menu of the header ------------------------------------------------------------
# A right click on the header, and Alt+Space, open the window's own menu (move, minimise,
# close) as a window of its own over ours; Esc closes it. Seen on pictures of the whole screen.
sysmenu_before=$tmp/sysmenu-before.png
sysmenu_root() { import -window root "$cur" 2>/dev/null; }
sysmenu_shown() { sysmenu_root && differs "$sysmenu_before" "$1" "$2" 140 70; }
sysmenu_gone() { sysmenu_root && ! differs "$sysmenu_before" "$1" "$2" 140 70; }
eval "$(x getwindowgeometry --shell "$menu")"
# The pointer rests away from the menu for the pictures compared, so no hint shows there.
sysmenu_rest() { x mousemove --window "$menu" 60 620 >/dev/null; }
sysmenu_rest
sleep 1
sysmenu_root && cp "$cur" "$sysmenu_before"
x mousemove --window "$menu" 500 30 click 3 >/dev/null
check "a right click on the header opens the system menu" poll 10 sysmenu_shown $((X + 502)) $((Y + 32))
keep system-menu
sysmenu_rest
key Escape
check "Esc closes the system menu" poll 10 sysmenu_gone $((X + 502)) $((Y + 32))
focus "$menu"
key alt+space
check "Alt+Space opens the system menu" poll 10 sysmenu_shown $((X + 2)) $((Y + 2))
keep system-menu-keys
key Escape
poll 10 sysmenu_gone $((X + 2)) $((Y + 2)) || fail "Esc closes the system menu opened by Alt+Space"

# «Звук»: on at first, off after a click, and still off in the next run (handbook2).
sound_box=(394 10 4 4) # inside the box, clear of its tick and of the focus frame
sound_on() { snap && [ "$(saturation "${sound_box[@]}")" -ge 50 ]; }
sound_off() { snap && s=$(saturation "${sound_box[@]}") && [ "$s" -ge 0 ] && [ "$s" -lt 10 ]; }
check "«Звук» on the menu is on at first" sound_on
click "$menu" 399 17
check "a click on «Звук» switches the sound off" poll 10 sound_off

click "$menu" 775 32
exited() { ! kill -0 "$app_pid" 2>/dev/null; }
if poll 20 exited; then
  wait "$app_pid"
  rc=$?
  app_pid=
  check "the exit button ends the program with status 0 (was $rc)" [ "$rc" -eq 0 ]
else
  fail "the exit button ends the program"
fi
handbook2

# === A quick click, a screen too large for its screen, the viewer's menu =====================
# The program again at QT_SCALE_FACTOR=2: the 1280x1024 screen holds 640x512 of its units, less
# than the 870x640 screens, which are then drawn smaller as a whole. A press and release in the
# same instant on a number never moves the window; a press dragged does. In the viewer, Esc
# closes its menu and the next Esc the viewer.
scaled_checks() {
  (
    unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
      XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$tmp/runtime \
      QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2
    exec "$trainer"
  ) >>"$shots/trainer.log" 2>&1 &
  app_pid=$!
  if ! menu=$(poll 30 window "$main_title"); then
    fail "scale 2: the program starts"
    return 1
  fi
  win=$menu
  focus "$menu"
  local X Y WIDTH HEIGHT SCREEN
  on_screen() {
    eval "$(x getwindowgeometry --shell "$1")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ]
  }
  check "scale 2: the main menu is on the screen whole" on_screen "$menu"
  # The menu's units to the screen's pixels.
  local f
  f=$(awk -v w="$WIDTH" 'BEGIN { printf "%.4f", w / 870 }')
  px() { awk -v v="$1" -v f="$f" 'BEGIN { printf "%d", v * f }'; }
  await 15 true
  keep scaled-menu

  # Exercise 4 whole and played: an example read, answered, counted.
  key 4
  if win=$(poll 20 window 'в уме'); then
    check "scale 2: exercise 4 is on the screen whole" on_screen "$win"
    focus "$win"
    local sfield=("$(px 18)" "$(px 82)" "$(px 596)" "$(px 536)")
    local ssolved=("$(px 642)" "$(px 246)" "$(px 200)" "$(px 32)")
    key F2
    sleep 3
    snap && keep scaled-task4
    local before=$kept answer= ok=1 end=$(($(now_ms) + 30000))
    # Read a falling example and answer it; a misread is only another try.
    while [ "$(now_ms)" -lt "$end" ]; do
      snap
      answer=$(convert "$cur" -crop "${sfield[2]}x${sfield[3]}+${sfield[0]}+${sfield[1]}" +repage \
        -colorspace Gray -resize 300% -threshold 60% png:- 2>/dev/null |
        tesseract - - --psm 11 -c tessedit_char_whitelist='0123456789+-:' 2>/dev/null |
        sed 's/:/\//g' | "${pix[@]}" answer) || { sleep 0.3; continue; }
      [ -n "$answer" ] || { sleep 0.3; continue; }
      typein "${answer%% *}"
      key Return
      if await 5 differs "$before" "${ssolved[@]}"; then
        ok=0
        break
      fi
    done
    check "scale 2: exercise 4 takes an answer and counts it" [ $ok -eq 0 ]
    keep scaled-task4-answered
    key Escape
    poll 10 visible "$main_title" || fail "scale 2: Esc returns from exercise 4"
  else
    fail "scale 2: exercise 4 opens"
  fi

  # Exercise 1: a tap on a number, then the pointer goes elsewhere.
  win=$menu
  focus "$menu"
  key 1
  if win=$(poll 20 window 'Поставь|Подстановка'); then
    focus "$win"
    eval "$(x getwindowgeometry --shell "$win")"
    local x0=$X y0=$Y
    x mousemove --window "$win" "$(px 61)" "$(px 206)" mousedown 1 mouseup 1 >/dev/null
    x mousemove_relative -- 150 100 >/dev/null
    sleep 0.5
    x mousemove_relative -- 40 30 >/dev/null
    sleep 0.5
    eval "$(x getwindowgeometry --shell "$win")"
    check "a tap on a number leaves the window where it was" [ "$X" -eq "$x0" ] && [ "$Y" -eq "$y0" ]
    # Held and dragged, the same number moves the window.
    x mousemove --window "$win" "$(px 61)" "$(px 206)" mousedown 1 >/dev/null
    for _ in 1 2 3 4 5 6; do
      x mousemove_relative -- 10 8 >/dev/null
      sleep 0.1
    done
    x mouseup 1 >/dev/null
    sleep 0.5
    eval "$(x getwindowgeometry --shell "$win")"
    check "a number held and dragged moves the window" [ "$X" -ne "$x0" ] || [ "$Y" -ne "$y0" ]
    key Escape
    poll 10 visible "$main_title" || fail "scale 2: Esc returns from exercise 1"
  else
    fail "scale 2: exercise 1 opens"
  fi

  # The viewer: its menu closed with Esc, then Esc closes the viewer.
  win=$menu
  focus "$menu"
  click "$menu" "$(px 165)" "$(px 500)"
  if win=$(poll 20 window "$album_title"); then
    local album_win=$win
    click "$win" "$(px 435)" "$(px 335)"
    if win=$(poll 20 window '^Первый знак'); then
      focus "$win"
      eval "$(x getwindowgeometry --shell "$win")"
      x mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2)) click 3 >/dev/null
      sleep 1
      snap && keep scaled-viewer-menu
      key Escape
      sleep 0.5
      key Escape
      check "the viewer's menu closed with Esc, the next Esc closes the viewer" \
        poll 10 hidden '^Первый знак'
    else
      fail "scale 2: the album's picture opens in the viewer"
    fi
    win=$album_win
    focus "$win"
    key Escape
  else
    fail "scale 2: the album opens"
  fi
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}
scaled_checks
# === end of the quick click, scale and viewer checks ==========================================
