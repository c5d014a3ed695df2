// Favourites kept in the settings, the favourite menus, and the saved window position.
#include "ScreenFixture.h"
#include "skFavorites.h"
#include "skPopMenu.h"
#include "skTypeContext.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

// Exercises favourites and the saved window position from the structure text through to the
// settings. Each test builds a Screen on the shared platform, changes the list through TypeContext
// or an action, and compares the list, the menu items and the stored keys. Destroying the Screen
// is what writes the settings, so several tests close one in an inner scope and look at the result
// afterwards. The platform is renewed by init before each test function and each data row, so
// stored values last from one Screen to the next within a test but not beyond it.
class TestSkFavorites : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void entryText_data();
    void entryText();
    void twentyFirstDropsTheOldest();
    void wholeTargetsOnly();
    void closingWritesAndDeletes();
    void captionWithEqualsReadsBack();
    void nilMenuKeepsItsItem();
    void missingRegKeyOnceWhileBuilding();
    void position_data();
    void position();

private:
    // Screens borrow this by reference, so they have to be gone before init replaces it; as locals
    // of the tests they are.
    std::unique_ptr<ScopedPlatform> platform;
};

namespace {

// Must stay the same path as reg_dat in the structure texts below, otherwise presets and checks
// would look at a different group from the one the screen uses.
const QString Group = u"Software\\Trainer\\Test"_s;

// Two fixed items, one closing item; a second menu of the "nil" kind.
QString screenText(const QString& formKeys = u"reg_dat=Software\\Trainer\\Test\n"_s)
{
    // The caller's form keys replace the default reg_dat line rather than add to it, which is how
    // a form without a settings path is made.
    return u"[f]\ntype=form\n"_s + formKeys +
           u"[fav]\ntype=pop_menu\ncaption=Добавить;Удалить\naction=add;del\n"
           "last_caption=Все\nlast_action=all\nglob_action=go\nfavorite=1\n"
           "[nilfav]\ntype=pop_menu\nglob_action=nil\nfavorite=1\n"_s;
}

QStringList captions(const TSkPopMenu* menu)
{
    QStringList list;
    for (const TSkItem* item : menu->Items)
        list << item->text();
    return list;
}

} // namespace

void TestSkFavorites::init()
{
    // make_unique builds the new platform before the assignment destroys the old one, so without
    // this reset two would exist at once and the old destructor would run last.
    platform.reset();
    platform = std::make_unique<ScopedPlatform>();
}

void TestSkFavorites::entryText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("target");
    QTest::newRow("plain") << u"Порядок действий"_s << u"html_load*h*3"_s;
    // Joined plainly this would be "2+2=4=t*12", and the last row "x=a=b". Splitting at the first
    // "=" breaks this row and splitting at the last breaks the other, so MakeEntry has to mark the
    // separators inside a part.
    QTest::newRow("equals in caption") << u"2+2=4"_s << u"t*12"_s;
    QTest::newRow("backslash and equals") << u"a\\=b\\"_s << u"x"_s;
    QTest::newRow("equals in target") << u"x"_s << u"a=b"_s;
}

void TestSkFavorites::entryText()
{
    QFETCH(QString, caption);
    QFETCH(QString, target);
    const QString entry = sk::favorite::MakeEntry(caption, target);
    // Just the round trip is checked, so the marking itself may change as long as Split undoes
    // what MakeEntry does.
    QCOMPARE(sk::favorite::Split(entry), std::make_pair(caption, target));
}

void TestSkFavorites::twentyFirstDropsTheOldest()
{
    Screen s(*platform, screenText());
    s.build();
    // The list holds 20 entries with the newest in front, so the 21st addition pushes out "Тема 1"
    // and leaves 21 down to 2.
    for (int i = 1; i <= 21; ++i)
        sk::TypeContext(*s.stract).AddFavorite(u"Тема %1=t*%1"_s.arg(i));
    const QStringList list = s.stract->favorites();
    QCOMPARE(list.size(), 20);
    QCOMPARE(list.first(), u"Тема 21=t*21"_s);
    QCOMPARE(list.last(), u"Тема 2=t*2"_s);
    auto* menu = s.stract->Find<TSkPopMenu>(u"fav"_s);
    // Fixed items, the newest favourite first, and the closing item stay in place.
    QCOMPARE(menu->Count(), 2 + 20 + 1);
    // Places 0 and 1 are the fixed items, 2 to 21 the favourites and 22 the closing item, so
    // mid(21) gives the oldest favourite and the closing item.
    const QStringList shown = captions(menu);
    QCOMPARE(shown.mid(0, 3), (QStringList{u"Добавить"_s, u"Удалить"_s, u"Тема 21"_s}));
    QCOMPARE(shown.mid(21), (QStringList{u"Тема 2"_s, u"Все"_s}));
    // The action is the menu's glob_action, a star and the target, while Key keeps the bare
    // target.
    QCOMPARE(menu->ItemAt(2)->Action, u"go*t*21"_s);
    QCOMPARE(menu->ItemAt(2)->Key, u"t*21"_s);
}

