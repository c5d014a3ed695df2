#pragma once

#include <QString>
#include <QStringList>

// The names of the controls the screens look up in their structure files, one namespace a screen;
// what all exercises share stands in names::exercise.
namespace names {

// "lb_num%1" of k and the like: the controls of a row numbered from the right.
inline QString Indexed(const QString& pattern, int k)
{
    return pattern.arg(k);
}

// Such a row in reading order, from the left: pattern of last down to first.
inline QStringList FromLeft(const QString& pattern, int last, int first)
{
    QStringList row;
    for (int k = last; k >= first; --k)
        row << Indexed(pattern, k);
    return row;
}

namespace exercise {
inline const QString Help = QStringLiteral("but_help");
inline const QString Test = QStringLiteral("but_test");
inline const QString New = QStringLiteral("but_new");
inline const QString Back = QStringLiteral("but_back");
inline const QString Level = QStringLiteral("track_num");
inline const QString LevelNumber = QStringLiteral("lb_number");
inline const QString Message = QStringLiteral("lb_message");
inline const QString Target = QStringLiteral("lb_rez");
inline const QString Row = QStringLiteral("row");
inline const QString Number = QStringLiteral("lb_num%1");
} // namespace exercise

namespace menu {
// The button that opens an exercise: "but_task1" for "task1".
inline QString TaskButton(const QString& exercise)
{
    return QStringLiteral("but_") + exercise;
}
inline const QString Exit = QStringLiteral("but_exit");
inline const QString Html = QStringLiteral("html");
inline const QString Handbook = QStringLiteral("but_handbook");     // its command is "handbook"
inline const QString Worksheets = QStringLiteral("but_worksheets"); // and "worksheets"
inline const QString Stickers = QStringLiteral("but_stickers");     // and "stickers"
inline const QString Sound = QStringLiteral("check_sound");         // raises "sound*1" or "*0"
inline const QString Contrast = QStringLiteral("check_contrast");   // raises "contrast*1" or "*0"
inline const QString Progress = QStringLiteral("but_progress");     // its command is "progress"
// Who plays: its items the players, then the new player's item; raises "player*<value>".
inline const QString Player = QStringLiteral("combo_player");
} // namespace menu

namespace newPlayer {
inline const QString Name = QStringLiteral("ed_name");
inline const QString Error = QStringLiteral("lb_error");
inline const QString Add = QStringLiteral("but_add");
inline const QString Cancel = QStringLiteral("but_cancel");
} // namespace newPlayer

// The announcement of a new sticker, on every screen that tells the album what the child did.
namespace stickerNote {
inline const QString Panel = QStringLiteral("panel_sticker");
inline const QString Gif = QStringLiteral("gif_sticker");
inline const QString Text = QStringLiteral("lb_sticker"); // its caption: the text, "%s" the name
} // namespace stickerNote

namespace stickers {
inline const QString Strip = QStringLiteral("list_stickers");
inline const QString Picture = QStringLiteral("img_sticker");
inline const QString Name = QStringLiteral("lb_name");
inline const QString Rule = QStringLiteral("lb_rule");
inline const QString When = QStringLiteral("lb_when");   // the day it was earned
inline const QString Count = QStringLiteral("lb_count"); // its caption: "%d" earned of "%d"
inline const QString Close = QStringLiteral("but_close");
} // namespace stickers

namespace help {
inline const QString Page = QStringLiteral("html_help");
inline const QString Tree = QStringLiteral("tree_help");
inline const QString Reader = QStringLiteral("combo_reader");
inline const QString Topics = QStringLiteral("list_topics");
inline const QString Close = QStringLiteral("but_close");
// The bar that reads a page's recording aloud, shown only on a page that has one.
inline const QString Listen = QStringLiteral("panel_listen");
inline const QString Play = QStringLiteral("but_listen"); // raises "listen"
inline const QString Pause = QStringLiteral("but_listen_pause");
inline const QString Stop = QStringLiteral("but_listen_stop");
inline const QString Track = QStringLiteral("track_listen");
inline const QString Media = QStringLiteral("media_listen");
} // namespace help

namespace worksheets {
inline const QString Exercise = QStringLiteral("combo_exercise");
inline const QString Level = QStringLiteral("spin_level");
inline const QString Count = QStringLiteral("combo_count");
inline const QString Answers = QStringLiteral("check_answers");
inline const QString Preview = QStringLiteral("but_preview");
inline const QString Print = QStringLiteral("but_print");
inline const QString Close = QStringLiteral("but_close");
inline const QString Page = QStringLiteral("html_sheet");
inline const QString AnswerGrid = QStringLiteral("grid_answers");
} // namespace worksheets

namespace task1 {
inline const QString Sign = QStringLiteral("ed_num%1"); // 2 to 6, between the numbers
} // namespace task1

namespace task2 {
inline const QString Sign = QStringLiteral("lb_com%1");  // 2 to 6, between the numbers
inline const QString Value = QStringLiteral("lb_value"); // what the row gives now
} // namespace task2

namespace task3 {
inline const QString Table = QStringLiteral("table");
inline const QString Digits = QStringLiteral("lb_numb");
inline const QString Found = QStringLiteral("lb_answer");
inline const QString Errors = QStringLiteral("lb_error");
inline const QString AllAnswers = QStringLiteral("lb_answer_all");
inline const QString Time = QStringLiteral("lb_time");
inline const QString Typed = QStringLiteral("lb_typed"); // the number typed to choose a cell
inline const QString Record = QStringLiteral("lb_record");
inline const QString Pause = QStringLiteral("but_pause");
} // namespace task3

namespace task4 {
inline const QString Field = QStringLiteral("pole");
inline const QString Answer = QStringLiteral("ed_input");
inline const QString AnswerButton = QStringLiteral("but_answer");
inline const QString Solved = QStringLiteral("lb_answer");
inline const QString Missed = QStringLiteral("lb_error");
inline const QString Record = QStringLiteral("lb_record");
inline const QString Pause = QStringLiteral("but_pause");
inline const QString AnswerCaption = QStringLiteral("lb_input");
inline const QString Hint = QStringLiteral("lb_hint"); // what the last answer did
} // namespace task4

} // namespace names
