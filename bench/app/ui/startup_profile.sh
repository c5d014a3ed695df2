#!/usr/bin/env bash
# Where the start-up to the main menu goes, inside the process: runs trainer --bench-startup and
# both anchors (the label-and-button window, the empty one) once each under callgrind (offscreen)
# and prints the instructions of each part, inclusive, with its share of the whole process and
# how often it ran, then the trainer's totals against the anchors'.
# Instructions, not time: a busy machine does not move them, so two builds compare directly.
#
#   bench/app/ui/startup_profile.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

profile() { # out program args...
  local out=$1
  shift
  (cd "$tmp" && HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=offscreen \
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1)
  callgrind_annotate --threshold=100 --tree=caller --inclusive=yes "$out" 2>/dev/null >"$out.txt"
  callgrind_annotate --threshold=100 --tree=calling --inclusive=yes "$out" 2>/dev/null >"$out.calling.txt"
}

profile "$tmp/trainer.cg" "$build/bin/trainer" --bench-startup
profile "$tmp/anchor.cg" "$build/bench/label_button_window"
profile "$tmp/empty.cg" "$build/bench/empty_window"

# Prints one line per part: the first function whose name starts with the pattern, its
# inclusive instructions, their share of the whole program and the calls its callers made.
# "caller > callee" is the callee's share when called from that caller alone.
report() { # file title pattern...
  local file=$1 title=$2
  shift 2
  awk -v title="$title" -v patterns="$(printf '%s\n' "$@")" '
    function num(s) { gsub(",", "", s); return s + 0 }
    function fname(line, mark) {
      sub("^.* " mark "  [^:]*:", "", line); sub(/ \(([0-9,]+)x\).*$/, "", line); sub(/ \[.*$/, "", line)
      return line
    }
    BEGIN { n = split(patterns, want, "\n") }
    /PROGRAM TOTALS/ { total = num($1); next }
    FILENAME ~ /calling/ {
      if (/ \* /) { caller = fname($0, "\\*"); next }
      if (/ > / && match($0, /\(([0-9,]+)x\)/)) {
        k = num(substr($0, RSTART + 1, RLENGTH - 3)); callee = fname($0, ">")
        for (i = 1; i <= n; ++i) {
          split(want[i], pair, " > ")
          if (pair[2] != "" && !(i in found) && index(caller, pair[1]) == 1 && index(callee, pair[2]) == 1) {
            found[i] = num($1); count[i] = k
          }
        }
      }
      next
    }
    /^-+$/ || /^$/ { calls = 0; next }
    / < / { if (match($0, /\(([0-9,]+)x\)/)) calls += num(substr($0, RSTART + 1, RLENGTH - 3)); next }
    / \* / {
      name = fname($0, "\\*")
      ir = num($1)
      for (i = 1; i <= n; ++i)
        if (!(i in found) && index(name, want[i]) == 1) { found[i] = ir; count[i] = calls }
      calls = 0
    }
    END {
      printf "%s: %.1f M instructions in all\n", title, total / 1e6
      for (i = 1; i <= n; ++i)
        if (i in found)
          printf "  %-58s %8.1f M %6.1f %%  %6d calls\n", want[i], found[i] / 1e6, 100 * found[i] / total, count[i]
        else
          printf "  %-58s %8s\n", want[i], "not run"
    }' "$file" "${file%.txt}.calling.txt"
}

report "$tmp/trainer.cg.txt" "trainer --bench-startup" \
  "_dl_start" "QApplication::QApplication" "TScreens::TScreens()" \
  "TfrmMain::TfrmMain" "TfrmTask1::TfrmTask1" "TfrmTask2::TfrmTask2" "TfrmTask3::TfrmTask3" \
  "TfrmTask4::TfrmTask4" "RunTrainer(int, char**) > QWidget::show()" "QCoreApplication::exec()" \
  "TSkStractPrivate::makeObject > QWidget::show()" "QWidget::ensurePolished() const" \
  "TSkKeyApplier::applySkin" "TSkSkin::Apply" "TSkSkin::Repolish" \
  "QCss::Parser::parse(" "QCss::StyleSelector::styleRulesForNode" \
  "THtmlViewer::THtmlViewer" "THtmlViewer::showPage" "QTextDocumentLayout::doLayout" \
  "QTextEdit::resizeEvent > QTextDocument::setPageSize" "QWidgetPrivate::syncBackingStore" \
  "TTask3Rules::ComputeAnswers" \
  "FcInit" "QFontDatabasePrivate::findFont" "QFontconfigDatabase::fontEngine(QFontDef"
report "$tmp/anchor.cg.txt" "label and button window" \
  "_dl_start" "QApplication::QApplication" "main > QWidget::show()" "QCoreApplication::exec()" \
  "FcInit" "QFontDatabasePrivate::findFont" "QFontconfigDatabase::fontEngine(QFontDef"
report "$tmp/empty.cg.txt" "empty window" \
  "_dl_start" "QApplication::QApplication" "main > QWidget::show()" "QCoreApplication::exec()"

total() { awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$1"; }
awk -v t="$(total "$tmp/trainer.cg.txt")" -v l="$(total "$tmp/anchor.cg.txt")" \
  -v e="$(total "$tmp/empty.cg.txt")" 'BEGIN {
    printf "instructions, trainer to label and button: %.2f; trainer to empty: %.2f\n", t / l, t / e
  }'
