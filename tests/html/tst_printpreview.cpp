#include "SkTestMain.h"

#include <QtTest>

class TestPrintPreview : public QObject
{
    Q_OBJECT
};

SK_TEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
