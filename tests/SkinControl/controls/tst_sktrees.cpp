#include "SkTestMain.h"

#include <QtTest>

class TestSkTrees : public QObject
{
    Q_OBJECT
};

SK_TEST_MAIN(TestSkTrees)
#include "tst_sktrees.moc"
