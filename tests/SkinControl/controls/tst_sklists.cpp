#include "SkTestMain.h"

#include <QtTest>

class TestSkLists : public QObject
{
    Q_OBJECT
};

SK_TEST_MAIN(TestSkLists)
#include "tst_sklists.moc"
