// What a hostile or careless structure file can ask for, and how its errors reach the author.
#include "ScreenFixture.h"
#include "skForm.h"
#include "skSectionKeys.h"

#include <QStackedWidget>

using namespace Qt::StringLiterals;

// Feeds oversized, malformed and missing structure input to the builder and checks both what gets
// built and what the author is told. ClampNumbers is tested directly on strings; the other tests
// go through a whole build. Errors met during a build are collected and shown in one dialog at its
// end, while a failed look-up after a build that read its file is shown at once. Screens with
// errors are therefore expected to produce exactly one dialog, and the widgets that could be built
// are still checked.
class TestSkLimits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clampNumbers_data();
    void clampNumbers();
    void errorsInOneBox();
    void bounds_data();
    void bounds();
    void cutAtALimit_data();
    void cutAtALimit();
    void unreadableFile();
};

namespace {

// Tests append sections or keys to this text, so it has to end with a line break.
const QString form = u"[f]\ntype=form\nwidth=400\nheight=300\n"_s;

// The lines of the one box, without its heading.
QStringList BoxLines(const ScopedPlatform& p)
{
    // With no box or several, the texts are returned whole, so that a failed comparison shows what
    // really appeared.
    const QStringList shown = p.dialogs.texts();
    if (shown.size() != 1)
        return shown;
    return shown.first().split(u"\r\n"_s).mid(1);
}

} // namespace

void TestSkLimits::clampNumbers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("clamped"); // empty: unchanged
    // The limit passed by the test is 1 << 24, which is 16777216, and it applies to the magnitude:
    // the next row keeps its minus sign.
    QTest::newRow("largest int") << u"2147483647"_s << u"16777216"_s;
    QTest::newRow("lowest int in a font") << u"Arial*-2147483648*red"_s << u"Arial*-16777216*red"_s;
    QTest::newRow("each anchor part")
        << u"999999999 * 0 2000000000"_s << u"16777216 * 0 16777216"_s;
    // This has more digits than a 64-bit integer can hold, so a failed conversion must count as
    // too large, not as no number.
    QTest::newRow("beyond 64 bits") << u"123456789012345678901234"_s << u"16777216"_s;
    QTest::newRow("percent") << u"99999999999%"_s << u"16777216%"_s;
    // The limit itself is allowed, so the text stays as it is and the function reports no change.
    QTest::newRow("at the limit") << u"-16777216"_s << QString();
    // The digits alone would exceed the limit, but after a dollar sign they are a colour and must
    // survive. The two rows below likewise protect digits inside a name and digits after a decimal
    // point.
    QTest::newRow("hex colour") << u"$99999999"_s << QString();
    QTest::newRow("part of a word") << u"pic99999999999.bmp"_s << QString();
    QTest::newRow("fraction") << u"0.99999999999"_s << QString();
}

void TestSkLimits::clampNumbers()
{
    QFETCH(QString, value);
    QFETCH(QString, clamped);
    QString v = value;
    // The function edits the string in place and returns whether it changed anything, so the empty
    // column doubles as the expected false.
    QCOMPARE(sk::section::ClampNumbers(v, 1 << 24), !clamped.isEmpty());
    QCOMPARE(v, clamped.isEmpty() ? value : clamped);
}

void TestSkLimits::errorsInOneBox()
{
    // Five errors, one box, in file order, each after the line that says where it is.
    ScopedPlatform p;
    Screen s(p,
             form + u"[lb_badnum]\ntype=label\nleft=abc\ntop=5\n"
                    "[x]\ntype=gizmo\n"
                    "[neg]\ntype=panel\nwidth=-50\nheight=20\n"
                    "[fnt]\ntype=label\nfont=Arial*-2147483648\n"
                    "[stray]\ntype=button\nmaster=nowhere\n"_s,
             u"struct_test.txt"_s, false);
    s.build();
    QCOMPARE(p.dialogs.texts().size(), 1);
    QVERIFY2(
        p.dialogs.texts().first().startsWith(u"Ошибки в файле структуры struct_test.txt (5):"_s),
        qPrintable(p.dialogs.texts().first()));
    const QStringList lines = BoxLines(p);
    // Each error takes two lines, the place and then the message, so five errors give ten lines.
    // The last place names no key, because the whole object is refused for want of its container.
    const QStringList expected = {
        u"файл struct_test.txt, раздел [lb_badnum], ключ left:"_s,
        u"Неверное значение «abc»"_s,
        u"файл struct_test.txt, раздел [x], ключ type:"_s,
        u"MakeObject. Объект x имеет неизвестный тип gizmo"_s,
        u"файл struct_test.txt, раздел [neg], ключ width:"_s,
        u"Отрицательный размер -50, взят 0"_s,
        u"файл struct_test.txt, раздел [fnt], ключ font:"_s,
        u"Слишком большое число в «Arial*-2147483648», взято «Arial*-16777216»"_s,
        u"файл struct_test.txt, раздел [stray]:"_s,
        u"LoadStructure. Объект stray не создан: не найден контейнер nowhere"_s,
    };
    QCOMPARE(lines, expected);
    QCOMPARE(s.stract->buildErrors().size(), 5);
    // A negative size is reported and replaced by 0, but the panel itself is still created.
    QCOMPARE(s.w(u"neg"_s)->width(), 0);
    QCOMPARE(s.w(u"lb_badnum"_s)->y(), 5); // the screen goes on
    // After the build an error is shown at once, as before.
    p.dialogs.clear();
    // The unknown name gives null and a dialog of its own, holding the file name and the message
    // without the build's heading.
    QVERIFY(!s.stract->GetControl(u"nope"_s));
    QCOMPARE(p.dialogs.texts(),
             QStringList{u"struct_test.txt\r\nGetControl. Не найден контрол: nope"_s});
}