void TestSkFavorites::wholeTargetsOnly()
{
    Screen s(*platform, screenText());
    s.build();
    // "t*1" is the beginning of "t*12", so a comparison by prefix or substring would confuse the
    // two entries here and in the deletion below.
    sk::TypeContext(*s.stract).AddFavorite(u"Двенадцать=t*12"_s);
    sk::TypeContext(*s.stract).AddFavorite(u"Один=t*1"_s);
    sk::TypeContext(*s.stract).AddFavorite(u"Снова=T*1"_s); // the same target, letter case aside
    // The repeated target changes neither the order nor the caption: the entry added first stays.
    QCOMPARE(s.stract->favorites(), (QStringList{u"Один=t*1"_s, u"Двенадцать=t*12"_s}));
    // The target contains a star itself, so the command has to take everything after its own first
    // star, "t*1", as the target.
    s.stract->RunAction(u"menu_del_favore*t*1"_s);
    QCOMPARE(s.stract->favorites(), QStringList{u"Двенадцать=t*12"_s});
    auto* menu = s.stract->Find<TSkPopMenu>(u"fav"_s);
    QCOMPARE(captions(menu), (QStringList{u"Добавить"_s, u"Удалить"_s, u"Двенадцать"_s, u"Все"_s}));
    QCOMPARE(captions(s.stract->Find<TSkPopMenu>(u"nilfav"_s)), QStringList{u"Двенадцать"_s});
}

void TestSkFavorites::closingWritesAndDeletes()
{
    // Stored before the screen is built, because the favourites are read during the build, with
    // favorite_0 becoming the first entry.
    for (int n = 0; n < 8; ++n)
        platform->settings.setValue(Group, u"favorite_%1"_s.arg(n), u"Старая %1=old*%1"_s.arg(n));
    {
        Screen s(*platform, screenText());
        s.build();
        QCOMPARE(s.stract->favorites().size(), 8);
        QCOMPARE(s.stract->favorites().first(), u"Старая 0=old*0"_s);
        for (int n = 0; n < 3; ++n)
            sk::TypeContext(*s.stract).DeleteFavorite(u"old*%1"_s.arg(n));
    }
    // Five entries are left and are numbered from 0 again, so "old*3" moves to favorite_0 and the
    // leftover keys 5 to 7 have to be deleted. If they stayed, the next start would read them back
    // as favourites.
    const QStringList keys = platform->settings.keys(Group);
    QCOMPARE(keys, (QStringList{u"favorite_0"_s, u"favorite_1"_s, u"favorite_2"_s, u"favorite_3"_s,
                                u"favorite_4"_s}));
    QCOMPARE(platform->settings.value(Group, u"favorite_0"_s).toString(), u"Старая 3=old*3"_s);
    QCOMPARE(platform->settings.value(Group, u"favorite_4"_s).toString(), u"Старая 7=old*7"_s);
}

void TestSkFavorites::captionWithEqualsReadsBack()
{
    const QString entry = sk::favorite::MakeEntry(u"2+2=4"_s, u"t*5"_s);
    {
        Screen s(*platform, screenText());
        s.build();
        sk::TypeContext(*s.stract).AddFavorite(entry);
    }
    // Reads what the first screen wrote as it was destroyed; both share the platform's settings.
    Screen again(*platform, screenText());
    again.build();
    QCOMPARE(again.stract->favorites(), QStringList{entry});
    auto* menu = again.stract->Find<TSkPopMenu>(u"fav"_s);
    QCOMPARE(menu->ItemAt(2)->text(), u"2+2=4"_s);
    QCOMPARE(menu->ItemAt(2)->Action, u"go*t*5"_s);
}

