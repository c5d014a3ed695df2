#include "Cp1251.h"

#include <QFile>
#include <QTest>

// The fixture tests/data/util/cp1251-iconv.txt holds, for every byte, the code point glibc's
// iconv decodes it to ("-" where iconv refuses the byte); it was made once with iconv and is
// kept, so the test needs no iconv at run time.
class TestCp1251 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allBytesAsIconv();
    void encodeRoundTrip();
    void encodeUnknown();
    void decodeText_data();
    void decodeText();
    void lowerText();
};

void TestCp1251::allBytesAsIconv()
{
    QFile file(QStringLiteral(TRAINER_TEST_DATA "/util/cp1251-iconv.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        QCOMPARE(fields.size(), 2);
        bool ok = false;
        const int byte = fields[0].toInt(&ok, 16);
        QVERIFY(ok);
        const char16_t expected =
            fields[1] == "-" ? char16_t(0xFFFD) : char16_t(fields[1].toUInt(&ok, 16));
        QVERIFY(ok || fields[1] == "-");
        const QString decoded = DecodeCp1251(QByteArray(1, char(byte)));
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(decoded.at(0).unicode(), expected);
        ++checked;
    }
    QCOMPARE(checked, 256);
}

void TestCp1251::encodeRoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x98)
            all.append(char(b));
    bool ok = false;
    QCOMPARE(EncodeCp1251(DecodeCp1251(all), &ok), all);
    QVERIFY(ok);
}

void TestCp1251::encodeUnknown()
{
    bool ok = true;
    QCOMPARE(EncodeCp1251(QStringLiteral("Ёж 😀 ü"), &ok), QByteArray("\xA8\xE6 ?? ?"));
    QVERIFY(!ok);
    QCOMPARE(EncodeCp1251(QString(QChar(0xFFFD))), QByteArray("?"));
}

void TestCp1251::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("type=form\r\n") << "type=form\r\n";
    QTest::newRow("UTF-8") << QByteArray("caption=\xD0\x9F\xD1\x80\xD0\xB8") << "caption=При";
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFx=\xD0\xAF") << "x=Я";
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << "";
    QTest::newRow("Windows-1251") << QByteArray("caption=\xCF\xF0\xE8") << "caption=При";
    // Cyrillic pairs such as "Рё" are valid UTF-8 lead and continuation bytes in Windows-1251
    // only by accident; a single invalid byte sends the whole text to the code page.
    QTest::newRow("mixed is code page") << QByteArray("\xD0\x9F \xCF") << "Рџ П";
}

void TestCp1251::decodeText()
{
    QFETCH(QByteArray, bytes);
    QTEST(DecodeText(bytes), "text");
}

void TestCp1251::lowerText()
{
    QCOMPARE(LowerText(QStringLiteral("ПРИМЕР Ёлка ABC")), QStringLiteral("пример ёлка abc"));
}

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