void TestSkLimits::bounds_data()
{
    QTest::addColumn<QString>("keys"); // of panel "o" on the form, or of the form itself
    QTest::addColumn<bool>("ofForm");
    QTest::addColumn<QRect>("geometry");
    // 32767 is far below the limit for numbers, yet the form is still cut to 8192, so form sizes
    // have a tighter bound of their own.
    QTest::newRow("huge form") << u"width=32767\nheight=2147483647\n"_s << true
                               << QRect(0, 0, 8192, 8192);
    // Positions are held within 100000 either way and the width is cut to 100000, while the
    // ordinary height of 10 is left alone.
    QTest::newRow("huge top and left, then width")
        << u"top=2147483647\nleft=-2147483647\nwidth=2147483647\nheight=10\n"_s << false
        << QRect(-100000, 100000, 100000, 10);
    // An empty QRect is not valid, which makes the test check only an upper bound on x and y
    // instead of an exact rectangle.
    QTest::newRow("huge anchors") << u"width=10\nheight=10\nanchor=2147483647 2147483647 * *\n"_s
                                  << false << QRect();
}

void TestSkLimits::bounds()
{
    QFETCH(QString, keys);
    QFETCH(bool, ofForm);
    QFETCH(QRect, geometry);
    ScopedPlatform p;
    // The keys must directly follow the section they belong to: [f] when the form is tested,
    // otherwise [o], which is then placed last.
    const QString text = ofForm ? u"[f]\ntype=form\n"_s + keys + u"[o]\ntype=panel\n"_s
                                : form + u"[o]\ntype=panel\n"_s + keys;
    Screen s(p, text, u"struct_test.txt"_s, false);
    s.build();
    QCOMPARE(p.dialogs.texts().size(), 1); // each clamped value is listed in it
    QWidget* o = ofForm ? static_cast<QWidget*>(s.form.get()) : s.w(u"o"_s);
    QVERIFY(o);
    if (ofForm)
        QCOMPARE(o->size(), geometry.size());
    else if (geometry.isValid())
        QCOMPARE(o->geometry(), geometry);
    else
        QVERIFY(o->x() <= 1 << 24 && o->y() <= 1 << 24);
}

void TestSkLimits::cutAtALimit_data()
{
    QTest::addColumn<QString>("objects");
    QTest::addColumn<int>("made");
    QTest::addColumn<QString>("last");  // the last object made
    QTest::addColumn<QString>("first"); // the first one refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("notMade");
    // The toolkit paints siblings recursively: a screen holds a bounded number of objects.
    QString many;
    // Five more labels than the limit: l0 to l9999 are made, l10000 is the first refused, and 5
    // are reported as not made.
    for (int i = 0; i < 10005; ++i)
        many += u"[l%1]\ntype=label\n"_s.arg(i);
    QTest::newRow("too many objects")
        << many << 10000 << u"l9999"_s << u"l10000"_s << u"Слишком много объектов"_s << 5;
    // Each panel lies inside the one before it, 40 levels in all. p0 to p31 are made, and the
    // remaining 8, p32 to p39, are not.
    QString deep = u"[p0]\ntype=panel\n"_s;
    for (int i = 1; i < 40; ++i)
        deep += u"[p%1]\ntype=panel\nmaster=p%2\n"_s.arg(i).arg(i - 1);
    QTest::newRow("too deep") << deep << 32 << u"p31"_s << u"p32"_s
                              << u"Слишком глубокая вложенность"_s << 8;
}

void TestSkLimits::cutAtALimit()
{
    QFETCH(QString, objects);
    QFETCH(int, made);
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, message);
    QFETCH(int, notMade);
    ScopedPlatform p;
    Screen s(p, form + objects, u"struct_test.txt"_s, false);
    s.build();
    QCOMPARE(s.stract->objects().size(), made);
    QVERIFY(s.w(last));
    QVERIFY(!s.w(first));
    QCOMPARE(p.dialogs.texts().size(), 1);
    const QStringList errors = s.stract->buildErrors();
    // However many objects are dropped, there are just two errors: one at the first refused object
    // and one with the total.
    QCOMPARE(errors.size(), 2);
    // The brackets make the match cover the whole name, so a longer name that merely contains this
    // one would not pass.
    QVERIFY2(errors.first().contains(u'[' + first + u']'), qPrintable(errors.first()));
    QVERIFY(errors.first().contains(message));
    QVERIFY(errors.last().endsWith(u"Не создано объектов: %1"_s.arg(notMade)));
}

void TestSkLimits::unreadableFile()
{
    ScopedPlatform p;
    TSkForm f;
    // The builder keeps working on the form it is given, so the form is declared first and is
    // destroyed last.
    TSkStract builder(&f, u"struct_missing.txt"_s);
    builder.LoadStructure();
    // Attaching the form after a failed load must be harmless and must add no second message.
    builder.AttachForm();
    QVERIFY(!builder.structureRead());
    QCOMPARE(p.dialogs.texts().size(), 1);
    const QString text = p.dialogs.texts().first();
    QVERIFY2(text.startsWith(u"Не удалось прочитать файл структуры struct_missing.txt"_s),
             qPrintable(text));
    // The message has to mention both the archive and the folder.
    QVERIFY2(text.contains(u"архив"_s) && text.contains(u"папке"_s), qPrintable(text));
    // The screen's look-ups of its controls add nothing to that one message.
    QVERIFY(!builder.GetControl(u"b"_s));
    QVERIFY(!builder.GetButton(u"b"_s));
    QCOMPARE(p.dialogs.texts().size(), 1);
}

SK_TEST_MAIN(TestSkLimits)
#include "tst_sklimits.moc"