void TestSkFavorites::nilMenuKeepsItsItem()
{
    // A "nil" menu that already lists the target stops the menus after it; the list still
    // takes the entry.
    Screen s(*platform, u"[f]\ntype=form\nreg_dat=X\n"
                        "[nilfav]\ntype=pop_menu\ncaption=Готово\naction=t*1\nglob_action=nil\n"
                        "favorite=1\n"
                        "[fav]\ntype=pop_menu\nglob_action=go\nfavorite=1\n"_s);
    s.build();
    sk::TypeContext(*s.stract).AddFavorite(u"Один=t*1"_s);
    QCOMPARE(s.stract->favorites(), QStringList{u"Один=t*1"_s});
    // The item's action is the bare target "t*1", the same as in the new entry, so no second item
    // is added. The order of the sections matters: [fav] stands after [nilfav] and therefore stays
    // empty.
    QCOMPARE(captions(s.stract->Find<TSkPopMenu>(u"nilfav"_s)), QStringList{u"Готово"_s});
    QCOMPARE(s.stract->Find<TSkPopMenu>(u"fav"_s)->Count(), 0);
}

void TestSkFavorites::missingRegKeyOnceWhileBuilding()
{
    {
        // Without reg_dat, both reading the favourites and save_pos lack a path, which gives the
        // two errors below.
        Screen s(*platform, screenText(u"save_pos=1\n"_s));
        s.build();
        const QStringList errors = s.stract->buildErrors();
        QCOMPARE(errors.size(), 2);
        QVERIFY(
            errors.at(0).contains(u"ReadFavorite. Укажите путь в реестре (reg_dat для form)"_s));
        QVERIFY(errors.at(1).contains(u"WriteReg. Укажите путь в реестре (reg_dat для form)"_s));
        QCOMPARE(platform->dialogs.entries().size(), 1); // one box for the screen
        // Gives the closing screen something it would want to write, so the checks after the scope
        // show that it stays silent and writes nothing.
        sk::TypeContext(*s.stract).AddFavorite(u"a=b"_s);
    }
    // Nothing more when the screen goes.
    QCOMPARE(platform->dialogs.entries().size(), 1);
    QCOMPARE(platform->settings.writeCount(), 0);
}

void TestSkFavorites::position_data()
{
    // Taken from the running screen, so the last two rows hold for whatever size it has.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QRect>("expected"); // null: where the window would be without it
    // Top comes before left in the stored text: "40;30;300;200" means y 40, x 30, width 300 and
    // height 200.
    QTest::newRow("valid") << u"40;30;300;200;0"_s << QRect(30, 40, 300, 200);
    QTest::newRow("not a number") << u"40;x;300;200;0"_s << QRect();
    QTest::newRow("too few parts") << u"40;30"_s << QRect();
    QTest::newRow("no size") << u"40;30;0;200;0"_s << QRect();
    QTest::newRow("far off screen") << u"90000;90000;300;200;0"_s << QRect();
    // Does not fit a 32-bit int, so the conversion fails and the whole text is ignored.
    QTest::newRow("huge number") << u"99999999999;30;300;200;0"_s << QRect();
    // QRect::right() is left + width - 1, so a left edge at right() - 299 puts a 300 wide window
    // exactly against the edge; the same goes for 199 and the height of 200.
    QTest::newRow("partly off screen is pulled in")
        << u"%1;%2;300;200;0"_s.arg(area.bottom() - 50).arg(area.right() - 100)
        << QRect(area.right() - 299, area.bottom() - 199, 300, 200);
    QTest::newRow("larger than the screen")
        << u"0;0;%1;%2;0"_s.arg(area.width() + 500).arg(area.height() + 500) << area;
}

void TestSkFavorites::position()
{
    QFETCH(QString, stored);
    QFETCH(QRect, expected);
    const QString text = u"[help]\ntype=form\nreg_dat=Software\\Trainer\\Test\nsave_pos=1\n"
                         "width=500\nheight=400\n"_s;
    // Where the window lands with nothing stored, measured on a window from the same text; rows
    // with a null rectangle must end up there.
    QRect unplaced;
    {
        Screen plain(*platform, text);
        plain.build();
        unplaced = plain.form->geometry();
    }
    // Has to come after the scope above, because the plain window stores its own position under
    // this key as it closes.
    platform->settings.setValue(Group, u"pos_help"_s, stored);
    Screen s(*platform, text);
    s.build();
    QVERIFY(s.stract->buildErrors().isEmpty());
    QCOMPARE(s.form->geometry(), expected.isNull() ? unplaced : expected);
    // Closing writes the place back, in the same form.
    s.form->setGeometry(60, 50, 320, 240);
    s.stract.reset();
    // Top first again: setGeometry(60, 50, ...) is stored as "50;60;...".
    QCOMPARE(platform->settings.value(Group, u"pos_help"_s).toString(), u"50;60;320;240;0"_s);
}

SK_TEST_MAIN(TestSkFavorites)
#include "tst_skfavorites.moc"
